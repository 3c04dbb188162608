#!/bin/sh
# The static archive of a built tree, sysver-VERSION-linux-ARCH.tar.gz, in
# one pass: stage what `cmake --install` puts in the archive's one folder,
# build the archive with GNU tar in name order, owned by root and of the
# build's time, compress it with gzip -9n (no name or time inside), and sum
# the folder's artifacts into SHA256SUMS.
#
# Usage: packaging/tgz.sh BUILD_DIR OUT_DIR
#   The version, architecture and time come from the build's
#   BUILD_DIR/packaging.conf; SOURCE_DATE_EPOCH, when set, is the time.
set -eu
. "$(dirname "$0")/artifact.sh"
name=sysver-$(setting version)-linux-$(setting architecture)
work_folder "$name"

# The programs stripped; modes that do not follow the umask.
cmake --install "$build" --prefix "$work/$name" --strip >/dev/null
chmod -R u=rwX,go=rX "$work/$name"
tar --create --directory "$work" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
  --mtime="@$SOURCE_DATE_EPOCH" -- "$name" | gzip -9 -n >"$work/$name.tar.gz"
deliver "$name.tar.gz"
