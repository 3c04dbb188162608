#!/bin/sh
# Inside a fresh root, as an ordinary user who may use sudo, with the release
# and its SHA256SUMS in the home folder (checks/source-release/run.sh puts them
# there): the release checked against its sum and unpacked; its build
# dependencies installed by its own tools/install-deps (with sudo), the one
# step with root and network; then, as the user in a network namespace with no link
# but loopback, configured as a distribution configures it, built, its
# suite run, and installed with DESTDIR.
# Usage: sh checks/source-release/build.sh RELEASE.tar.gz
set -u
. "$(dirname "$0")/../../tests/lib.sh"
release=$1
name=$(basename "$release" .tar.gz)
cd "$HOME" || exit 1

# offline COMMAND...: COMMAND as this user, in the folder it is run from,
# without network.
uid=$(id -u)
gid=$(id -g)
offline() {
  sudo unshare --net setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env -i HOME="$HOME" PATH="$PATH" LANG=C.UTF-8 TERM=dumb "$@"
}

if sha256sum --check --strict --quiet SHA256SUMS; then ok "sha256sum -c SHA256SUMS"; else fail "sha256sum -c SHA256SUMS"; fi
tar -xzf "$release" || fail "unpacking $release"
cd "$name" || {
  finish
  exit
}
tools/install-deps >"$HOME/install-deps.log" 2>&1
expect "tools/install-deps, the build dependencies alone" "$?" 0
echo "installed: $(sed -n 's/^installing: //p' "$HOME/install-deps.log")"

expect "the network offline: only loopback" "$(offline cat /proc/net/dev | awk 'NR > 2 { sub(/:.*/, ""); print $1 }')" lo
expect "user" "$(offline id -un)" "$(id -un)"
offline cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >"$HOME/configure.log" 2>&1
configured=$?
expect "configure" "$configured" 0
[ "$configured" = 0 ] || cat "$HOME/configure.log"
offline cmake --build build >"$HOME/build.log" 2>&1
built=$?
expect "build" "$built" 0
[ "$built" = 0 ] || tail -n 40 "$HOME/build.log"

offline ctest --test-dir build --output-on-failure -j 4 >"$HOME/ctest.log" 2>&1
expect "the suite" "$?" 0
sed -n '/tests passed/,$p' "$HOME/ctest.log"
grep -q 'tests failed out of' "$HOME/ctest.log" || cat "$HOME/ctest.log"
# What did not run must have been skipped, each test with its reason: a
# shell test's "skip WHAT: WHY" lines, or GoogleTest's "Skipped" and the
# reason.
log=build/Testing/Temporary/LastTest.log
not_skipped=$(sed -n '/did not run:/,/^$/p' "$HOME/ctest.log" | grep -E '^[[:space:]]+[0-9]+ - ' | grep -v '(Skipped)$')
expect "tests that did not run other than skipped" "$not_skipped" ""
echo "skipped, with the reason:"
awk '/^[0-9]+\/[0-9]+ Testing: / { test = $3 } /^skip / { print "  " test ": " substr($0, 6) }
  found { print "  " test ": " $0; found = 0 } / Skipped$/ { found = 1 }' "$log"

rm -rf "$HOME/destdir"
offline env DESTDIR="$HOME/destdir" cmake --install build >"$HOME/install.log" 2>&1
installed=$?
expect "install with DESTDIR" "$installed" 0
[ "$installed" = 0 ] || cat "$HOME/install.log"
expect "installed tree" "$(cd "$HOME/destdir" && find . -type f | LC_ALL=C sort | tr '\n' ' ')" \
  "$(layout build ./usr/bin/NAME ./usr/lib/sysver/double/NAME ./usr/share/man/man1/NAME.1 -- \
    ./usr/share/doc/sysver/LICENSE ./usr/share/man/man1/sysver-double.1)"
expect "the installed sysver's report lines" \
  "$("$HOME/destdir/usr/bin/sysver" 1 0 v 2>&1 >/dev/null | awk 'END { print NR }')" 27

finish
