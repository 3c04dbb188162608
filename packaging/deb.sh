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
#   architecture, in a dpkg database of its own there
#   (packaging/libc6-database.sh). The build names one (BUILD_DIR/libc6-ARCH)
#   for every other architecture than the machine's.
set -eu
. "$(dirname "$0")/artifact.sh"
version=$(setting version)
arch=$(setting architecture)
maintainer=$(setting maintainer)
libc6=${3:-$(setting libc6_folder)}
name=sysver_${version}_$arch.deb

die() {
  echo "packaging/deb.sh: $*" >&2
  exit 1
}
command -v dpkg-shlibdeps >/dev/null ||
  die "the package's dependency needs dpkg-shlibdeps (dpkg-dev): run tools/install-deps package"

work_folder "$name"
# Staged where dpkg-shlibdeps expects a package of a source tree: debian/NAME.
root=$work/debian/sysver

# Stage: the programs stripped, as Debian ships them; the manual pages
# compressed as Debian installs them (gzip -9n: no name or time inside);
# modes that do not follow the umask, and every time the build's.
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
find "$root/usr/share/man" -type f -name '*.[1-9]' -exec gzip -9 -n {} +
# Debian's own documents in place of the licence: the copyright file, which
# holds it, and the changelog, compressed as Debian installs it.
doc=$root/usr/share/doc/sysver
rm "$doc/LICENSE"
cp "$(dirname "$0")/copyright" "$doc/copyright"
gzip -9 -n -c "$(dirname "$0")/changelog" >"$doc/changelog.gz"
chmod -R u=rwX,go=rX "$root"
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The dependency, from the programs' libraries: the machine's dpkg database,
# or Debian's libc6 for the target in a database of its own
# (packaging/libc6-database.sh, made once per folder), with its libraries
# where the target's loader looks. A library of no known package fails the
# package rather than leave it out.
set --
if [ -n "$libc6" ]; then
  [ -f "$libc6/admin/status" ] || sh "$(dirname "$0")/libc6-database.sh" "$arch" "$libc6" || exit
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
 It also holds the doubles of both for testing scripts, off PATH in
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
deliver "$name"
