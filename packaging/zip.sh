#!/bin/sh
# The Windows zip of a built tree, sysver-VERSION-win64.zip or
# sysver-VERSION-win32.zip, in one pass: stage what `cmake --install` puts in
# the zip's one folder, build the zip with its files in name order, without
# directory entries, owners or extra times, and sum the folder's artifacts
# into SHA256SUMS.
#
# Usage: packaging/zip.sh BUILD_DIR OUT_DIR
#   The version, the Windows (win64 or win32) and the time come from the
#   build's BUILD_DIR/packaging.conf; SOURCE_DATE_EPOCH, when set, is the
#   time.
# SOURCE_DATE_EPOCH is exported: strip writes it, not the time it runs, into
# each program's PE header.
set -eu
. "$(dirname "$0")/artifact.sh"
name=sysver-$(setting version)-$(setting system)
command -v zip >/dev/null || {
  echo "packaging/zip.sh: the Windows zip needs zip: run tools/install-deps windows" >&2
  exit 1
}

work_folder "$name"

# The programs stripped; modes that do not follow the umask; every time the
# build's. A zip entry's time is a local time: in UTC it follows from the
# epoch alone.
cmake --install "$build" --prefix "$work/$name" --strip >/dev/null
chmod -R u=rwX,go=rX "$work/$name"
find "$work/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$work" && find "$name" -type f | LC_ALL=C sort | TZ=UTC0 zip -q -X -D -9 -@ "$name.zip")
deliver "$name.zip"
