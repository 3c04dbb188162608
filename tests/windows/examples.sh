#!/bin/sh
# examples/check-version.cmd under Wine's cmd, against the scripted double as
# sysver.exe: on the Windows PATH, in the current folder (where cmd looks
# first), and nowhere. The whole-version gate on both sides of 6.2 and 10.0,
# and the outcomes that no 8-bit status could keep apart.
# Usage: examples.sh SOURCE_DIR WINE64 SYSVER_SCRIPTED_EXE   (WINEPREFIX set)
set -u
. "$(dirname "$0")/../lib.sh"
script=$(winepath -w "$1/examples/check-version.cmd" 2>/dev/null)
wine=$2
bin=$(mktemp -d)
here=$(mktemp -d)
empty=$(mktemp -d)
trap 'rm -rf "$bin" "$here" "$empty"' EXIT
cp "$3" "$bin/sysver.exe"
cp "$3" "$here/sysver.exe"

# check SCRIPT ARGS EXPECTED_OUTPUT EXPECTED_STATUS, with sysver.exe on PATH
check() {
  # shellcheck disable=SC2086
  out=$(cd "$empty" && SYSVER_SCRIPT=$1 WINEPATH=$(winepath -w "$bin" 2>/dev/null) "$wine" cmd /c "$script" $2 2>/dev/null)
  status=$?
  expect "check-version.cmd on '$1' ($2)" "$(printf '%s' "$out" | tr -d '\r'), status $status" "$3, status $4"
}

check "6.1.7601" "" "not above 6.2" 0
check "6.2" "" "not above 6.2" 0
check "6.3.9600" "" "above 6.2 (version code 603)" 0
check "10.0.19045" "" "above 6.2 (version code 1000)" 0
check "5.2" "" "not above 6.2" 0
check "6.3" "10 0" "not above 10.0" 0
check "10.0.22631" "10 0" "not above 10.0" 0
check "10.1" "10 0" "above 10.0 (version code 1001)" 0
check "11.0" "10 5" "above 10.5 (version code 1100)" 0
check "25.60" "25 59" "above 25.59 (version code 2560)" 0
check "28.15" "28 14" "above 28.14 (version code 2815)" 0
check "rc=5" "" "sysver could not read the system values" 2
check "6.0" "1 0" "check-version: MAJOR must be a number from 2 up" 2

# sysver.exe in the current folder and not on PATH: cmd runs it, so must the example.
out=$(cd "$here" && SYSVER_SCRIPT=10.0 "$wine" cmd /c "$script" 2>/dev/null)
status=$?
expect "check-version.cmd with sysver.exe in the current folder" "$(printf '%s' "$out" | tr -d '\r'), status $status" \
  "above 6.2 (version code 1000), status 0"

out=$(cd "$empty" && "$wine" cmd /c "$script" 2>/dev/null)
status=$?
expect "check-version.cmd without sysver" "$(printf '%s' "$out" | tr -d '\r'), status $status" "sysver is not installed, status 2"

finish
