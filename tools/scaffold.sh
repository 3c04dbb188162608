# shellcheck shell=sh
# The scaffold of the shell tests and of the tree's checks alike, sourced
# through each side's own (tests/lib.sh, checks/lib.sh): an "ok" or "FAIL"
# line per case, a closing line that counts them, the one rule for what
# cannot run here, and the helpers both sides use.
passed=0
failed=0

ok() {
  printf 'ok   %s\n' "$*"
  passed=$((passed + 1))
}

fail() {
  printf 'FAIL %s\n' "$*"
  failed=$((failed + 1))
}

# expect WHAT GOT WANTED
expect() {
  if [ "$2" = "$3" ]; then ok "$1: $2"; else fail "$1: got '$2', wanted '$3'"; fi
}

skip() { printf 'skip %s\n' "$*"; }

# What cannot run here, by the one rule for it: under CI, where everything
# must run, it fails; elsewhere it is skipped with the reason.
# not_here WHAT WHY: one part of a test cannot run here.
not_here() {
  if [ -n "${CI:-}" ]; then fail "under CI $1 must run, but $2"; else skip "$1: $2"; fi
}
# cannot_run WHAT WHY: the whole test cannot run here: it fails (status 1)
# or is skipped (status 77, which ctest counts as a skip).
cannot_run() {
  not_here "$1" "$2"
  nothing_ran
}
# nothing_ran: no part of the test could run here, and each has said why: it
# ends as cannot_run does.
nothing_ran() {
  finish >/dev/null || exit 1
  exit 77
}

# find_shells NAME=PROGRAM...: the shells that are installed, in $shells as
# "NAME COMMAND..." lines (busybox runs its sh). PROGRAM is as CMake's
# find_program found it: NAME-NOTFOUND for a missing shell, which fails
# under CI and is skipped elsewhere.
find_shells() {
  shells=""
  for shell in "$@"; do
    name=${shell%%=*} program=${shell#*=}
    case $program in
      *-NOTFOUND)
        not_here "$name" "it is not installed (tools/install-deps ci)"
        continue
        ;;
      */busybox) program="$program sh" ;;
    esac
    shells="$shells$name $program
"
  done
}

# trim TEXT: without the blanks around it.
trim() { printf '%s' "$1" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//'; }

# shown FILE: its bytes on one line, a line break shown as \n.
shown() { tr '\n' '\001' <"$1" | sed 's/\x01/\\n/g'; }

# programs BUILD_DIR: the build's programs, as its packaging.conf lists them.
programs() { sed -n 's/^programs=//p' "$1/packaging.conf"; }

# layout BUILD_DIR PATTERN... [-- FILE...]: the files an artifact of the
# build holds, on one line, sorted: each PATTERN once for each of the
# build's programs, with NAME for the program's name, and each FILE.
layout() {
  names=$(programs "$1")
  shift
  {
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
      for name in $names; do printf '%s\n' "$1" | sed "s/NAME/$name/g"; done
      shift
    done
    [ $# = 0 ] || shift
    [ $# = 0 ] || printf '%s\n' "$@"
  } | LC_ALL=C sort | tr '\n' ' '
}

finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
}
