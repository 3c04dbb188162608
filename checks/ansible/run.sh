#!/bin/sh
# The play of docs/ansible.md, run as printed by Debian's ansible-core in a
# fresh minimal root of Debian 13 and of Debian 12 (tools/fresh-root), on
# the root itself as the controller: each branch of the gate, through the
# doubles and on the running kernel, and the local fact read back through
# the setup module (checks/ansible/inside.sh checks them there). The package
# is taken from RELEASE_DIR when given, as a release made it; otherwise it
# is built here as the package workflow builds it.
#
# Usage: checks/ansible/run.sh [RELEASE_DIR]   (as root; exit status 77: skipped)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)

needs_fresh_roots "the Ansible play"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [ $# -gt 0 ]; then
  # A release folder has its packages in its apt repository's pool.
  deb=$(find "$1" "$1/pool/main" -maxdepth 1 -name "sysver_*_$(dpkg --print-architecture).deb" 2>/dev/null | head -n 1)
  [ -n "$deb" ] || fail "$1 holds no sysver package for $(dpkg --print-architecture)"
elif cmake -S "$src" -B "$scratch/build" -G Ninja -DSYSVER_TESTS=OFF >"$scratch/build.log" 2>&1 &&
  cmake --build "$scratch/build" --target package >>"$scratch/build.log" 2>&1; then
  deb=$(find "$scratch/build" -maxdepth 1 -name 'sysver_*.deb')
else
  fail "the package; its log:"
  cat "$scratch/build.log"
  deb=""
fi
[ -n "$deb" ] || {
  finish
  exit
}
ok "the package: $(basename "$deb")"

for release in trixie bookworm; do
  "$src/tools/fresh-root" --release "$release" --copy "$deb" "$src" \
    "sh checks/ansible/inside.sh $(basename "$deb")" >"$scratch/inside.log" 2>&1
  status=$?
  sed 's/^/  /' "$scratch/inside.log"
  expect "the play on $release: status" "$status" 0
done

finish
