#!/bin/sh
# The real binary's report against independent readings on the same host.
# Usage: cross_check.sh COMMAND...   (the binary, behind its emulator if any)
set -u
. "$(dirname "$0")/../lib.sh"

report=$("$@" 1 0 v 2>&1 >/dev/null)
"$@" 1 0 v >/dev/null 2>&1
status=$?

# The value of the line with this title, blanks removed.
value_of() {
  printf '%s\n' "$report" | awk -v title="$1" 'length($0) > 14 && substr($0, 15) == title { v = substr($0, 1, 13); gsub(/ /, "", v); print v }'
}

check() { expect "$1" "$(value_of "$1")" "$2"; }

saturated() { awk -v n="$1" 'BEGIN { printf "%.0f\n", (n > 4294967295 ? 4294967295 : n) }'; }

release=$(uname -r)
major=$(printf '%s\n' "$release" | sed -n 's/^\([0-9]*\).*/\1/p')
minor=$(printf '%s\n' "$release" | sed -n 's/^[0-9]*\.\([0-9]*\).*/\1/p')
revision=$(printf '%s\n' "$release" | sed -n 's/^[0-9]*\.[0-9]*\.\([0-9]*\).*/\1/p')
mem_total_kb=$(awk '$1 == "MemTotal:" { print $2 }' /proc/meminfo)

check "Maximum Path Length (bytes)" "$(getconf PATH_MAX /)"
check "Page Size (bytes)" "$(getconf PAGESIZE)"
check "Maximum Filename Length in Path (bytes)" "$(getconf NAME_MAX /)"
check "Number of Processors in Machine" "$(getconf _NPROCESSORS_ONLN)"
check "OS Version Major (20=2 or Warp (see Minor))" "${major:-0}"
check "OS Version Minor (30=Warp)" "${minor:-0}"
check "OS Version Revision" "${revision:-0}"
# qemu-user hands a 32-bit target the machine's memory size cut to 32 bits,
# where a kernel would count it in larger units.
physical=$(value_of "Bytes of Physical Memory")
if [ $# -gt 1 ] && [ "$physical" = "$(((mem_total_kb * 1024) % 4294967296))" ] &&
  [ "$physical" != "$(saturated $((mem_total_kb * 1024)))" ]; then
  skip "Bytes of Physical Memory: the emulator cuts the machine's memory to 32 bits: $physical"
else
  check "Bytes of Physical Memory" "$(saturated $((mem_total_kb * 1024)))"
fi

# A leading newline and 26 lines, the last unterminated.
expect "report lines" "$(printf '%s' "$report" | awk 'END { print NR }')" 27

# Required 1.0: any running major above 1 gives its version code.
code=$(( (${major:-0} * 100 + ${minor:-0}) % 256 ))
case $code in 0 | 255) code=254 ;; esac
expect "exit status" "$status" "$code"

finish
