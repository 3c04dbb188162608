#!/bin/sh
# Gates on the whole running version: is it above MAJOR.MINOR? (default 5.10)
# Usage: check-version.sh [MAJOR [MINOR]]   (MAJOR 2 or more)
#
# sysver compares each component on its own: "sysver 5 10" is above on 4.19,
# as 19 > 10. The whole version is above 5.10 when "sysver 4 -1" is above
# (the major is at least 5: a minor of -1 reads as 4294967295, which no
# minor exceeds) and "sysver 5 10" is above too (then the major is above 5,
# or it is 5 and the minor is above 10).
set -eu
major=${1:-5}
minor=${2:-10}
[ "$major" -ge 2 ] 2>/dev/null || { echo "check-version: MAJOR must be a number from 2 up"; exit 2; }

# The shell's own 127 for a missing command would read as "above".
command -v sysver >/dev/null || { echo "sysver is not installed"; exit 2; }

# above MAJOR MINOR: sysver's status in code; 0 is not above, 255 a failure,
# and 1 to 254 above (the version code's low byte, or 254), which || keeps
# from ending the script under set -e. sysver writes why it failed to
# standard output, which goes to standard error here, where a reader sees
# it; its message ends without a line break.
above() {
  code=0
  sysver "$1" "$2" >&2 || code=$?
  if [ "$code" = 255 ]; then
    echo >&2
    echo "sysver could not read the system values"
    exit 2
  fi
  [ "$code" != 0 ]
}

if above $((major - 1)) -1 && above "$major" "$minor"; then
  echo "above $major.$minor (status $code)"
else
  echo "not above $major.$minor"
fi
