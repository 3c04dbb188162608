#!/bin/sh
# The source release, sysver-VERSION.tar.gz: every file of the commit checked
# out, in the folder sysver-VERSION, as git archive writes it (in the tree's
# order, owned by root, of the commit's time, the commit's id in its
# header), with modes 644 and 755 whatever the user's git configuration,
# compressed with gzip -9n (no name or time inside); then the folder's
# artifacts summed into SHA256SUMS. It holds what building and testing
# sysver needs, offline. A tree with changes not committed, or a build
# configured for another version than the commit's, is refused.
#
# Usage: packaging/source.sh BUILD_DIR OUT_DIR
#   The source tree and version come from the build's BUILD_DIR/packaging.conf.
set -eu
. "$(dirname "$0")/artifact.sh"
src=$(setting source_dir)
name=sysver-$(setting version)
work_folder "$name"
commit=$(git -C "$src" rev-parse --verify HEAD)
# The archive holds the commit's files: a change not committed would be left
# out of a release that looks as if it held it, and the name must be the
# commit's own version.
committed "$src" "source release" "the archive"
committed=$(git -C "$src" show "$commit:VERSION")
if [ "sysver-$committed" != "$name" ]; then
  printf "source release: the build's version is %s, the commit's %s: configure the build again\n" \
    "$(setting version)" "$committed" >&2
  exit 1
fi
git -C "$src" -c tar.umask=022 archive --format=tar --prefix="$name/" "$commit" | gzip -9 -n >"$work/$name.tar.gz"
deliver "$name.tar.gz"
