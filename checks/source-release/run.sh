#!/bin/sh
# The source release as a distribution builds it: sysver-VERSION.tar.gz,
# made from the commit by packaging/source.sh as the native build's
# "package" target makes it, twice to the same bytes, with a SHA256SUMS
# that passes; then, in a fresh minimal Debian root of this machine's
# release (tools/fresh-root) as an ordinary user, checked against its sum,
# unpacked, given its build dependencies (the release's own
# tools/install-deps) and built, tested and installed with DESTDIR without
# network (checks/source-release/build.sh).
#
# The build inside runs without CI set, as a distribution's would: there the
# tests that need root, network or an emulator skip with their reasons,
# which the build inside lists, and the tools that only CI installs are not
# required.
#
# Usage: checks/source-release/run.sh   (as root; exit status 77: skipped)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/../../tests/lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)

needs_fresh_roots "the source-release test"
git -C "$src" rev-parse --verify -q HEAD >/dev/null || cannot_run "the source-release test" "$src is not a git checkout"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The release, as the package target makes it: the script reads what it
# needs from a configured build tree (tests off: nothing is compiled).
cmake -S "$src" -B "$scratch/build" -G Ninja -DSYSVER_TESTS=OFF >"$scratch/configure.log" 2>&1 ||
  { fail "configuring the build tree" && cat "$scratch/configure.log"; }
mkdir "$scratch/release" "$scratch/again"
sh "$src/packaging/source.sh" "$scratch/build" "$scratch/release" || fail "packaging/source.sh"
sh "$src/packaging/source.sh" "$scratch/build" "$scratch/again" || fail "packaging/source.sh, again"
version=$(sed -n 's/^version=//p' "$scratch/build/packaging.conf")
name=sysver-$version
release=$scratch/release/$name.tar.gz
if [ ! -f "$release" ]; then
  fail "no $name.tar.gz among: $(ls "$scratch/release")"
  finish
  exit
fi
if cmp -s "$release" "$scratch/again/$name.tar.gz"; then ok "$name.tar.gz twice: the same bytes"; else fail "$name.tar.gz twice: other bytes"; fi
sums_pass "$scratch/release" "$name.tar.gz"
# Every tracked file of the commit, in the release's one folder.
expect "the release's files" "$(tar -tzf "$release" | grep -v '/$' | LC_ALL=C sort | md5sum)" \
  "$(git -C "$src" ls-tree -r --name-only HEAD | sed "s,^,$name/," | LC_ALL=C sort | md5sum)"
expect "the release's time: the commit's" \
  "$(tar -tvzf "$release" --full-time --utc "$name/LICENSE" | awk '{ print $4, $5 }')" \
  "$(TZ=UTC0 git -C "$src" log -1 --date=format-local:'%Y-%m-%d %H:%M:%S' --format=%cd)"

"$src/tools/fresh-root" --user --copy "$release" --copy "$scratch/release/SHA256SUMS" "$src" \
  "sh checks/source-release/build.sh $name.tar.gz" >"$scratch/inside.log" 2>&1
status=$?
sed 's/^/  /' "$scratch/inside.log"
expect "the release built, tested and installed in a fresh root, offline: status" "$status" 0

finish
