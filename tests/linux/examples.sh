#!/bin/sh
# The example scripts, run by dash and Regina REXX against the scripted
# double installed as "sysver" on PATH: the whole-version gate for running
# versions on both sides of the threshold in each component, statuses that
# are a version code's low byte or 254, failure, and no sysver at all.
# Usage: examples.sh SOURCE_DIR COMMAND...   (the double, behind its emulator if any)
set -u
. "$(dirname "$0")/../lib.sh"
examples=$1/examples
shift
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
{
  echo '#!/bin/sh'
  printf "exec"
  printf " '%s'" "$@"
  echo ' "$@"'
} >"$bin/sysver"
chmod +x "$bin/sysver"

# check SCRIPT ARGS EXPECTED_OUTPUT EXPECTED_STATUS: both examples.
check() {
  for runner in "dash $examples/check-version.sh" "regina $examples/check-version.rexx"; do
    # shellcheck disable=SC2086
    out=$(SYSVER_SCRIPT=$1 PATH="$bin:$PATH" $runner $2 2>&1)
    expect "${runner%% *} on '$1' ($2)" "$out, status $?" "$3, status $4"
  done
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

# Without sysver on PATH: the shell's 127 must not read as "above".
for runner in "dash $examples/check-version.sh" "regina $examples/check-version.rexx"; do
  if PATH=/usr/bin:/bin command -v sysver >/dev/null; then
    skip "${runner%% *} without sysver: this machine has one installed"
    continue
  fi
  out=$(PATH=/usr/bin:/bin $runner)
  expect "${runner%% *} without sysver" "$out, status $?" "sysver is not installed, status 2"
done

finish
