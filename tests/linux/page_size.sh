#!/bin/sh
# The report on a machine of another page size than this one's, as qemu-user
# makes it (-p): the page size is that one, and the shared-memory limit counts
# shmall in those pages. The limits are set in an IPC namespace of the test's
# own, so that shmall's pages, not shmmax, decide.
# Usage: page_size.sh PAGE_SIZE BINARY EMULATOR [OPTION...]
#   (as root; exit status 77: skipped)
set -u
. "$(dirname "$0")/../lib.sh"
page=$1
binary=$2
emulator=$3
shift 3

unavailable=""
[ "$(id -u)" = 0 ] || unavailable="it needs root to set the shared-memory limits"
command -v unshare >/dev/null || unavailable="${unavailable:-unshare is not installed}"
[ -z "$unavailable" ] || cannot_run "the page-size test" "$unavailable"

# The value of slot N of the report, blanks removed.
slot() { printf '%s\n' "$report" | awk -v line="$(($1 + 1))" 'NR == line { v = substr($0, 1, 13); gsub(/ /, "", v); print v }'; }

# shmall pages, shmmax bytes, the limit wanted.
while read -r shmall shmmax wanted; do
  report=$(unshare --ipc sh "$(dirname "$0")/with_shm_limits.sh" "$shmall" "$shmmax" "$emulator" -p "$page" "$@" \
    "$binary" 1 0 v 2>&1 >/dev/null)
  expect "page size" "$(slot 10)" "$page"
  expect "shmall $shmall, shmmax $shmmax" "$(slot 21)" "$wanted"
done <<CASES
1000 4294967295 $((1000 * page))
1 1099511627776 $page
100000 1048576 1048576
1000000 1099511627776 4294967295
CASES

finish
