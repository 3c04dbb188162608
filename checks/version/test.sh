#!/bin/sh
# The version stands in VERSION alone, which the build reads; every copy of
# it in the tree's texts (the artifacts' names in the documents, the manual
# pages' headers, the changelog's newest entry, the Windows zip's text) must
# be the same: a copy that disagrees is named with its file and line.
# Usage: test.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib.sh"
cd "$1" || exit 2
version=$(cat VERSION)
case $version in
  [0-9]*.[0-9]*.[0-9]*) ok "VERSION: $version" ;;
  *) fail "VERSION is not MAJOR.MINOR.PATCH: '$version'" ;;
esac

# Every copy, as FILE:LINE:VERSION: sysver_V_ARCH.deb, sysver-V.tar.gz,
# sysver-V-linux-ARCH.tar.gz and sysver-V-winN.zip; "sysver V" in a manual
# page's .TH line; the changelog's first line, "sysver (V)".
copies=$(
  find README.md docs man examples packaging -type f | LC_ALL=C sort | while read -r file; do
    grep -n -o -E 'sysver[_-][0-9]+\.[0-9]+\.[0-9]+[_.-]' "$file" | sed -E "s|^([0-9]+):sysver[_-]([0-9.]+).$|$file:\\1:\\2|"
    grep -n -E '^\.TH ' "$file" | sed -n -E "s|^([0-9]+):.*\"sysver ([^\"]*)\".*|$file:\\1:\\2|p"
  done
  sed -n -E '1s|^sysver \(([^)]*)\).*|debian/changelog:1:\1|p' debian/changelog
)
[ -n "$copies" ] || fail "no copy of the version found: the patterns no longer match the texts"
disagree=$(printf '%s\n' "$copies" | awk -F: -v version="$version" '$3 != version')
if [ -z "$disagree" ]; then
  ok "$(printf '%s\n' "$copies" | wc -l) copies, each $version"
else
  fail "copies of the version other than VERSION's $version:"
  printf '%s\n' "$disagree" | sed 's/^/    /'
fi
finish
