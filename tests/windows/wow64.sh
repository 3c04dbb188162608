#!/bin/sh
# The 32-bit sysver.exe under WOW64 against the x86-64 one on the same 64-bit
# prefix. Each slot that describes the host or the run's own rules must
# agree. Slot 20, what the process can still allocate, is bounded by its own
# address space: 4 GiB for the 32-bit program, which is large-address-aware,
# 2 GiB for a copy of it without that flag, 128 TiB for the 64-bit one. So
# where the commit still available is higher, the slot differs, and where it
# is lower, they agree.
# Usage: wow64.sh WINE_LOADER SYSVER32_EXE SYSVER64_EXE   (WINEPREFIX set: a
# 64-bit prefix)
set -u
. "$(dirname "$0")/../lib.sh"
wine=$1
exe32=$2
exe64=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# report_of COMMAND...: the report of COMMAND 1 0 v, as Linux text.
report_of() { "$@" 1 0 v 2>&1 >/dev/null | tr -d '\r'; }
# The report's line n + 1 is slot n's.
line() { printf '%s\n' "$1" | sed -n "$(($2 + 1))p"; }
slot() { line "$1" "$2" | sed 's/=.*//; s/ //g'; }
within() {
  if [ "$2" -ge "$3" ] && [ "$2" -le "$4" ]; then ok "$1: $2"; else fail "$1: $2, not within $3 to $4"; fi
}

# It is WOW64: a 32-bit cmd is told that the machine is x86-64.
expect "a 32-bit cmd's PROCESSOR_ARCHITECTURE and PROCESSOR_ARCHITEW6432" \
  "$("$wine" cmd /c 'echo %PROCESSOR_ARCHITECTURE% %PROCESSOR_ARCHITEW6432%' 2>/dev/null | tr -d '\r')" "x86 AMD64"
expect "$(basename "$exe32")'s PE magic (267: 32-bit)" "$(pe_header "$exe32" 24)" 267
expect "$(basename "$exe64")'s PE magic (523: 64-bit)" "$(pe_header "$exe64" 24)" 523
characteristics=$(pe_header "$exe32" 22)
expect "the 32-bit sysver.exe is large-address-aware" "$((characteristics & 32))" 32

# A copy with the flag cleared, as a program linked without it would be.
cp "$exe32" "$scratch/sysver.exe"
lfanew=$(od -An -t u4 -j 60 -N 4 "$exe32" | tr -d ' ')
cleared=$((characteristics & ~32))
printf '%b' "\\0$(printf %o $((cleared & 255)))\\0$(printf %o $((cleared >> 8)))" |
  dd of="$scratch/sysver.exe" bs=1 seek=$((lfanew + 22)) conv=notrunc 2>/dev/null
expect "the copy's flag" "$(($(pe_header "$scratch/sysver.exe" 22) & 32))" 0

# The user space of a 32-bit process, from 64 KiB up to 64 KiB short of its
# top: 2 GiB, and 4 GiB when it is large-address-aware. Its free part is that
# less what the process uses: far less than 64 MiB here.
space2=$((0x7FFE0000))
space4=$((0xFFFE0000))
margin=$((64 << 20))

# compare COMMIT_LEFT_BYTES COMMAND...: the three reports, each program run
# by COMMAND; without a commit figure, of the host as it is, whose memory
# changes from one run to the next (slots 19 to 21).
compare() {
  bytes=$1
  shift
  r32=$(report_of "$@" "$exe32")
  r64=$(report_of "$@" "$exe64")
  rcopy=$(report_of "$@" "$scratch/sysver.exe")
  expect "report lines, 32-bit and 64-bit" "$(printf '%s\n' "$r32" | wc -l),$(printf '%s\n' "$r64" | wc -l)" "27,27"
  # Slots 14 to 16 are the clock's, read at different times (cross_check.sh
  # checks them against the host's).
  slots="1 2 3 4 5 6 7 8 9 10 11 12 13 17 18 22 23 24 25 26"
  [ -z "$bytes" ] || slots="$slots 19 21"
  for n in $slots; do
    expect "slot $n, 32-bit and 64-bit" "$(line "$r32" "$n")" "$(line "$r64" "$n")"
  done
  if [ -z "$bytes" ]; then
    within "slot 20 of the 32-bit sysver: no more than its address space" "$(slot "$r32" 20)" 0 "$space4"
    within "slot 20 without large-address-awareness" "$(slot "$rcopy" 20)" 0 "$space2"
    return
  fi
  commit=$bytes
  [ "$commit" -le 4294967295 ] || commit=4294967295
  expect "slot 20 of the 64-bit sysver, commit left $bytes" "$(slot "$r64" 20)" "$commit"
  if [ "$bytes" -lt $((space2 - margin)) ]; then
    # The commit is the lower limit of all three.
    expect "slot 20 of the 32-bit sysver, commit left $bytes" "$(slot "$r32" 20)" "$commit"
    expect "slot 20 without large-address-awareness, commit left $bytes" "$(slot "$rcopy" 20)" "$commit"
  else
    within "slot 20 of the 32-bit sysver, commit left $bytes: its free address space" "$(slot "$r32" 20)" \
      $((space4 - margin)) "$space4"
    within "slot 20 without large-address-awareness, commit left $bytes: 2 GiB of address space" \
      "$(slot "$rcopy" 20)" $((space2 - margin)) "$space2"
  fi
}

compare "" "$wine"
# Under a /proc/meminfo of the test's own (as in cross_check.sh, which says
# how each Wine counts the commit left from it): 6 GiB, above every 32-bit
# address space; then 690 MiB, below.
bind=$(dirname "$0")/../with_bind_mount.sh
if binds_here "$bind" /proc/meminfo; then
  for kib in 6291456 706560; do
    printf 'MemTotal: 8388608 kB\nMemFree: %s kB\nMemAvailable: %s kB\nBuffers: 10240 kB\nCached: 40960 kB\nSwapTotal: 262144 kB\nSwapFree: 131072 kB\n' \
      $((kib - 182272)) $((kib - 131072)) >"$scratch/meminfo"
    compare $((kib * 1024)) unshare --mount sh "$bind" "$scratch/meminfo" /proc/meminfo "$wine"
  done
else
  not_here "the memory fixture (a /proc/meminfo of the test's own)" "$unbound"
fi

finish
