#!/usr/bin/env bash
# One entry point for building, testing and running the suite. Each command
# first installs the Debian packages that are missing (.ci/install).
#   ./run.sh demo   build, then print the statement of the demo company
#   ./run.sh test   build and run every test, normal and sanitizer builds
#                   (warnings are errors there)
#   ./run.sh build  build the normal configuration only
# JOBS sets the parallel jobs (default: the processor count).
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}

build() {  # build <dir> [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# The record manager's libFuzzer target (clang), run for a bounded minute
# from a seed corpus of real files: a blank company and a small loaded one.
fuzz() {
  cmake -S . -B build-fuzz -G Ninja -DSUITE_FUZZ=ON -DSUITE_BENCHMARKS=OFF -DSUITE_WERROR=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
  cmake --build build-fuzz -j "$jobs" --target reckeep_fuzz
  local seed=build-fuzz/seed
  rm -rf "$seed" build-fuzz/corpus
  mkdir -p "$seed/files" build-fuzz/corpus
  build/bin/recdata create "$seed/blank" 01 >/dev/null
  build/bin/recdata load "$seed/small" 01 tools/recdata/tests/fixtures/small.json >/dev/null
  for f in "$seed"/blank/*.DAT; do cp "$f" "$seed/files/blank-$(basename "$f")"; done
  for f in "$seed"/small/*.DAT; do cp "$f" "$seed/files/small-$(basename "$f")"; done
  build-fuzz/bin/reckeep_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ \
    build-fuzz/corpus "$seed/files"
}

case "${1:-}" in
  build)
    .ci/install build
    build build
    ;;
  test)
    .ci/install test
    build build -DSUITE_WERROR=ON
    ctest --test-dir build -j "$jobs" --output-on-failure
    build build-asan -DSUITE_SANITIZE=ON -DSUITE_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug -DSUITE_WERROR=ON
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan -j "$jobs" --output-on-failure
    fuzz
    ;;
  demo)
    .ci/install build
    build build
    # The main job: the current-account statement of the demo company.
    company=$(mktemp -d)
    trap 'rm -rf "$company"' EXIT
    build/bin/recdata demo "$company" 01 >&2
    build/bin/reporthost run acctstmt --data "$company" --suffix 01 \
      --company "Demo Ticaret A.Ş." --today 31/12/1995 --profile-dir "$company/PROFIL01"
    ;;
  *)
    echo "usage: $0 demo|test|build" >&2
    exit 2
    ;;
esac
