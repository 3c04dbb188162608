#!/bin/sh
# Gates on the running version: is it above MAJOR.MINOR? (default 5.1)
# Usage: check-version.sh [MAJOR [MINOR]]
major=${1:-5}
minor=${2:-1}

# The shell's own 127 for a missing command would read as "above".
command -v sysver >/dev/null || { echo "sysver is not installed"; exit 2; }
sysver "$major" "$minor" >/dev/null
status=$?
case $status in
  0)
    echo "not above $major.$minor"
    ;;
  255)
    echo "sysver could not read the system values"
    exit 2
    ;;
  *)
    # 1 to 254: the low byte of the running version code, or 254 where that
    # byte is 0 or 255.
    echo "above $major.$minor (status $status)"
    ;;
esac
