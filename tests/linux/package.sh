#!/bin/sh
# The Debian package and the installed tree, from a built tree: what they
# hold, that the packaged binary runs, and lintian where it is installed.
# Usage: package.sh BUILD_DIR ARCHITECTURE [EMULATOR...]
set -u
. "$(dirname "$0")/../lib.sh"
build=$1
arch=$2
shift 2
emulated="$*"
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null || fail "cmake --install"
# Each program on PATH, its double off it, their manual pages, and the
# licence where any system looks for it.
expect "installed tree" "$(cd "$scratch/prefix" && find . -type f | LC_ALL=C sort | tr '\n' ' ')" \
  "$(layout "$build" ./bin/NAME ./lib/sysver/double/NAME ./share/man/man1/NAME.1 -- ./share/doc/sysver/LICENSE \
    ./lib/sysver/sysver.fact ./share/man/man1/sysver-double.1)"

mkdir "$scratch/package"
sh "$source/packaging/deb.sh" "$build" "$scratch/package" || fail "packaging/deb.sh"
deb=$(find "$scratch/package" -name "sysver_*.deb" | head -n 1)
if [ -z "$deb" ]; then
  fail "no package"
  finish
  exit
fi
echo "package: $(basename "$deb")"
sums_pass "$scratch/package" "$(basename "$deb")"
expect "Package field" "$(dpkg-deb -f "$deb" Package)" sysver
expect "Section field" "$(dpkg-deb -f "$deb" Section)" utils
expect "Architecture field" "$(dpkg-deb -f "$deb" Architecture)" "$arch"
# The Description names the programs of the build's list, and no other:
# its words "sysver" and "sysver-..." that do not follow a "/".
expect "the programs the Description names" \
  "$(dpkg-deb -f "$deb" Description | grep -o -E '(^|[^/[:alnum:]-])sysver(-[[:alnum:]]+)*' | sed 's/^[^s]//' |
    LC_ALL=C sort -u | tr '\n' ' ')" "$(layout "$build" NAME)"
depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
  libc6\ \(*) ok "Depends: $depends" ;;
  *) fail "Depends: '$depends'" ;;
esac
# Installed-Size as dpkg's own dpkg-gencontrol counts it over the unpacked
# contents, in a source tree of the test's own: not the space they took on
# the build's disk.
mkdir -p "$scratch/contents" "$scratch/source/debian"
dpkg-deb -x "$deb" "$scratch/contents"
printf 'Source: sysver\nMaintainer: %s\n\nPackage: sysver\nArchitecture: any\nDescription: %s\n %s\n' \
  "$(dpkg-deb -f "$deb" Maintainer)" sysver sysver >"$scratch/source/debian/control"
cp "$source/packaging/changelog" "$scratch/source/debian/changelog"
expect "Installed-Size field, as dpkg-gencontrol counts it" "$(dpkg-deb -f "$deb" Installed-Size)" \
  "$(cd "$scratch/source" && dpkg-gencontrol -psysver -P"$scratch/contents" -O 2>/dev/null | sed -n 's/^Installed-Size: //p')"
# The same under /usr, with Debian's copyright file and changelog in place
# of the licence, and the manual pages compressed.
expect "package contents" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | LC_ALL=C sort | tr '\n' ' ')" \
  "$(layout "$build" ./usr/bin/NAME ./usr/lib/sysver/double/NAME ./usr/share/man/man1/NAME.1.gz -- \
    ./usr/lib/sysver/sysver.fact ./usr/share/doc/sysver/changelog.gz ./usr/share/doc/sysver/copyright \
    ./usr/share/man/man1/sysver-double.1.gz)"

