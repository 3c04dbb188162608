#!/bin/sh
# The installed tree of a built tree, and the Debian package of the same
# sources for its architecture: what they hold, that the packaged binary and
# doubles run, and lintian --pedantic where it is installed.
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

# The package as packaging/deb.sh makes it with dpkg-buildpackage, from a
# copy of the working tree without git, as a source release is: the tree as
# it stands, changes not yet committed included. A cross build needs the
# target's libc6-dev from the release's own archive, at the version of the
# machine's libc6, which a machine with newer updates than the target's
# cannot install: apt says why.
mkdir "$scratch/package"
tree=$source
if [ -e "$source/.git" ]; then
  tree=$scratch/tree
  mkdir "$tree"
  (cd "$source" && git ls-files -z -co --exclude-standard | xargs -0 tar -c --no-recursion) | tar -x -C "$tree" ||
    fail "the copy of the tree"
fi
# What dpkg-buildpackage checks, and the target's libc6-dev, which it does
# not: Debian's builders add it to a cross build's build-essential.
unmet=$(cd "$tree" && dpkg-checkbuilddeps -a "$arch" -Pnocheck 2>&1)
if [ "$(dpkg-query -W -f='${db:Status-Status}' "libc6-dev:$arch" 2>/dev/null)" != installed ]; then
  unmet="${unmet:+$unmet; }libc6-dev:$arch is not installed (tools/install-deps ci)$(apt-get install -s "libc6-dev:$arch" 2>&1 |
    sed -n "s/^ \(libc6-dev:$arch : .*\)/; apt: \1/p")"
fi
# On a release that does not publish the architecture's package (the
# first of its releases in targets.txt does), even CI may lack it: the
# mirror that builds the release need not hold that libc6 there.
# shellcheck source=/dev/null # the machine's own
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ -n "$unmet" ] && [ -n "${SYSVER_TARGET_PUBLISHER:-}" ] && [ "$release" != "$SYSVER_TARGET_PUBLISHER" ]; then
  skip "the $arch package: $unmet; Debian $release does not publish it, $SYSVER_TARGET_PUBLISHER does"
  nothing_ran
fi
[ -z "$unmet" ] || cannot_run "the $arch package" "$unmet"
sh "$tree/packaging/deb.sh" --arch "$arch" "$scratch/package" || fail "packaging/deb.sh"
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
# The same under /usr, with Debian's copyright file and changelog in place
# of the licence, and the manual pages compressed.
expect "package contents" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | LC_ALL=C sort | tr '\n' ' ')" \
  "$(layout "$build" ./usr/bin/NAME ./usr/lib/sysver/double/NAME ./usr/share/man/man1/NAME.1.gz -- \
    ./usr/lib/sysver/sysver.fact ./usr/share/doc/sysver/changelog.gz ./usr/share/doc/sysver/copyright \
    ./usr/share/man/man1/sysver-double.1.gz)"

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
  if lintian --pedantic --fail-on error,warning,info,pedantic "$deb"; then
    ok "lintian --pedantic: nothing"
  else
    fail "lintian --pedantic"
  fi
else
  skip "lintian is not installed"
fi

finish
