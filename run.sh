#!/usr/bin/env bash
# One entry point for building, testing and running the suite.
#   ./run.sh demo   build, then run the main job
#   ./run.sh test   build and run every test, normal and sanitizer builds
#   ./run.sh build  build the normal configuration only
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 4)

build() {  # build <dir> [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  build)
    build build
    ;;
  test)
    build build
    ctest --test-dir build -j "$jobs" --output-on-failure
    build build-asan -DSUITE_SANITIZE=ON -DSUITE_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan -j "$jobs" --output-on-failure
    ;;
  demo)
    build build
    # Until the first report runs, the main job lists what was built.
    ls build/modules
    ;;
  *)
    echo "usage: $0 demo|test|build" >&2
    exit 2
    ;;
esac
