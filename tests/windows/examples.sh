#!/bin/sh
# examples/check-version.cmd under Wine's cmd, against the double as
# sysver.exe: on the Windows PATH, in the current folder (where cmd looks
# first), and nowhere. The whole-version gate on both sides of 6.2 (its
# default), 6.1 and 10.0, and the outcomes that no 8-bit status could keep apart. Then the batch
# snippets of the documents, each for the cases it carries
# (checks/snippets/test.sh says how), against both doubles on the Windows PATH.
# Usage: examples.sh SOURCE_DIR WINE64 SYSVER_DOUBLE_EXE SYSVER_TEST_DOUBLE_EXE   (WINEPREFIX set)
set -u
. "$(dirname "$0")/../lib.sh"
wine=$2
script=$(windows_path "$wine" "$1/examples/check-version.cmd")
bin=$(mktemp -d)
here=$(mktemp -d)
empty=$(mktemp -d)
snippets=$(mktemp -d)
trap 'rm -rf "$bin" "$here" "$empty" "$snippets"' EXIT
cp "$3" "$bin/sysver.exe"
cp "$4" "$bin/sysver-test.exe"
cp "$3" "$here/sysver.exe"

# check SCRIPT ARGS EXPECTED_OUTPUT EXPECTED_STATUS, with sysver.exe on PATH
check() {
  # shellcheck disable=SC2086
  out=$(cd "$empty" && SYSVER_SCRIPT=$1 WINEPATH=$(windows_path "$wine" "$bin") "$wine" cmd /c "$script" $2 2>/dev/null)
  status=$?
  expect "check-version.cmd on '$1' ($2)" "$(printf '%s' "$out" | tr -d '\r'), status $status" "$3, status $4"
}

check "6.1.7601" "" "not above 6.2" 0
check "6.2" "" "not above 6.2" 0
check "6.3.9600" "" "above 6.2 (version code 603)" 0
check "10.0.19045" "" "above 6.2 (version code 1000)" 0
check "5.2" "" "not above 6.2" 0
check "6.2.9200" "6 1" "above 6.1 (version code 602)" 0
check "6.1.7601" "6 1" "not above 6.1" 0
check "6.3" "10 0" "not above 10.0" 0
check "10.0.22631" "10 0" "not above 10.0" 0
check "10.1" "10 0" "above 10.0 (version code 1001)" 0
check "11.0" "10 5" "above 10.5 (version code 1100)" 0
check "25.60" "25 59" "above 25.59 (version code 2560)" 0
check "28.15" "28 14" "above 28.14 (version code 2815)" 0
check "rc=5" "" "sysver could not read the system values" 2
check "6.0" "1 0" "check-version: MAJOR must be a number from 2 up" 2

# sysver.exe in the current folder and not on PATH: cmd runs it, so must the example.
out=$(cd "$here" && SYSVER_SCRIPT=10.0 "$wine" cmd /c "$script" 2>/dev/null)
status=$?
expect "check-version.cmd with sysver.exe in the current folder" "$(printf '%s' "$out" | tr -d '\r'), status $status" \
  "above 6.2 (version code 1000), status 0"

out=$(cd "$empty" && "$wine" cmd /c "$script" 2>/dev/null)
status=$?
expect "check-version.cmd without sysver" "$(printf '%s' "$out" | tr -d '\r'), status $status" "sysver is not installed, status 2"

# The batch snippets: each run from an empty folder as a batch file in CR LF,
# with the doubles on the Windows PATH, or for "none" without them.
sh "$(dirname "$0")/../../checks/snippets/extract.sh" "$1" "$snippets" >/dev/null
for kind in "$snippets"/*.kind; do
  [ "$(cat "$kind")" = bat ] || continue
  n=$(basename "$kind" .kind)
  where=$(cat "$snippets/$n.where")
  sed 's/$/\r/' "$snippets/$n.text" >"$snippets/snippet.cmd"
  batch=$(windows_path "$wine" "$snippets/snippet.cmd")
  while IFS='|' read -r release status stdout stderr; do
    release=$(trim "$release")
    # Not even an empty WINEPATH for "none": Wine's cmd would search the empty entry.
    if [ "$release" = none ]; then
      (cd "$empty" && env -u WINEPATH "$wine" cmd /c "$batch" </dev/null >"$snippets/out" 2>"$snippets/err")
    else
      (cd "$empty" && SYSVER_SCRIPT=$release WINEPATH=$(windows_path "$wine" "$bin") "$wine" cmd /c "$batch" \
        </dev/null >"$snippets/out" 2>"$snippets/err")
    fi
    got=$?
    for stream in out err; do
      tr -d '\r' <"$snippets/$stream" >"$snippets/got.$stream"
    done
    printf '%b' "$(trim "$stdout")" >"$snippets/want.out"
    printf '%b' "$(trim "$stderr")" >"$snippets/want.err"
    expect "$where on $release" "status $got, stdout '$(shown "$snippets/got.out")', stderr '$(shown "$snippets/got.err")'" \
      "status $(trim "$status"), stdout '$(shown "$snippets/want.out")', stderr '$(shown "$snippets/want.err")'"
  done <"$snippets/$n.cases"
done

finish
