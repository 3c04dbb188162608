#!/bin/sh
# The shipped binary needs nothing at run time but libc.
set -u
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
echo "needed: ${needed:-(none)}"
[ "$needed" = "libc.so.6 " ] || [ -z "$needed" ]