# A cross build's dependency comes from Debian's libc6 for the target, in a
# dpkg database of the package's own (packaging/libc6-database.sh): the
# newest version that the archive can download, or, where none does, the
# same release's glibc as its cross toolchain holds it. Each way gives the
# package's Depends: the database made again; an apt that knows no libc6
# for the target, which takes the cross toolchain's; and an archive whose
# newest libc6 for the target, of the machine's own version, cannot be
# downloaded yet, which takes the older version it holds. A database
# without symbols or shlibs gives no package at all.
# lagging_archive: an archive of the test's own, in $scratch/lagging with
# its apt.conf, as the security archive stands on a day when it lists a
# libc6 update that is built for the machine's architecture but not yet for
# the target's: its index lists libc6:ARCH at the machine's libc6 version
# ($newest), whose file is missing, and at an older one ($older), which is
# the libc6 of the database made first, with its version lowered.
lagging_archive() {
  lagging=$scratch/lagging
  newest=$(dpkg-query -W -f='${Version}' "libc6:$machine")
  older=$newest~older
  mkdir -p "$lagging/repo" "$lagging/lists/partial" "$lagging/cache/archives/partial" "$lagging/parts" \
    "$lagging/unpacked/DEBIAN"
  cp -R "$scratch/libc6/root/." "$lagging/unpacked/"
  for file in control shlibs symbols; do
    [ ! -f "$scratch/libc6/control/$file" ] || cp "$scratch/libc6/control/$file" "$lagging/unpacked/DEBIAN/"
  done
  sed -i "s/^Version: .*/Version: $older/" "$lagging/unpacked/DEBIAN/control"
  dpkg-deb -Znone -b "$lagging/unpacked" "$lagging/repo/libc6_${older}_$arch.deb" >/dev/null 2>&1 ||
    fail "the lagging archive's libc6:$arch"
  (cd "$lagging/repo" && dpkg-scanpackages --arch "$arch" . 2>/dev/null) >"$lagging/older"
  {
    sed -e "s/^Version: .*/Version: $newest/" -e "s,^Filename: .*,Filename: ./libc6_${newest}_$arch.deb," "$lagging/older"
    cat "$lagging/older"
  } >"$lagging/repo/Packages"
  echo "deb [trusted=yes] file:$lagging/repo ./" >"$lagging/sources.list"
  cat >"$lagging/apt.conf" <<EOF
Dir::Etc::SourceList "$lagging/sources.list";
Dir::Etc::SourceParts "$lagging/parts";
Dir::State::Lists "$lagging/lists";
Dir::Cache "$lagging/cache";
APT::Architectures { "$machine"; "$arch"; };
APT::Sandbox::User "root";
EOF
  APT_CONFIG=$lagging/apt.conf apt-get update -qq || fail "apt-get update of the lagging archive"
}
# Usage: private_libc6 WHAT FOLDER WANTED_STATUS [ENVIRONMENT...]
private_libc6() {
  what=$1
  folder=$2
  wanted=$3
  shift 3
  rm -rf "$scratch/private"
  mkdir "$scratch/private"
  env "$@" sh "$source/packaging/deb.sh" "$build" "$scratch/private" "$folder" >"$scratch/private.log" 2>&1
  status=$?
  made=$(ls "$scratch"/private/sysver_*.deb 2>/dev/null)
  if [ "$wanted" = 0 ]; then
    expect "$what: deb.sh's status" "$status" 0
    expect "$what: Depends" "$([ -z "$made" ] || dpkg-deb -f "$made" Depends)" "$depends"
  else
    if [ "$status" != 0 ] && [ -z "$made" ]; then
      ok "$what: deb.sh fails ($status), no package"
    else
      fail "$what: deb.sh says $status, made '$made'"
    fi
  fi
  sed 's/^/    /' "$scratch/private.log"
}
# database_version FOLDER: the version of the libc6 in that database.
database_version() { sed -n 's/^Version: //p' "$1/admin/status" 2>/dev/null; }
machine=$(dpkg --print-architecture)
if [ "$arch" != "$machine" ]; then
  private_libc6 "libc6:$arch, made again" "$scratch/libc6" 0
  # An apt of its own that knows no package at all.
  mkdir -p "$scratch/apt/lists/partial" "$scratch/apt/cache/archives/partial"
  printf 'Dir::State::Lists "%s";\nDir::Cache "%s";\n' "$scratch/apt/lists" "$scratch/apt/cache" >"$scratch/apt.conf"
  private_libc6 "libc6:$arch from the cross toolchain, apt giving none" "$scratch/cross-libc6" 0 \
    APT_CONFIG="$scratch/apt.conf"
  expect "libc6:$arch from the cross toolchain: the version in the database" \
    "$(database_version "$scratch/cross-libc6")" "$(dpkg-query -W -f='${Version}' "libc6-$arch-cross")"
  lagging_archive
  private_libc6 "libc6:$arch older than the machine's, the newer not built yet" "$scratch/older-libc6" 0 \
    APT_CONFIG="$scratch/lagging/apt.conf"
  expect "libc6:$arch older than the machine's: the version in the database" \
    "$(database_version "$scratch/older-libc6")" "$older"
  expect "libc6:$arch older than the machine's: what is said of the newer" \
    "$(grep -c "^packaging/libc6-database.sh: libc6:$arch $newest cannot be downloaded$" "$scratch/private.log")" 1
  rm -f "$scratch/libc6/admin/info/libc6:$arch.symbols" "$scratch/libc6/admin/info/libc6:$arch.shlibs"
  private_libc6 "libc6:$arch without symbols or shlibs" "$scratch/libc6" 1
