#!/bin/sh
# Inside a fresh root, as an ordinary user who may use sudo, with the release
# and the published SHA256SUMS in the home folder (checks/source-release/run.sh
# puts them there): the release checked against its sum and unpacked; its
# build dependencies and the package's installed by its own tools/install-deps
# (with sudo), the one step with root and network; then, as the user in a
# network namespace with no link but loopback, in the unpacked release, the
# blocks of its own docs/distributions.md that run there, as written, each
# under sh -e: built, tested, installed with DESTDIR and its package made
# again by dpkg-buildpackage, to the published bytes.
# Usage: sh checks/source-release/build.sh RELEASE.tar.gz
set -u
. "$(dirname "$0")/../lib.sh"
. "$(dirname "$0")/../fresh-root/read_blocks.sh"
release=$1
name=$(basename "$release" .tar.gz)
place="the unpacked source release, as a user, offline"
cd "$HOME" || exit 1

# offline COMMAND...: COMMAND as this user, in the folder it is run from,
# without network.
uid=$(id -u)
gid=$(id -g)
offline() {
  sudo unshare --net setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env -i HOME="$HOME" PATH="$PATH" LANG=C.UTF-8 TERM=dumb "$@"
}

if sha256sum --check --ignore-missing --strict --quiet SHA256SUMS; then ok "sha256sum -c SHA256SUMS"; else fail "sha256sum -c SHA256SUMS"; fi
tar -xzf "$release" || fail "unpacking $release"
cd "$name" || {
  finish
  exit
}
tools/install-deps package >"$HOME/install-deps.log" 2>&1
expect "tools/install-deps package, the build dependencies alone" "$?" 0
echo "installed: $(sed -n 's/^installing: //p' "$HOME/install-deps.log")"

expect "the network offline: only loopback" "$(offline cat /proc/net/dev | awk 'NR > 2 { sub(/:.*/, ""); print $1 }')" lo
expect "user" "$(offline id -un)" "$(id -un)"

# The page's blocks, in its order, as written.
blocks=$(readme names "$place")
expect "the blocks of docs/distributions.md run here" "$(printf '%s\n' "$blocks" | tr '\n' ';')" \
  "Build, test and install;Build the Debian package;"
n=0
while IFS= read -r block; do
  n=$((n + 1))
  offline sh -e -c "$(readme text "$block" "$place")" >"$HOME/block-$n.log" 2>&1
  status=$?
  expect "$block: status" "$status" 0
  [ "$status" = 0 ] || tail -n 60 "$HOME/block-$n.log"
done <<EOF
$blocks
EOF
sed -n '/tests passed/,/^$/p' "$HOME/block-1.log"
# The package that dpkg-buildpackage made beside the release: the published
# one's bytes, by the published sum.
published=$(grep -E " sysver_[^ ]+_$(dpkg --print-architecture)\.deb$" "$HOME/SHA256SUMS")
if [ -n "$published" ] && printf '%s\n' "$published" | (cd "$HOME" && sha256sum --check --strict --quiet); then
  ok "dpkg-buildpackage's package: the published bytes, $published"
else
  fail "dpkg-buildpackage's package is not the published one: $published"
  ls -l "$HOME"
fi

# What did not run must have been skipped, each test with its reason: a
# shell test's "skip WHAT: WHY" lines, or GoogleTest's "Skipped" and the
# reason.
not_skipped=$(sed -n '/did not run:/,/^$/p' "$HOME/block-1.log" | grep -E '^[[:space:]]+[0-9]+ - ' | grep -v '(Skipped)$')
expect "tests that did not run other than skipped" "$not_skipped" ""
echo "skipped, with the reason:"
awk '/^[0-9]+\/[0-9]+ Testing: / { test = $3 } /^skip / { print "  " test ": " substr($0, 6) }
  found { print "  " test ": " $0; found = 0 } / Skipped$/ { found = 1 }' build/Testing/Temporary/LastTest.log

expect "installed tree" "$(cd staging && find . -type f | LC_ALL=C sort | tr '\n' ' ')" \
  "$(layout build ./usr/bin/NAME ./usr/lib/sysver/double/NAME ./usr/share/man/man1/NAME.1 -- \
    ./usr/share/doc/sysver/LICENSE ./usr/lib/sysver/sysver.fact ./usr/share/man/man1/sysver-double.1)"
expect "the installed sysver's report lines" \
  "$(staging/usr/bin/sysver 1 0 v 2>&1 >/dev/null | awk 'END { print NR }')" 27

finish
