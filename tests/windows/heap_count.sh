#!/bin/sh
# Every path of a run under Wine, in the copies of the programs whose C
# runtime heap is counted (heap_count.cpp): exactly the blocks each path is
# known to take, every one of them given back, as memcheck.sh checks on
# Linux. msvcrt's own blocks (the streams' buffers) are not counted, so a
# path takes the block of values or nothing.
# Usage: heap_count.sh WINE_LOADER COUNTED_DIR   (WINEPREFIX set; COUNTED_DIR
# holds sysver.exe, sysver-test.exe and the doubles in double/)
set -u
. "$(dirname "$0")/../lib.sh"
wine=$1
counted=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
count=$(windows_path "$wine" "$scratch/count")

# check NAME SCRIPT ALLOCS PROGRAM ARGS...: SCRIPT is SYSVER_SCRIPT, - for
# none; ALLOCS is how many blocks (and as many frees) the run makes.
check() {
  name=$1 script=$2 allocs=$3 program=$4
  shift 4
  rm -f "$scratch/count"
  if [ "$script" = - ]; then environment="-u SYSVER_SCRIPT"; else environment="SYSVER_SCRIPT=$script"; fi
  # shellcheck disable=SC2086 # the environment's words, split on purpose
  env $environment SYSVER_HEAP_COUNT="$count" "$wine" "$counted/$program" "$@" >/dev/null 2>&1
  expect "$name" "$(cat "$scratch/count" 2>/dev/null || echo "no count")" "$allocs allocs $allocs frees"
}

# The block, wherever the query is made.
check "the Windows layer, verbose" - 1 sysver.exe 20 30 v
check "the Windows layer, usage text" - 1 sysver.exe
check "success, verbose" 20.40 1 double/sysver.exe 20 30 v
check "success" 20.40 1 double/sysver.exe 20 30
check "usage text and default notice" 20.40 1 double/sysver.exe
check "failed query, verbose" rc=111 1 double/sysver.exe 20 30 v
check "failed query" rc=111 1 double/sysver.exe 20 30
check "no memory, verbose" nomem 0 double/sysver.exe 20 30 v
check "no memory" nomem 0 double/sysver.exe
# A report file, read once, at start; a refused one alike.
"$wine" "$counted/sysver.exe" 1 0 v 2>"$scratch/report" >/dev/null
report=$(windows_path "$wine" "$scratch/report")
printf 'not a report' >"$scratch/bad"
bad=$(windows_path "$wine" "$scratch/bad")
check "a recorded report, verbose" "@$report" 1 double/sysver.exe 1 0 v
check "a refused report" "@$bad" 0 double/sysver.exe 1 0 v
check "no script" - 0 double/sysver.exe 1 0 v
# sysver-test: the block, or nothing when it is refused before the query.
check "sysver-test, the Windows layer" - 1 sysver-test.exe -ge 1.0
check "sysver-test, success" 6.1 1 double/sysver-test.exe -ge 1.0
check "sysver-test, a bad version" 6.1 0 double/sysver-test.exe -ge 1.x
check "sysver-test, failed query" rc=5 1 double/sysver-test.exe -ge 1.0
check "sysver-test, no memory" nomem 0 double/sysver-test.exe -ge 1.0
check "sysver-test, a recorded report" "@$report" 1 double/sysver-test.exe -ge 1.0
check "sysver-test, no script" - 0 double/sysver-test.exe -ge 1.0

finish
