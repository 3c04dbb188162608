#!/bin/sh
# The Debian package of a built tree, sysver_VERSION_ARCH.deb, in one pass:
# stage what `cmake --install` puts under /usr, compress the manual pages,
# compute the dependency with dpkg-shlibdeps, count the size as dpkg does,
# write the control files, build with dpkg-deb, and sum the folder's
# artifacts into SHA256SUMS.
#
# Usage: packaging/deb.sh BUILD_DIR OUT_DIR [LIBC6_FOLDER]
#   The version, architecture, maintainer and time come from the build's
#   BUILD_DIR/packaging.conf; SOURCE_DATE_EPOCH, when set, is the time.
#   LIBC6_FOLDER: compute the dependency from Debian's libc6 for the
#   architecture, downloaded by apt and unpacked there in a dpkg database of
#   its own. The build names one (BUILD_DIR/libc6-ARCH) for every other
#   architecture than the machine's: a multiarch libc6 would have to be of
#   the machine's own version, which the archive may not have built for the
#   architecture yet.
set -eu
build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
setting() { sed -n "s/^$1=//p" "$build/packaging.conf"; }
version=$(setting version)
arch=$(setting architecture)
maintainer=$(setting maintainer)
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(setting source_date_epoch)}
export SOURCE_DATE_EPOCH
libc6=${3:-$(setting libc6_folder)}
name=sysver_${version}_$arch.deb

die() {
  echo "packaging/deb.sh: $*" >&2
  exit 1
}
command -v dpkg-shlibdeps >/dev/null ||
  die "the package's dependency needs dpkg-shlibdeps (dpkg-dev): run tools/install-deps package"

