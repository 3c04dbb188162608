#!/bin/sh
# The Windows zip from a built tree: what it holds, and that the sysver.exe
# unpacked from it runs under Wine.
# Usage: package.sh BUILD_DIR WINE_LOADER ZIP   (WINEPREFIX set; ZIP is the
# name the zip must have)
set -u
. "$(dirname "$0")/../lib.sh"
build=$1
wine=$2
name=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/package"
sh "$(dirname "$0")/../../packaging/zip.sh" "$build" "$scratch/package" || fail "packaging/zip.sh"
zip=$scratch/package/$name
if [ ! -f "$zip" ]; then
  fail "no $name, but: $(cd "$scratch/package" && echo *)"
  finish
  exit
fi
echo "package: $name"
sums_pass "$scratch/package" "$(basename "$zip")"
# zipinfo's fifth column: the second letter is "x" for an entry with extra
# fields (owner, times), "-" without.
# Each program and its double, the programs' manual pages, the double's,
# the batch example, the text for Windows users and the licence.
top=$(basename "$zip" .zip)
contents=$(layout "$build" "$top/NAME.exe" "$top/double/NAME.exe" "$top/NAME.1" -- "$top/LICENSE" "$top/README.txt" \
  "$top/check-version.cmd" "$top/double/sysver-double.1")
if ! command -v zipinfo >/dev/null; then
  not_here "the zip's entries" "zipinfo is not installed (unzip)"
else
  expect "zip entries in name order, without owner or extra times" \
    "$(zipinfo "$zip" | awk 'NR > 2 && $1 ~ /^[-d][-r]/ { print $1, substr($5, 2, 1), $NF }' | tr '\n' ' ')" \
    "$(for file in $contents; do
      case $file in *.exe) echo "-rwxr-xr-x - $file" ;; *) echo "-rw-r--r-- - $file" ;; esac
    done | tr '\n' ' ')"
fi
mkdir "$scratch/unpacked"
(cd "$scratch/unpacked" && cmake -E tar xf "$zip") || fail "unpacking"
folder=$scratch/unpacked/$top
expect "zip contents" "$(cd "$scratch/unpacked" && find . -type f | LC_ALL=C sort | sed 's,^\./,,' | tr '\n' ' ')" "$contents"
# Each program's PE header carries the build's time, not the time it was
# stripped at: the bytes at the header's offset (at 0x3c) plus 8.
epoch=${SOURCE_DATE_EPOCH:-$(sed -n 's/^source_date_epoch=//p' "$build/packaging.conf")}
for exe in $(layout "$build" NAME.exe double/NAME.exe); do
  header=$(od --endian=little -An -t u4 -j 60 -N 4 "$folder/$exe" | tr -d ' ')
  expect "$exe: the PE header's time stamp" \
    "$(od --endian=little -An -t u4 -j "$((header + 8))" -N 4 "$folder/$exe" | tr -d ' ')" "$epoch"
done
# The text for Windows users, as Notepad shows it: every line ends in CR LF.
readme=$folder/README.txt
expect "README.txt's lines that do not end in CR LF" "$(grep -c -v "$(printf '\r')\$" "$readme")" 0
expect "README.txt's last byte" "$(tail -c 1 "$readme" | od -An -tx1 | tr -d ' ')" 0a
# Its list of the folder's files, the first word of each line after "What
# is in this folder", is what the zip holds: every program of the build's
# list, and no other.
tr -d '\r' <"$readme" | awk -v top="$top" '/^What is in this folder$/ { getline; getline; inside = 1; next }
  inside && /^$/ { exit } inside { gsub(/\\/, "/", $1); print top "/" $1 }' | LC_ALL=C sort >"$scratch/listed"
for file in $contents; do echo "$file"; done >"$scratch/held"
expect "what README.txt lists and the zip does not hold (-), or holds and README.txt does not list (+)" \
  "$(LC_ALL=C comm -3 "$scratch/listed" "$scratch/held" | sed 's/^\t/+/; s/^[^+]/-&/' | tr '\n' ' ')" ""
exe=$folder/sysver.exe
expect "the unpacked sysver.exe's report lines" "$("$wine" "$exe" 1 0 v 2>&1 >/dev/null | tr -d '\r' | awk 'END { print NR }')" 27

# A report that sysver.exe wrote under Wine, CR LF and all, played back by the
# unpacked double: the same bytes and the same status.
"$wine" "$exe" 1 0 v 2>"$scratch/recorded" >/dev/null
recorded=$?
SYSVER_SCRIPT="@$(windows_path "$wine" "$scratch/recorded")" "$wine" "$folder/double/sysver.exe" 1 0 v \
  2>"$scratch/played" >/dev/null
expect "the unpacked double plays back a real report, status" "$?" "$recorded"
if cmp -s "$scratch/recorded" "$scratch/played"; then ok "the same bytes, CR LF"; else fail "other bytes"; fi
# Slots 11 to 13, the report's lines 12 to 14: the unpacked sysver-test.exe
# and its double agree that the running version is the recorded one.
version=$(tr -d '\r' <"$scratch/recorded" | awk 'NR >= 12 && NR <= 14 { sub(/=.*/, ""); gsub(/ /, ""); v = v (v == "" ? "" : ".") $0 } END { print v }')
"$wine" "$folder/sysver-test.exe" -eq "$version"
expect "the unpacked sysver-test.exe -eq $version, the recorded version" "$?" 0
SYSVER_SCRIPT="@$(windows_path "$wine" "$scratch/recorded")" "$wine" "$folder/double/sysver-test.exe" -eq "$version"
expect "the unpacked double of sysver-test plays the same version" "$?" 0

# The cmd example against the unpacked double.
sh "$(dirname "$0")/examples.sh" "$(cd "$(dirname "$0")/../.." && pwd)" "$wine" "$folder/double/sysver.exe" \
  "$folder/double/sysver-test.exe" >"$scratch/examples"
examples=$?
sed 's/^/  /' "$scratch/examples"
expect "the cmd example against the unpacked double" "$examples" 0

finish
