#!/bin/sh
# The shipped programs need nothing at run time but libc.
# Usage: runtime_libraries.sh PROGRAM...
set -u
. "$(dirname "$0")/../lib.sh"
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  if [ "$needed" = "libc.so.6 " ] || [ -z "$needed" ]; then
    ok "$(basename "$program"): ${needed:-(none)}"
  else
    fail "$(basename "$program") needs $needed"
  fi
done
finish
