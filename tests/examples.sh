#!/bin/sh
# The example scripts, run by dash and Regina REXX against the scripted
# double installed as "sysver" on PATH, for every kind of exit status.
# Usage: examples.sh SOURCE_DIR path/to/sysver-scripted
set -u
examples=$1/examples
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$(cd "$(dirname "$2")" && pwd)/$(basename "$2")" "$bin/sysver"
failures=0

# check SCRIPT ARGS EXPECTED_OUTPUT EXPECTED_STATUS: both examples.
check() {
  for runner in "dash $examples/check-version.sh" "regina $examples/check-version.rexx"; do
    # shellcheck disable=SC2086
    out=$(SYSVER_SCRIPT=$1 PATH="$bin:$PATH" $runner $2)
    status=$?
    if [ "$out" = "$3" ] && [ "$status" = "$4" ]; then
      echo "ok   ${runner%% *} on '$1' ($2): $out"
    else
      echo "FAIL ${runner%% *} on '$1' ($2): said '$out', status $status; wanted '$3', status $4"
      failures=$((failures + 1))
    fi
  done
}

check "5.1" "" "not above 5.1" 0
check "" "20 40" "not above 20.40" 0
check "" "" "above 5.1 (status 248)" 0     # 2040: its low byte
check "25.60" "" "above 5.1 (status 254)" 0  # 2560: low byte 0
check "2.55" "1 1" "above 1.1 (status 254)" 0  # 255: low byte 255
check "rc=5" "" "sysver could not read the system values" 2
check "nomem" "" "sysver could not read the system values" 2

# Without sysver on PATH: the shell's 127 must not read as "above".
for runner in "dash $examples/check-version.sh" "regina $examples/check-version.rexx"; do
  if PATH=/usr/bin:/bin command -v sysver >/dev/null; then
    echo "skip ${runner%% *} without sysver: this machine has one installed"
    continue
  fi
  out=$(PATH=/usr/bin:/bin $runner)
  status=$?
  if [ "$out" = "sysver is not installed" ] && [ "$status" = 2 ]; then
    echo "ok   ${runner%% *} without sysver: $out"
  else
    echo "FAIL ${runner%% *} without sysver: said '$out', status $status"
    failures=$((failures + 1))
  fi
done

echo "$failures failed"
[ "$failures" = 0 ]
