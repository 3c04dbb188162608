#!/bin/sh
# The Debian package, sysver_VERSION_ARCH.deb, as dpkg-buildpackage makes it
# from debian/ in a scratch copy of the tree this script belongs to, without
# the suite (the package's build is the programs and doubles alone: CI runs
# the suites in their own jobs); then moved into OUT_DIR and the folder's
# artifacts summed into SHA256SUMS.
#
# Usage: packaging/deb.sh [--arch ARCH] OUT_DIR
#   In a git checkout the copy is the commit checked out (git archive of
#   HEAD), and a tree with changes not committed is refused; in a source
#   release without git, it is the tree as it stands, its build folders left
#   out. ARCH, Debian's name of another architecture than the machine's, is
#   a cross build (dpkg-buildpackage -a ARCH), which needs Debian's
#   g++-TRIPLET and the architecture's libc6-dev:ARCH, as dpkg-checkbuilddeps
#   -a ARCH says. The package's time is debian/changelog's newest entry's,
#   whatever SOURCE_DATE_EPOCH the caller has, so that every build of a
#   version gives the same bytes.
set -eu
arch=""
if [ "${1:-}" = --arch ]; then
  arch=$2
  shift 2
fi
if [ "$#" != 1 ]; then
  echo "usage: packaging/deb.sh [--arch ARCH] OUT_DIR" >&2
  exit 2
fi
. "$(dirname "$0")/artifact.sh"
tree=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/sysver"
if [ -e "$tree/.git" ]; then
  committed "$tree" packaging/deb.sh "the package"
  git -C "$tree" archive HEAD | tar -x -C "$work/sysver"
else
  (cd "$tree" && tar -c --exclude='./build*' --exclude='./obj-*' .) | tar -x -C "$work/sysver"
fi

version=$(cd "$work/sysver" && dpkg-parsechangelog -S Version)
name=sysver_${version}_$(dpkg-architecture ${arch:+-a"$arch"} -qDEB_HOST_ARCH 2>/dev/null).deb
unset SOURCE_DATE_EPOCH
if ! (cd "$work/sysver" && DEB_BUILD_OPTIONS="nocheck noautodbgsym${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" \
  dpkg-buildpackage -b -uc -us -Pnocheck ${arch:+-a"$arch"}) >"$work/log" 2>&1; then
  cat "$work/log" >&2
  echo "packaging/deb.sh: dpkg-buildpackage failed" >&2
  exit 1
fi
deliver "$name"
