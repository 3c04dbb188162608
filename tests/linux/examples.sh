#!/bin/sh
# The example scripts, run by dash and Regina REXX against the scripted
# double installed as "sysver" on PATH, for every kind of exit status.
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
    out=$(SYSVER_SCRIPT=$1 PATH="$bin:$PATH" $runner $2)
    expect "${runner%% *} on '$1' ($2)" "$out, status $?" "$3, status $4"
  done
}

check "5.1" "" "not above 5.1" 0
check "" "20 40" "not above 20.40" 0
check "" "" "above 5.1 (status 248)" 0       # 2040: its low byte
check "25.60" "" "above 5.1 (status 254)" 0  # 2560: low byte 0
check "2.55" "1 1" "above 1.1 (status 254)" 0  # 255: low byte 255
check "rc=5" "" "sysver could not read the system values" 2
check "nomem" "" "sysver could not read the system values" 2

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