fi

dpkg-deb -x "$deb" "$scratch/root"
expect "the packaged binary's report lines" \
  "$("$@" "$scratch/root/usr/bin/sysver" 1 0 v 2>&1 >/dev/null | awk 'END { print NR }')" 27
"$@" "$scratch/root/usr/bin/sysver" 1 0 >/dev/null 2>&1
status=$?
if [ "$status" != 0 ] && [ "$status" != 255 ]; then ok "the packaged binary is above 1.0: $status"; else fail "the packaged binary says $status for 1.0"; fi
"$@" "$scratch/root/usr/bin/sysver-test" -gt 1.0
expect "the packaged sysver-test -gt 1.0" "$?" 0
"$@" "$scratch/root/usr/bin/sysver-test" -lt 1.0
expect "the packaged sysver-test -lt 1.0" "$?" 1

# The double as an artifact holds it: the bats example against it, and a
# report of the real binary played back through it byte for byte, with the
# same status. Usage: check_double WHERE FOLDER
check_double() {
  if [ "$#" -gt 0 ] && [ -n "$emulated" ]; then
    skip "$1: the double under an emulator"
    return
  fi
  "$build/sysver" 1 0 v 2>"$scratch/recorded"
  recorded=$?
  SYSVER_SCRIPT="@$scratch/recorded" "$2/sysver" 1 0 v 2>"$scratch/played"
  expect "$1: the double plays back a real report, status" "$?" "$recorded"
  if cmp -s "$scratch/recorded" "$scratch/played"; then ok "$1: the same bytes"; else fail "$1: other bytes"; fi
  # Slots 11 to 13, the report's lines 12 to 14: the running version, which
  # the real sysver-test and the double's agree is the one recorded.
  version=$(awk 'NR >= 12 && NR <= 14 { sub(/=.*/, ""); gsub(/ /, ""); v = v (v == "" ? "" : ".") $0 } END { print v }' "$scratch/recorded")
  "$build/sysver-test" -eq "$version"
  expect "$1: sysver-test -eq $version, the recorded version" "$?" 0
  SYSVER_SCRIPT="@$scratch/recorded" "$2/sysver-test" -eq "$version"
  expect "$1: the double of sysver-test plays the same version" "$?" 0
  if command -v bats >/dev/null; then
    if PATH="$2:$PATH" bats "$source/examples/check-version.bats" >"$scratch/bats" 2>&1 &&
      ! grep -q '^ok.*# skip' "$scratch/bats"; then
      ok "$1: the bats example, $(grep -c '^ok' "$scratch/bats") cases"
    else
      fail "$1: the bats example"
      cat "$scratch/bats"
    fi
  else
    not_here "$1: the bats example" "bats is not installed (tools/install-deps ci)"
  fi
}
check_double "the installed tree" "$scratch/prefix/lib/sysver/double"
check_double "the package" "$scratch/root/usr/lib/sysver/double"

if command -v lintian >/dev/null; then
  if lintian --fail-on error,warning "$deb"; then ok "lintian: no error or warning"; else fail "lintian"; fi
else
  skip "lintian is not installed"
fi

finish
