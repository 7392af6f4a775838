#!/usr/bin/env bash
# tracecheck: shows that a change alters no output of the report modules.
#
#   tracecheck.sh record OUTDIR        record the output of every module
#   tracecheck.sh compare OUT1 OUT2    name every file that differs
#   tracecheck.sh check BASELINE       record into a temporary folder, compare
#                                      it with BASELINE, remove it
#
# For every module that `reporthost list` names, over the demo company
# (`recdata demo`) at each scale, record writes into OUTDIR/scaleN/:
#   MODULE.trace        the print road's --trace
#   MODULE.pages        the print road's text pages
#   MODULE.sheet        the spreadsheet road's rows (modules with a sheet)
#   MODULE.sheet.trace  the spreadsheet road's --trace
#   MODULE.dialog       DIALOG 100 shown headlessly (--show)
#   MODULE.status       the exit status and standard error of each road
# and the INI files the runs read into OUTDIR/scaleN/profile/. The runs take
# a fixed --today and --company, and a profile that makes every module
# print: the profile folder that `recdata demo` writes beside the data (a
# statement table for each statement module, every warehouse for the stock
# modules, the demo's cash account for glcash). The work folder's path is written as @WORK@ in every file, so
# two recordings made in different folders compare equal.
#
# compare and check exit 0 when the recordings are equal, 1 when a file
# differs or exists in one only (each is named), 2 on bad usage.
#
# Environment: BUILD, the build folder (default: the repository's build);
# SCALES, the demo scales (default "1 10"); JOBS, parallel runs (default 8).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
BUILD=${BUILD:-$repo/build}
SCALES=${SCALES:-1 10}
JOBS=${JOBS:-8}
TODAY=31/12/1995
COMPANY="Demo Ticaret A.Ş."
SUFFIX=01

usage() {
  sed -n '3,7p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

die() {
  echo "tracecheck: $*" >&2
  exit 2
}

# one SCALEDIR DATA PROFILE WORK MODULE: the runs of one module.
one() {
  local out=$1 data=$2 profile=$3 work=$4 m=$5 rc f
  local -a common=(--data "$data" --suffix "$SUFFIX" --profile-dir "$profile" --today "$TODAY"
                   --company "$COMPANY")
  {
    rc=0
    "$BUILD/bin/reporthost" run "$m" "${common[@]}" --trace "$out/$m.trace" --out "$out/$m.pages" \
      2>"$out/$m.err" || rc=$?
    echo "run $rc $(cat "$out/$m.err")"
    rc=0
    "$BUILD/bin/reporthost" run "$m" "${common[@]}" --sheet --trace "$out/$m.sheet.trace" \
      --out "$out/$m.sheet" 2>"$out/$m.err" || rc=$?
    echo "sheet $rc $(cat "$out/$m.err")"
    rc=0
    "$BUILD/bin/reporthost" dialog "$m" --profile-dir "$profile" --data "$data" --suffix "$SUFFIX" --show \
      >"$out/$m.dialog" 2>"$out/$m.err" || rc=$?
    echo "dialog $rc $(cat "$out/$m.err")"
  } >"$out/$m.status"
  rm -f "$out/$m.err"
  # A module without a spreadsheet road leaves only its status line.
  for f in "$out/$m.sheet" "$out/$m.sheet.trace"; do
    [ -s "$f" ] || rm -f "$f"
  done
  for f in "$out/$m".*; do
    sed -i "s|$work|@WORK@|g" "$f"
  done
}

record() {
  local outdir=$1 scale out company profile modules
  [ -x "$BUILD/bin/reporthost" ] && [ -x "$BUILD/bin/recdata" ] || die "build first: no reporthost or recdata in $BUILD/bin"
  [ -e "$outdir" ] && [ -n "$(ls -A "$outdir" 2>/dev/null)" ] && die "$outdir exists and is not empty"
  mkdir -p "$outdir"
  outdir=$(cd "$outdir" && pwd)
  work=$(mktemp -d "${TMPDIR:-/tmp}/tracecheck.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # The runs see no setting of the caller's.
  unset WIN_PROFILE_DIR CALDATE_TODAY WIN_MODULE_PATH CARDS_SEARCH COMMDLG_OPEN_FILE STMTDEF_LOG WIN_EXEC_LOG
  modules=$("$BUILD/bin/reporthost" list | cut -f1)
  [ -n "$modules" ] || die "reporthost list names no module"
  export BUILD SUFFIX TODAY COMPANY
  export -f one
  for scale in $SCALES; do
    company=$work/scale$scale
    out=$outdir/scale$scale
    mkdir -p "$company" "$out/profile"
    "$BUILD/bin/recdata" demo "$company/data" "$SUFFIX" --scale "$scale" >/dev/null
    # recdata demo writes the profile folder PROFIL<SUFFIX> beside the data.
    profile=$company/data/PROFIL$SUFFIX
    [ -d "$profile" ] || die "recdata demo wrote no profile folder $profile"
    echo "demo" >"$out/profile/source"
    find "$profile" -maxdepth 1 -type f -iname '*.ini' -exec cp {} "$out/profile/" \;
    sed -i "s|$work|@WORK@|g" "$out/profile/"*
    printf '%s\n' $modules | xargs -P "$JOBS" -I{} bash -c 'one "$@"' _ "$out" "$company/data" "$profile" "$work" {}
  done
  echo "recorded $(printf '%s\n' $modules | wc -l) modules at scales $SCALES in $outdir"
}

compare() {
  local a=$1 b=$2 differ=0 line
  [ -d "$a" ] && [ -d "$b" ] || die "compare needs two recorded folders"
  while IFS= read -r line; do
    differ=1
    echo "$line"
  done < <(diff -rq "$a" "$b" || true)
  if [ $differ -eq 0 ]; then
    echo "equal: $(find "$a" -type f | wc -l) files"
  fi
  return $differ
}

case "${1:-}" in
  record)
    [ $# -eq 2 ] || usage
    record "$2"
    ;;
  compare)
    [ $# -eq 3 ] || usage
    compare "$2" "$3"
    ;;
  check)
    [ $# -eq 2 ] || usage
    [ -d "$2" ] || die "no baseline $2"
    now=$(mktemp -d "${TMPDIR:-/tmp}/tracecheck-now.XXXXXX")
    rc=0
    ( record "$now/out" ) >/dev/null || { rm -rf "$now"; exit 2; }
    compare "$2" "$now/out" || rc=$?
    rm -rf "$now"
    exit $rc
    ;;
  *)
    usage
    ;;
esac
