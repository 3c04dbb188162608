#!/bin/sh
# Every path of a run under valgrind's memcheck: no error, no leak, and as
# many frees as allocations.
# Usage: memcheck.sh path/to/sysver path/to/sysver-scripted
set -u
sysver=$1
scripted=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failures=0

# check NAME SCRIPT COMMAND...: SCRIPT is SYSVER_SCRIPT, - for none.
check() {
  name=$1 script=$2
  shift 2
  if [ "$script" = - ]; then environment="-u SYSVER_SCRIPT"; else environment="SYSVER_SCRIPT=$script"; fi
  # shellcheck disable=SC2086
  env $environment valgrind -q --log-file="$log" --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all --error-exitcode=99 -v "$@" >/dev/null 2>&1
  status=$?
  usage=$(sed -n 's/.*total heap usage: \([0-9,]*\) allocs, \([0-9,]*\) frees.*/\1 \2/p' "$log" | tr -d ,)
  errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -n 1)
  set -- $usage
  if [ "$status" != 99 ] && [ "${errors:-x}" = 0 ] && [ -n "$usage" ] && [ "$1" = "$2" ]; then
    echo "ok   $name: $1 allocs, $2 frees, 0 errors"
  else
    echo "FAIL $name: status $status, errors ${errors:-?}, heap usage '${usage:-?}'"
    cat "$log"
    failures=$((failures + 1))
  fi
}

check "the Linux layer, verbose" - "$sysver" 20 30 v
check "the Linux layer, usage text" - "$sysver"
check "success, verbose" - "$scripted" 20 30 v
check "success" - "$scripted" 20 30
check "usage text and default notice" - "$scripted"
check "failed query, verbose" rc=111 "$scripted" 20 30 v
check "failed query" rc=111 "$scripted" 20 30
check "no memory, verbose" nomem "$scripted" 20 30 v
check "no memory" nomem "$scripted"

echo "$failures failed"
[ "$failures" = 0 ]
