#!/bin/sh
# sysver-test --facts read by an independent JSON parser: the real program's
# release and version against the kernel's own, and the double replaying
# sysver's recorded report into the same values.
# Usage: facts.sh SYSVER SYSVER_TEST SYSVER_TEST_DOUBLE
set -u
. "$(dirname "$0")/../lib.sh"

command -v python3 >/dev/null 2>&1 || cannot_run "the JSON parser" "python3 is not installed (tools/install-deps ci)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The facts as "KEY=VALUE" lines, the version's and the values' keys as
# they stand; python3 fails on anything that is not JSON.
flatten() {
  python3 -c '
import json, sys
facts = json.load(sys.stdin)
print("release=" + facts["release"])
for key in ("major", "minor", "revision"):
    print(key + "=" + str(facts["version"][key]))
for key, value in facts["values"].items():
    assert type(value) is int and 0 <= value <= 4294967295, key
    print(key + "=" + str(value))
'
}
field() { sed -n "s/^$1=//p" "$2"; }

"$2" --facts >"$work/host.json" 2>"$work/host.err"
expect "the host's status" "$?" 0
expect "the host's stderr" "$(cat "$work/host.err")" ""
flatten <"$work/host.json" >"$work/host.txt"
expect "parsed" "$?" 0
expect "keys" "$(wc -l <"$work/host.txt" | tr -d ' ')" 30

release=$(cat /proc/sys/kernel/osrelease)
expect "release" "$(field release "$work/host.txt")" "$release"
expect "version" "$(field major "$work/host.txt").$(field minor "$work/host.txt").$(field revision "$work/host.txt")" \
  "$(printf '%s\n' "$release" | sed -n 's/^\([0-9]*\)\.\([0-9]*\)\.*\([0-9]*\).*/\1.\2.\3/p' | sed 's/\.$/.0/')"
expect "QSV_PAGE_SIZE" "$(field QSV_PAGE_SIZE "$work/host.txt")" "$(getconf PAGESIZE)"
expect "QSV_NUMPROCESSORS" "$(field QSV_NUMPROCESSORS "$work/host.txt")" "$(getconf _NPROCESSORS_ONLN)"

# The double replays a report that the real sysver wrote: every value as
# the report has it, under the name of its line's slot.
"$1" 1 0 v 2>"$work/report" >/dev/null
SYSVER_SCRIPT="@$work/report" "$3" --facts >"$work/double.json"
expect "the double's status" "$?" 0
flatten <"$work/double.json" | sed -n 's/^QSV_[A-Z_]*=//p' >"$work/double.values"
awk 'NR > 1 { v = substr($0, 1, 13); gsub(/ /, "", v); print v }' "$work/report" >"$work/report.values"
expect "replayed values" "$(tr "\n" " " <"$work/double.values")" "$(tr "\n" " " <"$work/report.values")"

finish
