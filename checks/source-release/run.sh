#!/bin/sh
# The source release as a distribution builds it: sysver-VERSION.tar.gz,
# made from the commit by the native build's "package" target beside the
# package, twice to the same bytes (under CI, the second is the release
# part's, which is then the release checked), with a SHA256SUMS that lists
# both; then,
# in a fresh minimal Debian root of this machine's release (tools/fresh-root)
# as an ordinary user, checked against its sum, unpacked, given its build
# dependencies (the release's own tools/install-deps package), and built,
# tested, installed with DESTDIR and packaged again to the published bytes
# without network, by the blocks of its own docs/distributions.md
# (checks/source-release/build.sh); and here, with every tool CI installs,
# built as that page says with warning flags that fire, its suite passing.
#
# The build inside runs without CI set, as a distribution's would: there the
# tests that need root, network or an emulator skip with their reasons,
# which the build inside lists, and the tools that only CI installs are not
# required.
#
# Usage: checks/source-release/run.sh   (as root; exit status 77: skipped)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)

needs_fresh_roots "the source-release test"
git -C "$src" rev-parse --verify -q HEAD >/dev/null || cannot_run "the source-release test" "$src is not a git checkout"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The release and the native package, as the package target makes them,
# with their SHA256SUMS, which the release's build inside checks the package
# it makes again against; the release once more, to the same bytes.
cmake -S "$src" -B "$scratch/build" -G Ninja -DSYSVER_TESTS=OFF >"$scratch/configure.log" 2>&1 ||
  { fail "configuring the build tree" && cat "$scratch/configure.log"; }
cmake --build "$scratch/build" --target package >"$scratch/package.log" 2>&1 ||
  { fail "the package target" && cat "$scratch/package.log"; }
version=$(sed -n 's/^version=//p' "$scratch/build/packaging.conf")
name=sysver-$version
if [ ! -f "$scratch/build/$name.tar.gz" ]; then
  fail "no $name.tar.gz among: $(ls "$scratch/build")"
  finish
  exit
fi
# CI's release part (SYSVER_RELEASE_PART), where it holds the source
# release, is the one published: the release, its package and its sums
# checked inside are the part's, and the one made here must be its bytes.
# Elsewhere the release is made a second time here.
published=${SYSVER_RELEASE_PART:-}
if [ -n "$published" ] && [ -f "$published/$name.tar.gz" ]; then
  again=$published
else
  published=$scratch/build
  again=$scratch/again
  mkdir "$again"
  sh "$src/packaging/source.sh" "$scratch/build" "$again" || fail "packaging/source.sh, again"
fi
release=$published/$name.tar.gz
if cmp -s "$scratch/build/$name.tar.gz" "$again/$name.tar.gz"; then
  ok "$name.tar.gz twice: the same bytes"
else
  fail "$name.tar.gz twice: other bytes"
fi
expect "SHA256SUMS lists" "$(awk '{ print $2 }' "$scratch/build/SHA256SUMS" | tr '\n' ' ')" \
  "$name.tar.gz $(basename "$scratch"/build/sysver_*.deb) "
# Every tracked file of the commit, in the release's one folder.
expect "the release's files" "$(tar -tzf "$release" | grep -v '/$' | LC_ALL=C sort | md5sum)" \
  "$(git -C "$src" ls-tree -r --name-only HEAD | sed "s,^,$name/," | LC_ALL=C sort | md5sum)"
expect "the release's time: the commit's" \
  "$(tar -tvzf "$release" --full-time --utc "$name/LICENSE" | awk '{ print $4, $5 }')" \
  "$(TZ=UTC0 git -C "$src" log -1 --date=format-local:'%Y-%m-%d %H:%M:%S' --format=%cd)"

"$src/tools/fresh-root" --user --copy "$release" --copy "$published/SHA256SUMS" "$src" \
  "sh checks/source-release/build.sh $name.tar.gz" >"$scratch/inside.log" 2>&1
status=$?
sed 's/^/  /' "$scratch/inside.log"
expect "the release built, tested, installed and packaged in a fresh root, offline: status" "$status" 0

# Here, where every tool that CI installs is: the release's plain build as
# the page gives it, with warning flags of the builder's own that fire on
# this code, as a newer compiler's defaults would: it builds, and its whole
# suite passes. All but clang-tidy's lint, the suite's slowest test by far:
# it reads the same sources as the native suite's run of it, with every
# check of its own and none of the compiler's warnings, which are all that
# the flags here change.
mkdir "$scratch/plain"
tar -xzf "$release" -C "$scratch/plain"
(
  . "$(dirname "$0")/../fresh-root/read_blocks.sh"
  # CMake takes CXXFLAGS at a build tree's first configuration.
  export CXXFLAGS="-Wpadded -Wconversion"
  cd "$scratch/plain/$name" && cmake -S . -B build -G Ninja -DRUN_CLANG_TIDY=OFF >/dev/null &&
    sh -e -c "$(readme text "Build, test and install" "the unpacked source release, as a user, offline")"
) >"$scratch/plain.log" 2>&1
status=$?
expect "the plain build with CXXFLAGS=-Wpadded -Wconversion, with every optional tool but clang-tidy: status" "$status" 0
[ "$status" = 0 ] || tail -n 60 "$scratch/plain.log"
expect "its warnings, not errors" "$(grep -c 'warning: ' "$scratch/plain.log" | awk '{ print ($1 > 0) }')" 1

finish
