#!/bin/sh
# The example scripts against the doubles on PATH: check-version.sh under
# `sh -eu` in each shell and check-version.rexx under Regina REXX, the
# whole-version gate of sysver for running versions on both sides of the
# threshold in each component, statuses that are a version code's low byte
# or 254, failure, and no sysver at all; at-least.sh, the gate of
# sysver-test, under `sh -eu` in each shell, on both sides of two- and
# three-part thresholds, for releases of more than three numbers, when
# sysver-test cannot tell, and without it.
# Usage: examples.sh SOURCE_DIR DOUBLE_DIR NAME=SHELL... -- [EMULATOR...]
#   DOUBLE_DIR holds the doubles sysver and sysver-test; each SHELL as
#   CMake's find_program found it; the emulator, if any, runs the doubles.
set -u
. "$(dirname "$0")/../lib.sh"
examples=$1/examples
double=$2
shift 2
named=""
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  named="$named $1"
  shift
done
[ $# = 0 ] || shift
# shellcheck disable=SC2086
find_shells $named
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for program in sysver sysver-test; do
  {
    echo '#!/bin/sh'
    printf "exec"
    printf " '%s'" "$@" "$double/$program"
    echo ' "$@"'
  } >"$bin/$program"
  chmod +x "$bin/$program"
done

# runners EXAMPLE: how each shell runs it, one a line.
runners() {
  printf '%s\n' "$shells" | while read -r name command; do
    [ -z "$name" ] || echo "$command -eu $examples/$1"
  done
}

# check SCRIPT ARGS EXPECTED_OUTPUT EXPECTED_STATUS: check-version in each
# shell and in REXX.
check() {
  { runners check-version.sh; echo "regina $examples/check-version.rexx"; } >"$bin/runners"
  while IFS= read -r runner; do
    # shellcheck disable=SC2086
    out=$(SYSVER_SCRIPT=$1 PATH="$bin:$PATH" $runner $2 2>&1 </dev/null)
    expect "${runner%% *} on '$1' ($2)" "$out, status $?" "$3, status $4"
  done <"$bin/runners"
}

# Against 5.10, the default: each component on both sides.
check "4.19" "" "not above 5.10" 0
check "4.19.0-27-amd64" "5 10" "not above 5.10" 0
check "5.9" "" "not above 5.10" 0
check "5.10" "" "not above 5.10" 0
check "5.11" "" "above 5.10 (status 254)" 0 # 511: low byte 255
check "6.0" "" "above 5.10 (status 88)" 0   # 600: its low byte
check "6.18.44" "5 10" "above 5.10 (status 106)" 0
check "3.99" "" "not above 5.10" 0
# Other thresholds, and statuses that are not the code's low byte.
check "20.40" "20 39" "above 20.39 (status 248)" 0
check "25.60" "25 59" "above 25.59 (status 254)" 0  # 2560: low byte 0
check "2.55" "2 54" "above 2.54 (status 254)" 0     # 255: low byte 255
check "2.55" "2 55" "not above 2.55" 0
# sysver's own message, on standard error, ends on a line of its own.
check "rc=5" "" "
System Information unavailable:  RC=0x5=5
sysver could not read the system values" 2
check "nomem" "" "
No memory available.
sysver could not read the system values" 2
check "6.0" "1 0" "check-version: MAJOR must be a number from 2 up" 2

# at SCRIPT VERSION EXPECTED_STDOUT EXPECTED_STDERR EXPECTED_STATUS: at-least.sh in each shell.
at() {
  runners at-least.sh >"$bin/runners"
  while IFS= read -r runner; do
    # shellcheck disable=SC2086
    out=$(SYSVER_SCRIPT=$1 PATH="$bin:$PATH" $runner $2 2>"$bin/err" </dev/null)
    status=$?
    expect "${runner%% *} at-least.sh on '$1' ($2)" "$out|$(cat "$bin/err"), status $status" "$3|$4, status $5"
  done <"$bin/runners"
}

# Two-part thresholds: a component left out is 0.
at "5.9" "" "before 5.10" "" 0
at "5.10" "" "5.10 or later" "" 0
at "4.19.0-27-amd64" "4.15" "4.15 or later" "" 0
at "3.13.11" "3.14" "before 3.14" "" 0
at "1.0" "1.0" "1.0 or later" "" 0
at "0.99" "1.0" "before 1.0" "" 0
at "6.0" "5.0" "5.0 or later" "" 0
# A major alone: its minor and revision are 0.
at "4.19.0-27-amd64" "5" "before 5" "" 0
at "5.0" "5" "5 or later" "" 0
# Three-part thresholds; releases of four numbers, whose fourth is no part of the version.
at "6.1.27" "6.1.28" "before 6.1.28" "" 0
at "6.1.0-18-amd64" "6.1.28" "before 6.1.28" "" 0
at "5.15.167.4-microsoft-standard-WSL2" "5.15.167" "5.15.167 or later" "" 0
at "5.15.167.4-microsoft-standard-WSL2" "5.15.168" "before 5.15.168" "" 0
at "10.0.19045.3803" "10.0.22000" "before 10.0.22000" "" 0
at "10.0.22631" "10.0.22000" "10.0.22000 or later" "" 0
# Cannot tell: why, on standard error, and nothing on standard output.
at "rc=111" "" "" "sysver-test: the running version cannot be read: RC=0x6F=111" 2
at "nomem" "" "" "sysver-test: no memory available" 2
# A refused version: the example passes sysver-test's own line on.
at "6.1" "6.x" "" "$(SYSVER_SCRIPT=6.1 "$bin/sysver-test" -ge 6.x 2>&1)" 2

# Without the programs on PATH: the shell's 127 must not read as an answer.
{ runners check-version.sh; echo "regina $examples/check-version.rexx"; runners at-least.sh; } >"$bin/runners"
while IFS= read -r runner; do
  program=sysver wanted="sysver is not installed, status 2"
  case $runner in */at-least.sh) program=sysver-test wanted="|sysver-test is not installed, status 2" ;; esac
  if PATH=/usr/bin:/bin command -v "$program" >/dev/null; then
    skip "${runner%% *} without $program: this machine has one installed"
    continue
  fi
  out=$(PATH=/usr/bin:/bin $runner 2>"$bin/err" </dev/null)
  status=$?
  [ "$program" = sysver ] || out="$out|$(cat "$bin/err")"
  expect "${runner%% *} ${runner##*/} without $program" "$out, status $status" "$wanted"
done <"$bin/runners"

finish
