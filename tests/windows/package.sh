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
  "./$(basename "$zip" .zip)/LICENSE ./$(basename "$zip" .zip)/README.md ./$(basename "$zip" .zip)/sysver.exe "
exe=$scratch/unpacked/$(basename "$zip" .zip)/sysver.exe
expect "the unpacked sysver.exe's report lines" "$("$wine" "$exe" 1 0 v 2>&1 >/dev/null | tr -d '\r' | awk 'END { print NR }')" 27

finish
