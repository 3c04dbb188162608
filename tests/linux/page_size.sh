#!/bin/sh
# The report on a machine of another page size than this one's: the page size
# is the one the program is given, and the shared-memory limit counts shmall
# in those pages. The limits are set in an IPC namespace of the test's own, so
# that shmall's pages, not shmmax, decide.
#
# A program's page size is what its kernel puts in its auxiliary vector
# (AT_PAGESZ), which the target's dynamic loader prints among its diagnostics
# (dl_pagesize). Each way of giving a program pages is tried, and counts only
# where the loader, started the same way, reads the page size it should:
#   qemu     qemu-user's own pages, the machine's: BINARY;
#   option   qemu-user told the target's (-p), where this qemu can be told:
#            BINARY;
#   starter  WITH_PAGE_SIZE, which maps a program without a loader and hands
#            it the target's page size, as that machine's kernel would:
#            STATIC_BINARY, a static build of the same program.
# A way that cannot give its pages is skipped, saying why; at least one must
# give the target's.
# Usage: page_size.sh PAGE_SIZE BINARY STATIC_BINARY WITH_PAGE_SIZE ROOT EMULATOR [OPTION...]
#   ROOT: the folder of the target's libraries, the emulator's -L
#   (exit status 77: skipped)
set -u
. "$(dirname "$0")/../lib.sh"
page=$1
binary=$2
static_binary=$3
starter=$4
root=$5
shift 5

# The shared-memory limits are set in an IPC namespace of the test's own,
# which takes root and CAP_SYS_ADMIN, and a /proc/sys that may be written
# (a container build step has neither): where they cannot be set, the page
# size alone is checked, and the limits are skipped with the tool's own
# error, except under CI.
limits=$(dirname "$0")/with_shm_limits.sh
if ! command -v unshare >/dev/null; then
  limits_refused="unshare is not installed"
elif ! limits_refused=$(unshare --ipc sh "$limits" 1000 4294967295 true 2>&1); then
  limits_refused=${limits_refused:-unshare --ipc failed}
else
  limits_refused=""
fi
[ -z "$limits_refused" ] || not_here "the shared-memory limits" "$limits_refused"

loader=$root$(readelf -l "$binary" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
if [ ! -f "$loader" ]; then
  fail "the program's loader: no $loader"
  finish
  exit
fi

# run WAY WHAT COMMAND...: COMMAND, the emulator with what comes before it,
# runs WHAT with pages given by WAY: the way's binary's report (stderr), or
# the loader's diagnostics (stdout).
run() {
  way=$1 what=$2
  shift 2
  program=$binary
  case $way in
    option) set -- "$@" -p "$page" ;;
    starter)
      set -- "$@" "$starter" "$page"
      program=$static_binary
      ;;
  esac
  case $what in
    report) { "$@" "$program" 1 0 v >/dev/null; } 2>&1 ;;
    diagnostics) "$@" "$loader" --list-diagnostics ;;
  esac
}

# The value of slot N of the report, blanks removed.
slot() { printf '%s\n' "$report" | awk -v line="$(($1 + 1))" 'NR == line { v = substr($0, 1, 13); gsub(/ /, "", v); print v }'; }

given=0
for way in qemu option starter; do
  read_page=$(run "$way" diagnostics "$@" 2>/dev/null | sed -n 's/^dl_pagesize=//p')
  if [ -z "$read_page" ] || [ "$(printf '%d' "$read_page")" = 0 ]; then
    why=$(run "$way" diagnostics "$@" 2>&1 | head -n 1)
    skip "$way: the loader shows no page size${why:+: $why}"
    continue
  fi
  read_page=$(printf '%d' "$read_page")
  if [ "$way" != qemu ] && [ "$read_page" != "$page" ]; then
    why=$(run "$way" diagnostics "$@" 2>&1 >/dev/null | head -n 1)
    skip "$way: the loader reads pages of $read_page bytes, not $page${why:+: $why}"
    continue
  fi
  [ "$read_page" = "$page" ] && given=$((given + 1))

  if [ -n "$limits_refused" ]; then
    report=$(run "$way" report "$@")
    expect "$way, pages of $read_page: page size" "$(slot 10)" "$read_page"
    continue
  fi
  # shmall pages, shmmax bytes, the limit wanted.
  while read -r shmall shmmax wanted; do
    report=$(run "$way" report unshare --ipc sh "$limits" "$shmall" "$shmmax" "$@")
    expect "$way, pages of $read_page: page size" "$(slot 10)" "$read_page"
    expect "$way, pages of $read_page: shmall $shmall, shmmax $shmmax" "$(slot 21)" "$wanted"
  done <<CASES
1000 4294967295 $((1000 * read_page))
1 1099511627776 $read_page
100000 1048576 1048576
10000000 1099511627776 4294967295
CASES
done

if [ "$given" = 0 ]; then
  cannot_run "the page-size test" "no way gives the program pages of $page bytes"
fi
finish
