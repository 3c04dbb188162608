#!/bin/sh
# The Debian package made on this machine's release, installed and checked
# in a fresh minimal root of each other release that targets.txt names
# (tools/fresh-root), as a user who copies the one file to a server of that
# release installs it: one package per architecture, whichever of Debian's
# releases made it (checks/other-release/inside.sh checks it there). The
# package is the machine's own architecture's, which those roots can run.
#
# Usage: checks/other-release/run.sh   (as root; exit status 77: skipped)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)

needs_fresh_roots "the other release's install"
command -v dpkg-shlibdeps >/dev/null ||
  cannot_run "the other release's install" "dpkg-dev is not installed (tools/install-deps package)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The package as the package workflow makes it; its tests run in that
# workflow, not here.
# shellcheck source=/dev/null # the machine's own
here=$(. /etc/os-release && echo "$VERSION_CODENAME")
packaged "the package, made on $here" "$scratch/build" -G Ninja
deb=$(find "$scratch/build" -maxdepth 1 -name 'sysver_*.deb')
echo "$(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"

others=$("$src/tools/targets" releases!=- releases | tr ',' '\n' | LC_ALL=C sort -u | grep -vx "$here")
[ -n "$others" ] || fail "targets.txt names no release but $here"
for release in $others; do
  "$src/tools/fresh-root" --release "$release" --copy "$deb" "$src" \
    "sh checks/other-release/inside.sh $(basename "$deb")" >"$scratch/inside.log" 2>&1
  status=$?
  sed 's/^/  /' "$scratch/inside.log"
  expect "installed and checked on $release: status" "$status" 0
done

finish
