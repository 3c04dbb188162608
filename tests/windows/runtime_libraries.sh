#!/bin/sh
# The Windows programs need no DLL but Windows' own.
# Usage: runtime_libraries.sh OBJDUMP EXE...   (the target's objdump, which
# reads its PE format)
set -u
. "$(dirname "$0")/../lib.sh"
objdump=$1
shift
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/.*DLL Name: //p' | sort | tr '\n' ' ')
  others=$(printf '%s' "$dlls" | tr ' ' '\n' | grep -v -i -x -E 'kernel32\.dll|msvcrt\.dll|ntdll\.dll|advapi32\.dll' | tr '\n' ' ')
  if [ -n "$dlls" ] && [ -z "$others" ]; then ok "$(basename "$exe"): $dlls"; else fail "$(basename "$exe") needs $others(all: $dlls)"; fi
done
finish
