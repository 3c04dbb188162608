#!/bin/sh
# The Windows zip from a built tree: what it holds, and that the sysver.exe
# unpacked from it runs under Wine.
# Usage: package.sh BUILD_DIR WINE64   (WINEPREFIX set)
set -u
. "$(dirname "$0")/../lib.sh"
build=$1
wine=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G ZIP -B "$scratch/package" >/dev/null) || fail "cpack"
zip=$(ls "$scratch"/package/sysver-*-win64.zip 2>/dev/null | head -n 1)
if [ -z "$zip" ]; then
  fail "no zip"
  finish
  exit
fi
echo "package: $(basename "$zip")"
mkdir "$scratch/unpacked"
(cd "$scratch/unpacked" && cmake -E tar xf "$zip") || fail "unpacking"
expect "zip contents" "$(cd "$scratch/unpacked" && find . -type f | sort | tr '\n' ' ')" \
  "./$(basename "$zip" .zip)/LICENSE ./$(basename "$zip" .zip)/README.md ./$(basename "$zip" .zip)/double/sysver-double.1 ./$(basename "$zip" .zip)/double/sysver.exe ./$(basename "$zip" .zip)/sysver.exe "
folder=$scratch/unpacked/$(basename "$zip" .zip)
exe=$folder/sysver.exe
expect "the unpacked sysver.exe's report lines" "$("$wine" "$exe" 1 0 v 2>&1 >/dev/null | tr -d '\r' | awk 'END { print NR }')" 27

# A report that sysver.exe wrote under Wine, CR LF and all, played back by the
# unpacked double: the same bytes and the same status.
"$wine" "$exe" 1 0 v 2>"$scratch/recorded" >/dev/null
recorded=$?
SYSVER_SCRIPT="@$(winepath -w "$scratch/recorded" 2>/dev/null)" "$wine" "$folder/double/sysver.exe" 1 0 v \
  2>"$scratch/played" >/dev/null
expect "the unpacked double plays back a real report, status" "$?" "$recorded"
if cmp -s "$scratch/recorded" "$scratch/played"; then ok "the same bytes, CR LF"; else fail "other bytes"; fi

# The cmd example against the unpacked double.
sh "$(dirname "$0")/examples.sh" "$(cd "$(dirname "$0")/../.." && pwd)" "$wine" "$folder/double/sysver.exe" >"$scratch/examples"
examples=$?
sed 's/^/  /' "$scratch/examples"
expect "the cmd example against the unpacked double" "$examples" 0

finish
