#!/bin/sh
# Debian's libc6 for another architecture than the machine's, as a dpkg
# database of its own in FOLDER, for dpkg-shlibdeps to compute a package's
# dependency from: admin/status names the package installed, admin/info
# holds its file list and symbols (or shlibs), root/ its libraries.
# admin/status, written last, marks the database complete.
#
# The libc6 is the newest version of the release's archive that downloads:
# an update that the security archive lists may not be built for the
# architecture yet, while an older version is. Where none downloads, it is
# the same release's glibc for the architecture as its cross toolchain
# holds it (libc6-ARCH-cross, which the cross compiler needs), with the
# symbols file that Debian's libc6 has: each symbol at the glibc version
# that brought its version node, unless the machine's own libc6, built from
# the same source, names a later one for it (as it does for sysconf).
# Nothing here needs a multiarch libc6 beside the machine's, which apt can
# install only at the machine's own version.
#
# Usage: packaging/libc6-database.sh ARCH FOLDER   (status 1: no database)
set -eu
arch=$1
libc6=$2
why="the $arch package's dependency needs Debian's libc6:$arch, but"
die() {
  echo "packaging/libc6-database.sh: $why $*" >&2
  exit 1
}
rm -rf "$libc6"
mkdir -p "$libc6/download" "$libc6/admin/info" "$libc6/admin/updates" "$libc6/control"
echo 1 >"$libc6/admin/info/format"
info=$libc6/admin/info/libc6:$arch

# from_archive: the newest version apt can download, checked against the
# archive's signed indices, unpacked; false when none downloads.
from_archive() {
  versions=$(apt-cache madison "libc6:$arch" 2>/dev/null | awk -F '|' '{ gsub(/ /, "", $2); print $2 }' | uniq)
  for version in $versions; do
    if (cd "$libc6/download" && apt-get download -qq "libc6:$arch=$version"); then
      set -- "$libc6"/download/*.deb
      if ! dpkg-deb -x "$1" "$libc6/root" || ! dpkg-deb -e "$1" "$libc6/control"; then die "unpacking $1 failed"; fi
      if ! grep -qx 'Package: libc6' "$libc6/control/control" || ! grep -qx "Architecture: $arch" "$libc6/control/control"; then
        die "$1 is not Debian's libc6:$arch"
      fi
      for file in shlibs symbols; do
        [ ! -f "$libc6/control/$file" ] || cp "$libc6/control/$file" "$info.$file"
      done
      return 0
    fi
    echo "packaging/libc6-database.sh: libc6:$arch $version cannot be downloaded" >&2
  done
  [ -n "$versions" ] || echo "packaging/libc6-database.sh: apt knows no version of libc6:$arch" >&2
  return 1
}

# from_cross_toolchain: the cross toolchain's libraries where the target's
# loader looks for them, and their symbols; false without that toolchain.
from_cross_toolchain() {
  cross=libc6-$arch-cross
  version=$(dpkg-query -W -f='${Version}' "$cross" 2>/dev/null) || return 1
  multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
  gnu_type=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
  machine_symbols=$(dpkg-query --control-path "libc6:$(dpkg --print-architecture)" symbols)
  echo "packaging/libc6-database.sh: libc6:$arch from $cross $version" >&2
  mkdir -p "$libc6/root/lib/$multiarch"
  cp -L /usr/"$gnu_type"/lib/lib*.so.* "$libc6/root/lib/$multiarch/"
  printf 'Package: libc6\nVersion: %s\nArchitecture: %s\nMulti-Arch: same\nMaintainer: %s\nDescription: %s\n' \
    "$version" "$arch" "$(dpkg-query -W -f='${Maintainer}' "$cross")" "GNU C Library: Shared libraries, from $cross" \
    >"$libc6/control/control"
  # Each library that the machine's symbols file names, but the loader,
  # whose name is the architecture's own.
  sed -n 's/^\(lib[^ ]*\.so\.[0-9]*\) .*/\1/p' "$machine_symbols" | while read -r soname; do
    library=$libc6/root/lib/$multiarch/$soname
    [ -f "$library" ] || continue
    # Its head and its alternative dependency, for the private symbols, as
    # the machine's libc6 gives them: they name the glibc version alone.
    awk -v soname="$soname" '/^[^ |]/ { here = $1 == soname } here && !/^ /' "$machine_symbols"
    readelf --dyn-syms --version-info -W "$library" | awk -v soname="$soname" -v machine="$machine_symbols" '
      # What the machine gives: the minimal version of each version node,
      # whichever library defines it there, and of each symbol of this
      # library whose minimal version is not the glibc release of its node.
      BEGIN {
        while ((getline line <machine) > 0) {
          if (line ~ /^[^ |]/) { split(line, head, " "); here = head[1] == soname; continue }
          if (line !~ /^ /) continue
          split(line, entry, " ")
          split(entry[1], part, "@")
          if (part[1] == part[2]) later[entry[1]] = entry[2]
          else if (here && entry[2] != release(part[2])) later[part[1]] = entry[2]
        }
      }
      # The glibc release of a version node: GLIBC_2.17 is 2.17.
      function release(node) { return sub(/^GLIBC_/, "", node) && node ~ /^[0-9]/ ? node : "" }
      # Each version node the library defines, an entry of its own.
      / Rev: .* Name: / { sub(/.* Name: /, ""); print_entry($1 "@" $1, $1 "@" $1, $1) }
      # Each symbol it defines, with its node; the section index is the
      # field before.
      NF > 2 && $(NF - 1) != "UND" && $NF ~ /@/ {
        sub(/@@/, "@", $NF)
        split($NF, part, "@")
        print_entry($NF, part[1], part[2])
      }
      function print_entry(symbol, name, node) {
        if (node == "GLIBC_PRIVATE") print " " symbol " 0 1"
        else if (name in later) print " " symbol " " later[name]
        else if (release(node) != "") print " " symbol " " release(node)
      }' | LC_ALL=C sort -u
  done >"$libc6/control/symbols"
  [ -s "$libc6/control/symbols" ] || return 1
  cp "$libc6/control/symbols" "$info.symbols"
}

from_archive || from_cross_toolchain || die "no version of it downloads, and no libc6-$arch-cross is installed"
# What dpkg-query --search answers from: every path. The database's format
# 1 names a Multi-Arch: same package's files with its architecture.
find "$libc6/root" -mindepth 1 | LC_ALL=C sort >"$info.list"
[ -f "$info.shlibs" ] || [ -f "$info.symbols" ] || die "it has neither shlibs nor symbols for dpkg-shlibdeps"
{ sed '/^$/d' "$libc6/control/control" && echo 'Status: install ok installed'; } >"$libc6/admin/status.new"
mv "$libc6/admin/status.new" "$libc6/admin/status"
