#!/bin/sh
# The real binary's report against independent tools on the same host.
# Usage: cross_check.sh path/to/sysver
set -u
sysver=$1
failures=0

report=$("$sysver" 1 0 v 2>&1 >/dev/null)
status=$("$sysver" 1 0 v >/dev/null 2>&1; echo $?)

# The value of the line with this title, blanks removed.
value_of() {
  printf '%s\n' "$report" | awk -v title="$1" 'length($0) > 14 && substr($0, 15) == title { v = substr($0, 1, 13); gsub(/ /, "", v); print v }'
}

check() {
  got=$(value_of "$1")
  if [ "$got" = "$2" ]; then
    echo "ok   $1: $got"
  else
    echo "FAIL $1: sysver says '$got', the host says '$2'"
    failures=$((failures + 1))
  fi
}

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
check "Bytes of Physical Memory" "$(saturated $((mem_total_kb * 1024)))"

lines=$(printf '%s' "$report" | awk 'END { print NR }')
if [ "$lines" != 27 ]; then  # a leading newline and 26 lines, the last unterminated
  echo "FAIL the report has $lines lines"
  failures=$((failures + 1))
fi

# Required 1.0: any running major above 1 gives its version code.
code=$(( (${major:-0} * 100 + ${minor:-0}) % 256 ))
case $code in 0 | 255) code=254 ;; esac
if [ "$status" = "$code" ]; then
  echo "ok   exit status $status"
else
  echo "FAIL exit status $status, the host's version gives $code"
  failures=$((failures + 1))
fi

echo "$failures failed"
[ "$failures" = 0 ]
