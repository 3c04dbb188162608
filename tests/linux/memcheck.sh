#!/bin/sh
# Every path of a run under valgrind's memcheck, those of
# tests/memory_paths.txt and Linux's own below: no error, no leak, and the
# allocations each path is known to make, every one of them freed. Every
# program of the build and every double has its paths here.
# Usage: memcheck.sh TARGET=PROGRAM...   (each program and double of the
# build by its target's name: sysver=build/sysver,
# sysver-double=build/double/sysver, ...)
set -u
. "$(dirname "$0")/../lib.sh"
name_programs "$@"
sysver=$(file_of sysver)
double=$(file_of sysver-double)
tester=$(file_of sysver-test)
log=$(mktemp)
report=$(mktemp)
bad=$(mktemp)
trap 'rm -f "$log" "$report" "$bad"' EXIT

# check NAME SCRIPT ALLOCS COMMAND...: SCRIPT is SYSVER_SCRIPT, - for none;
# ALLOCS is how many allocations (and as many frees) the run makes, or
# "libc's" where libc alone allocates, as many times as its release does
# (every one freed all the same).
check() {
  name=$1 script=$2 allocs=$3
  shift 3
  ran "$1"
  if [ "$script" = - ]; then environment="-u SYSVER_SCRIPT"; else environment="SYSVER_SCRIPT=$script"; fi
  # shellcheck disable=SC2086
  env $environment valgrind --log-file="$log" --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all --error-exitcode=99 "$@" >/dev/null 2>&1
  status=$?
  usage=$(sed -n 's/.*total heap usage: \([0-9,]*\) allocs, \([0-9,]*\) frees.*/\1 allocs \2 frees/p' "$log" | tr -d ,)
  errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -n 1)
  wanted="$allocs allocs $allocs frees"
  [ "$allocs" != "libc's" ] || wanted=$(printf '%s\n' "$usage" | sed -n 's/^\([0-9]*\) allocs \1 frees$/&/p')
  if [ "$status" != 99 ] && [ "${errors:-x}" = 0 ] && [ -n "$usage" ] && [ "$usage" = "$wanted" ]; then
    ok "$name: $usage, 0 errors"
  else
    fail "$name: status $status, errors ${errors:-?}, heap usage '${usage:-?}', wanted $allocs and $allocs"
    cat "$log"
  fi
}

# The paths both memory checks take, with the report that sysver records.
"$sysver" 1 0 v 2>"$report"
printf 'not a report' >"$bad"
each_memory_path linux "$report" "$bad"
# Its one-line messages are built in static storage: a refusal allocates
# nothing, however long the argument; --help and --version only libc's
# stdout buffer.
long=$(head -c 100000 /dev/zero | tr '\0' 9)
check "sysver-test, a long refused version" - 0 "$tester" -ge "1.$long"
check "sysver-test, the usage" - 0 "$tester"
check "sysver-test --help" - 1 "$tester" --help
check "sysver-test --version" - 1 "$tester" --version
check "the double, a long refused script" "$long" 0 "$double" 1 0 v
# A report that cannot be opened: what strerror allocates for its message,
# which differs between glibc's releases (none with Debian 12's).
check "the double, a report that cannot be opened" "@$report.missing" "libc's" "$double" 1 0 v

every_program_ran memcheck
finish
