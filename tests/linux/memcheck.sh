#!/bin/sh
# Every path of a run under valgrind's memcheck: no error, no leak, and the
# allocations each path is known to make, every one of them freed. Every
# program of the build and every double has its paths here.
# Usage: memcheck.sh TARGET=PROGRAM...   (each program and double of the
# build by its target's name: sysver=build/sysver,
# sysver-double=build/double/sysver, ...)
set -u
. "$(dirname "$0")/../lib.sh"
programs=$(printf '%s\n' "$@")
# program TARGET: the program of that target, and a note that it has a path.
program() {
  printf '%s\n' "$programs" | sed -n "s|^$1=||p"
  echo "$1" >>"$checked"
}
checked=$(mktemp)
sysver=$(program sysver)
double=$(program sysver-double)
tester=$(program sysver-test)
tester_double=$(program sysver-test-double)
log=$(mktemp)
report=$(mktemp)
bad=$(mktemp)
trap 'rm -f "$checked" "$log" "$report" "$bad"' EXIT

# check NAME SCRIPT ALLOCS COMMAND...: SCRIPT is SYSVER_SCRIPT, - for none;
# ALLOCS is how many allocations (and as many frees) the run makes, or
# "libc's" where libc alone allocates, as many times as its release does
# (every one freed all the same).
check() {
  name=$1 script=$2 allocs=$3
  shift 3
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

# The block; and libc's stdout buffer once a message is written, but for
# the usage text, which brings a buffer of its own.
check "the Linux layer, verbose" - 1 "$sysver" 20 30 v
check "the Linux layer, usage text" - 1 "$sysver"
check "success, verbose" 20.40 1 "$double" 20 30 v
check "success" 20.40 1 "$double" 20 30
check "usage text and default notice" 20.40 1 "$double"
check "failed query, verbose" rc=111 2 "$double" 20 30 v
check "failed query" rc=111 2 "$double" 20 30
check "no memory, verbose" nomem 1 "$double" 20 30 v
check "no memory" nomem 0 "$double"
# A report file is read once, at start, into static storage: the block
# alone, and nothing for a refused one.
"$sysver" 1 0 v 2>"$report"
check "a recorded report, verbose" "@$report" 1 "$double" 1 0 v
printf 'not a report' >"$bad"
check "a refused report" "@$bad" 0 "$double" 1 0 v
check "no script" - 0 "$double" 1 0 v
# sysver-test: the block, or nothing when it is refused before the query.
check "sysver-test, the Linux layer" - 1 "$tester" -ge 1.0
check "sysver-test, success" 6.1 1 "$tester_double" -ge 1.0
check "sysver-test, a bad version" 6.1 0 "$tester_double" -ge 1.
check "sysver-test, failed query" rc=5 1 "$tester_double" -ge 1.0
check "sysver-test, no memory" nomem 0 "$tester_double" -ge 1.0
check "sysver-test, a recorded report" "@$report" 1 "$tester_double" -ge 1.0
check "sysver-test, no script" - 0 "$tester_double" -ge 1.0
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

for target in $(printf '%s\n' "$programs" | sed 's/=.*//'); do
  grep -qx "$target" "$checked" || fail "$target: memcheck has no path of it; its paths belong here"
done
finish
