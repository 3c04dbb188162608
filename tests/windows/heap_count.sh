#!/bin/sh
# The paths of tests/memory_paths.txt under Wine, in the copies of the
# programs whose C runtime heap is counted (heap_count.cpp): exactly the
# blocks each path is known to take, every one of them given back, as
# memcheck.sh checks on Linux. Every program of the build and every double
# has its paths here.
# Usage: heap_count.sh WINE_LOADER TARGET=PROGRAM...   (WINEPREFIX set; each
# counted copy by its program's target name: sysver=.../counted/sysver.exe,
# sysver-double=.../counted/double/sysver.exe, ...)
set -u
. "$(dirname "$0")/../lib.sh"
wine=$1
shift
name_programs "$@"
sysver=$(file_of sysver)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
count=$(windows_path "$wine" "$scratch/count")

# check NAME SCRIPT ALLOCS PROGRAM ARGS...: SCRIPT is SYSVER_SCRIPT, - for
# none; ALLOCS is how many blocks (and as many frees) the run makes.
check() {
  name=$1 script=$2 allocs=$3 program=$4
  shift 4
  ran "$program"
  rm -f "$scratch/count"
  if [ "$script" = - ]; then environment="-u SYSVER_SCRIPT"; else environment="SYSVER_SCRIPT=$script"; fi
  # shellcheck disable=SC2086 # the environment's words, split on purpose
  env $environment SYSVER_HEAP_COUNT="$count" "$wine" "$program" "$@" >/dev/null 2>&1
  expect "$name" "$(cat "$scratch/count" 2>/dev/null || echo "no count")" "$allocs allocs $allocs frees"
}

# The paths both memory checks take, with the report that sysver records.
"$wine" "$sysver" 1 0 v 2>"$scratch/report" >/dev/null
printf 'not a report' >"$scratch/bad"
each_memory_path windows "$(windows_path "$wine" "$scratch/report")" "$(windows_path "$wine" "$scratch/bad")"
every_program_ran "the heap count"
finish
