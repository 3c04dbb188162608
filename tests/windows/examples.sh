#!/bin/sh
# examples/check-version.cmd under Wine's cmd, against the scripted double
# installed as sysver.exe on the Windows PATH: the four outcomes that no
# 8-bit status can keep apart all read right.
# Usage: examples.sh SOURCE_DIR WINE64 SYSVER_SCRIPTED_EXE   (WINEPREFIX set)
set -u
. "$(dirname "$0")/../lib.sh"
script=$(winepath -w "$1/examples/check-version.cmd" 2>/dev/null)
wine=$2
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
cp "$3" "$bin/sysver.exe"

# check SCRIPT EXPECTED_OUTPUT EXPECTED_STATUS
check() {
  out=$(SYSVER_SCRIPT=$1 WINEPATH=$(winepath -w "$bin" 2>/dev/null) "$wine" cmd /c "$script" 2>/dev/null)
  status=$?
  expect "check-version.cmd on '$1'" "$(printf '%s' "$out" | tr -d '\r'), status $status" "$2, status $3"
}

check "5.1" "not above 6.1" 0
check "rc=5" "sysver could not read the system values" 2
check "25.60" "above 6.1 (version code 2560)" 0
check "28.15" "above 6.1 (version code 2815)" 0
check "" "above 6.1 (version code 2040)" 0

out=$("$wine" cmd /c "$script" 2>/dev/null)
status=$?
expect "check-version.cmd without sysver" "$(printf '%s' "$out" | tr -d '\r'), status $status" "sysver is not installed, status 2"

finish