work=$(mktemp -d "$out/.$name.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Staged where dpkg-shlibdeps expects a package of a source tree: debian/NAME.
root=$work/debian/sysver

# Stage: the programs stripped, as Debian ships them; the manual pages
# compressed as Debian installs them (gzip -9n: no name or time inside);
# modes that do not follow the umask, and every time the build's.
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
find "$root/usr/share/man" -type f -name '*.[1-9]' -exec gzip -9 -n {} +
chmod -R u=rwX,go=rX "$root"
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The libc6 of the archive, as a dpkg database of its own: admin/status
# names the package installed, admin/info holds its file list, shlibs and
# symbols, root/ its files. Made once per folder; admin/status, written
# last, marks it complete. What fails stops the package: without the data
# dpkg-shlibdeps would have no dependency to give.
libc6_database() {
  [ ! -f "$libc6/admin/status" ] || return 0
  why="the $arch package's dependency needs Debian's libc6:$arch, but"
  hint="tools/install-deps ci adds the $arch architecture to apt."
  rm -rf "$libc6"
  mkdir -p "$libc6/download" "$libc6/admin/info" "$libc6/admin/updates"
  # The newest version that the archive can give: an update listed in the
  # security archive's index may not be built for this architecture yet,
  # while the release's own version is. apt checks each against the
  # archive's signed indices.
  versions=$(apt-cache madison "libc6:$arch" | awk -F '|' '{ gsub(/ /, "", $2); print $2 }' | uniq)
  [ -n "$versions" ] || die "$why apt knows no version of it. $hint"
  got=""
  for version in $versions; do
    if (cd "$libc6/download" && apt-get download -qq "libc6:$arch=$version"); then
      got=$version
      break
    fi
    echo "packaging/deb.sh: libc6:$arch $version cannot be downloaded" >&2
  done
  [ -n "$got" ] || die "$why no version of it could be downloaded: $(echo "$versions" | tr "\n" " ")$hint"
  set -- "$libc6"/download/*.deb
  if [ $# != 1 ] || [ ! -f "$1" ]; then die "$why apt-get download left: $*"; fi
  if ! dpkg-deb -x "$1" "$libc6/root" || ! dpkg-deb -e "$1" "$libc6/control"; then die "$why unpacking $1 failed"; fi
  if ! grep -qx 'Package: libc6' "$libc6/control/control" || ! grep -qx "Architecture: $arch" "$libc6/control/control"; then
    die "$1 is not Debian's libc6:$arch"
  fi
  # What dpkg-query --search answers from: every unpacked path. The
  # database's format 1 names a Multi-Arch: same package's files with its
  # architecture.
  find "$libc6/root" -mindepth 1 | LC_ALL=C sort >"$libc6/admin/info/libc6:$arch.list"
  echo 1 >"$libc6/admin/info/format"
  for file in shlibs symbols; do
    [ ! -f "$libc6/control/$file" ] || cp "$libc6/control/$file" "$libc6/admin/info/libc6:$arch.$file"
  done
  [ -f "$libc6/admin/info/libc6:$arch.shlibs" ] || [ -f "$libc6/admin/info/libc6:$arch.symbols" ] ||
    die "$why $1 has neither shlibs nor symbols for dpkg-shlibdeps"
  { sed '/^$/d' "$libc6/control/control" && echo 'Status: install ok installed'; } >"$libc6/admin/status.new"
  mv "$libc6/admin/status.new" "$libc6/admin/status"
}

# The dependency, from the programs' libraries: the machine's dpkg database,
# or the archive's libc6 with its libraries where the target's loader looks.
# A library of no known package fails the package rather than leave it out.
set --
if [ -n "$libc6" ]; then
  libc6_database
  multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
  set -- --admindir="$libc6/admin" -l"$libc6/root/lib/$multiarch" -l"$libc6/root/usr/lib/$multiarch"
fi
# dpkg-shlibdeps reads the source package's debian/control (an empty one)
# and finds the package's root by its DEBIAN folder.
: >"$work/debian/control"
mkdir "$root/DEBIAN"
depends=$(cd "$work" && find debian/sysver/usr/bin debian/sysver/usr/lib -type f -exec dpkg-shlibdeps "$@" -O {} + |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || die "dpkg-shlibdeps gave no dependency"

# Installed-Size as dpkg counts it: a KiB for each folder, each file's size
# rounded up to a KiB; not the space the files take on this file system.
size=$(find "$root" -path "$root/DEBIAN" -prune -o -printf '%y %s\n' |
  awk '{ kib += $1 == "d" ? 1 : int(($2 + 1023) / 1024) } END { print kib }')

cat >"$root/DEBIAN/control" <<EOF
Architecture: $arch
Depends: $depends
Description: tell a script whether the running system is above a version
 sysver MAJOR MINOR [VERBOSE] tells a command script, through its exit
 status alone, whether the running kernel's version is above the required
 one; with a third argument it also lists 26 system values on standard error.
 sysver-test compares the running version as a whole with test(1)'s
 operators, as in "sysver-test -ge 4.14.120", and answers 0, 1 or 2.
 .
 It also holds stand-ins of both for testing scripts, off PATH in
 /usr/lib/sysver/double: they answer with the running version, failure or
 recorded report that SYSVER_SCRIPT names, so that a test can drive every
 branch of a script on any machine.
Maintainer: $maintainer
Package: sysver
Priority: optional
Section: utils
Version: $version
Installed-Size: $size
EOF
(cd "$root" && find usr -type f -exec md5sum {} + | LC_ALL=C sort -k 2) >"$root/DEBIAN/md5sums"
chmod -R u=rwX,go=rX "$root/DEBIAN"
touch -d "@$SOURCE_DATE_EPOCH" "$root/DEBIAN" "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

# dpkg-deb sorts the members, clamps their times to SOURCE_DATE_EPOCH and,
# with --root-owner-group, gives them to root.
dpkg-deb --root-owner-group -Zgzip -z9 --build "$root" "$work/$name" >/dev/null
mv "$work/$name" "$out/$name"
sh "$(dirname "$0")/sha256sums.sh" "$out"
