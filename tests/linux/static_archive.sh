#!/bin/sh
# The static archive from a built tree: its name, what it holds, that its
# binary is of the architecture and needs no dynamic loader or library, and
# that the binary runs and reports.
# Usage: static_archive.sh BUILD_DIR ARCHITECTURE VERSION SOURCE_DIR [EMULATOR...]
set -u
. "$(dirname "$0")/../lib.sh"
build=$1
arch=$2
version=$3
src=$4
shift 4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# What readelf says of each architecture's binaries: class, byte order, machine.
case $arch in
  amd64) elf="ELF64 little endian Advanced Micro Devices X86-64" ;;
  i386) elf="ELF32 little endian Intel 80386" ;;
  arm64) elf="ELF64 little endian AArch64" ;;
  armhf | armel) elf="ELF32 little endian ARM" ;;
  ppc64el) elf="ELF64 little endian PowerPC64" ;;
  s390x) elf="ELF64 big endian IBM S/390" ;;
  mips64el | mipsel) elf="$([ "$arch" = mipsel ] && echo ELF32 || echo ELF64) little endian MIPS R3000" ;;
  riscv64) elf="ELF64 little endian RISC-V" ;;
  *) elf="an architecture this test does not know: $arch" ;;
esac

(cd "$build" && cpack -G TGZ -B "$scratch/package" >/dev/null) || fail "cpack"
name=sysver-$version-linux-$arch
archive=$scratch/package/$name.tar.gz
if [ ! -f "$archive" ]; then
  fail "no $name.tar.gz among: $(ls "$scratch/package")"
  finish
  exit
fi
expect "archive contents" "$(tar -tzf "$archive" | grep -v '/$' | sort | tr '\n' ' ')" \
  "$name/LICENSE $name/README.md $name/sysver $name/sysver.1 "
tar -xzf "$archive" -C "$scratch"
dir=$scratch/$name
for file in README.md LICENSE; do
  if cmp -s "$src/$file" "$dir/$file"; then ok "$file as in the sources"; else fail "$file differs from the sources"; fi
done
if cmp -s "$src/man/sysver.1" "$dir/sysver.1"; then ok "the manual page as in the sources"; else fail "sysver.1 differs"; fi

header=$(readelf -h "$dir/sysver")
class=$(printf '%s\n' "$header" | sed -n 's/^ *Class: *//p')
data=$(printf '%s\n' "$header" | sed -n 's/^ *Data: *2.s complement, //p')
machine=$(printf '%s\n' "$header" | sed -n 's/^ *Machine: *//p')
expect "ELF class, byte order and machine" "$class $data $machine" "$elf"
expect "program interpreter" "$(readelf -l "$dir/sysver" | grep -c 'program interpreter')" 0
case $(readelf -d "$dir/sysver") in
  *"no dynamic section"*) ok "no dynamic section" ;;
  *) fail "a dynamic section: $(readelf -d "$dir/sysver" | grep NEEDED | tr '\n' ' ')" ;;
esac

expect "the archived binary's report lines" "$("$@" "$dir/sysver" 1 0 v 2>&1 >/dev/null | awk 'END { print NR }')" 27
"$@" "$dir/sysver" 1 0 >/dev/null 2>&1
status=$?
if [ "$status" != 0 ] && [ "$status" != 255 ]; then ok "the archived binary is above 1.0: $status"; else fail "the archived binary says $status for 1.0"; fi

finish
