#!/bin/sh
# The source release's archive holds its name's version: made from a clean
# clone it is sysver-VERSION.tar.gz with that VERSION inside; a tree with a
# change not committed (VERSION raised, say), or a build configured for
# another version than the commit's, makes no archive, and says why; nor
# does packaging/deb.sh make a package of such a tree, nor tools/release a
# release.
# Usage: test.sh SOURCE_DIR SCRATCH_DIR
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$1" && pwd)
scratch=$(mktemp -d "$2/source-archive.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
git clone -q "$src" "$scratch/tree"
version=$(cat "$scratch/tree/VERSION")

# archive VERSION: the archive of the clone, by a build configured for VERSION;
# its status, stderr and what came out in $scratch/out.
archive() {
  rm -rf "$scratch/build" "$scratch/out"
  mkdir "$scratch/build" "$scratch/out"
  printf 'version=%s\nsource_date_epoch=1\nsource_dir=%s\n' "$1" "$scratch/tree" >"$scratch/build/packaging.conf"
  status=0
  sh "$src/packaging/source.sh" "$scratch/build" "$scratch/out" 2>"$scratch/err" || status=$?
  made=$(cd "$scratch/out" && ls -A)
}

archive "$version"
expect "a clean clone's status" "$status" 0
expect "a clean clone's files" "$made" "$(printf 'SHA256SUMS\nsysver-%s.tar.gz' "$version")"
expect "the VERSION inside" "$(tar -xzOf "$scratch/out/sysver-$version.tar.gz" "sysver-$version/VERSION")" "$version"

echo 9.9.9 >"$scratch/tree/VERSION"
archive 9.9.9
expect "a changed tree's status" "$status" 1
expect "a changed tree's files" "$made" ""
expect "a changed tree's reason" "$(cat "$scratch/err")" "source release: the tree has changes that are not committed, which the archive would leave out:
 M VERSION"
# The clone's own deb.sh, which takes the tree it belongs to: the commit's.
rm -rf "$scratch/out"
mkdir "$scratch/out"
status=0
sh "$scratch/tree/packaging/deb.sh" "$scratch/out" 2>"$scratch/err" || status=$?
expect "a changed tree's package: status" "$status" 1
expect "a changed tree's package: files" "$(ls -A "$scratch/out")" ""
expect "a changed tree's package: reason" "$(cat "$scratch/err")" "packaging/deb.sh: the tree has changes that are not \
committed, which the package would leave out:
 M VERSION"

# And tools/release makes nothing of it: it stops before its first root.
: >"$scratch/key"
status=0
"$scratch/tree/tools/release" --key "$scratch/key" "$scratch/release" 2>"$scratch/err" || status=$?
expect "a changed tree's release: status" "$status" 1
expect "a changed tree's release: its folder made" "$(if [ -e "$scratch/release" ]; then echo yes; else echo no; fi)" no
expect "a changed tree's release: reason" "$(cat "$scratch/err")" "tools/release: the tree has changes that are not \
committed, which the release would leave out:
 M VERSION"

git -C "$scratch/tree" checkout -q VERSION
archive 9.9.9
expect "another version's status" "$status" 1
expect "another version's files" "$made" ""
expect "another version's reason" "$(cat "$scratch/err")" \
  "source release: the build's version is 9.9.9, the commit's $version: configure the build again"
finish
