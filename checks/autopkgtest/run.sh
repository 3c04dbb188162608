#!/bin/sh
# Debian's autopkgtest of the package, debian/tests, on each .deb given, or
# when none is, on this machine's own from the release part that
# SYSVER_RELEASE_PART names (CI's), or else on the one packaging/deb.sh
# makes here: installed on this
# machine (autopkgtest's null runner), which it changes, so it runs as root
# in a root that is thrown away after, as CI's are.
#
# Usage: checks/autopkgtest/run.sh [DEB...]   (as root; exit status 77: skipped)
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)

[ "$(id -u)" = 0 ] || cannot_run "the autopkgtest" "it installs the package on this machine: it needs root"
command -v autopkgtest >/dev/null || cannot_run "the autopkgtest" "autopkgtest is not installed (tools/install-deps ci)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
part_deb=${SYSVER_RELEASE_PART:+$SYSVER_RELEASE_PART/sysver_$(cat "$src/VERSION")_$(dpkg --print-architecture).deb}
if [ "$#" = 0 ] && [ -f "$part_deb" ]; then
  set -- "$part_deb"
elif [ "$#" = 0 ]; then
  if ! sh "$src/packaging/deb.sh" "$scratch"; then
    fail "the package, made here"
    finish
    exit
  fi
  set -- "$scratch"/sysver_*.deb
fi
for deb in "$@"; do
  autopkgtest "$deb" "$src" -- null >"$scratch/log" 2>&1
  status=$?
  sed 's/^/  /' "$scratch/log"
  expect "autopkgtest of $(basename "$deb")" "$status" 0
done
finish
