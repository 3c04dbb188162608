#!/bin/sh
# SHA256SUMS, in the form `sha256sum -c` reads, for every package and archive
# (*.deb, *.tar.gz, *.zip) of a folder, in name order: each artifact's
# script runs it last, so that the file lists every artifact made there.
# Usage: packaging/sha256sums.sh FOLDER
set -eu
cd "$1"
find . -maxdepth 1 -type f \( -name '*.deb' -o -name '*.tar.gz' -o -name '*.zip' \) | sed 's,^\./,,' |
  LC_ALL=C sort | xargs -r sha256sum -- >SHA256SUMS.new
mv SHA256SUMS.new SHA256SUMS
