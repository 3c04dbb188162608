#!/bin/sh
# Gates on the whole running version with sysver-test: is it VERSION or
# later? VERSION is MAJOR, MAJOR.MINOR or MAJOR.MINOR.REVISION (default
# 5.10); a component left out is 0.
# Usage: at-least.sh [VERSION]
#
# sysver-test's status is the answer: 0 yes, 1 no, 2 it cannot tell, with
# one line on standard error that says why. Taken with || so that a "no"
# does not end the script under set -e.
set -eu
version=${1:-5.10}

# The shell's own 127 for a missing command would read as an answer.
command -v sysver-test >/dev/null || { echo "sysver-test is not installed" >&2; exit 2; }

answer=0
sysver-test -ge "$version" || answer=$?
case $answer in
  0) echo "$version or later" ;;
  1) echo "before $version" ;;
  *) exit 2 ;;
esac
