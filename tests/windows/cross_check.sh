#!/bin/sh
# The Windows binary's report under Wine against independent readings: what
# Wine's cmd and wmic say, and what the Linux host under Wine says itself.
# (versions.sh sets the prefix to each Windows release in turn.)
# Usage: cross_check.sh WINE_LOADER SYSVER_EXE   (WINEPREFIX set)
set -u
. "$(dirname "$0")/../lib.sh"
wine=$1
exe=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# What a Windows program prints, as Linux text.
win() { "$wine" "$@" 2>/dev/null | tr -d '\r'; }

before_ms=$(date +%s%3N)
before_uptime=$(cut -d' ' -f1 /proc/uptime)
report=$("$wine" "$exe" 1 0 v 2>&1 >/dev/null | tr -d '\r')
after_ms=$(date +%s%3N)
after_uptime=$(cut -d' ' -f1 /proc/uptime)

value_of() {
  printf '%s\n' "$report" | awk -v title="$1" 'length($0) > 14 && substr($0, 15) == title { v = substr($0, 1, 13); gsub(/ /, "", v); print v }'
}
check() { expect "$1" "$(value_of "$1")" "$2"; }
# within WHAT LOW HIGH: the slot's value lies between two readings.
within() {
  v=$(value_of "$1")
  if awk -v v="$v" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; then ok "$1: $v"; else fail "$1: $v, not within $2 to $3"; fi
}

# The prefix is of the kind the test preset names: in a win32 one no 64-bit
# Windows stands behind a 32-bit program, and cmd leaves the name unexpanded.
if [ "${WINEARCH:-}" = win32 ]; then
  expect "32-bit Windows on its own: cmd's PROCESSOR_ARCHITECTURE and PROCESSOR_ARCHITEW6432" \
    "$(win cmd /c 'echo %PROCESSOR_ARCHITECTURE% %PROCESSOR_ARCHITEW6432%')" "x86 %PROCESSOR_ARCHITEW6432%"
fi
drive=$(win cmd /c 'echo %SystemDrive%')
letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ
before=${letters%%"${drive%:}"*}
check "Boot Drive (3=C:)" "$((${#before} + 1))"
check "Number of Processors in Machine" "$(win cmd /c 'echo %NUMBER_OF_PROCESSORS%')"
check "Page Size (bytes)" "$(getconf PAGESIZE)"
ver=$(win cmd /c ver | sed -n 's/[^0-9]*\([0-9][0-9]*\)\.\([0-9][0-9]*\)\.\([0-9][0-9]*\).*/\1 \2 \3/p')
# shellcheck disable=SC2086 # the three numbers, split on purpose
set -- $ver
check "OS Version Major (20=2 or Warp (see Minor))" "${1:-?}"
check "OS Version Minor (30=Warp)" "${2:-?}"
check "OS Version Revision" "${3:-?}"
# physical_memory [COMMAND...]: wmic's TotalPhysicalMemory, run by COMMAND
# before the loader. Into a pipe Wine 8's wmic writes UTF-16 after a byte
# order mark, Wine 10's the code page's bytes; a reading without digits
# fails here, not as a report of 0.
physical_memory() {
  "$@" "$wine" wmic computersystem get TotalPhysicalMemory >"$scratch/wmic" 2>&1
  if [ "$(od -An -t x1 -N 2 "$scratch/wmic" | tr -d ' ')" = fffe ]; then
    iconv -f UTF-16 -t UTF-8 "$scratch/wmic"
  else
    cat "$scratch/wmic"
  fi | tr -d '\r' >"$scratch/wmic.txt"
  physical=$(sed -n 2p "$scratch/wmic.txt" | tr -dc '0-9')
  if [ -z "$physical" ]; then
    fail "wmic's TotalPhysicalMemory: no number in '$(shown "$scratch/wmic.txt")'"
    return
  fi
  check "Bytes of Physical Memory" "$(awk -v n="$physical" 'BEGIN { printf "%.0f\n", (n > 4294967295 ? 4294967295 : n) }')"
}
physical_memory
# The tick count counts the host's uptime, in ms, modulo 2^32; Wine's lags
# it by a tenth of a second or so.
within "Milliseconds Since System Startup" "$(awk -v u="$before_uptime" 'BEGIN { printf "%.0f", (u * 1000 - 1000) % 4294967296 }')" \
  "$(awk -v u="$after_uptime" 'BEGIN { printf "%.0f", (u * 1000 + 50) % 4294967296 }')"
now=$(( ($(value_of "Current Time in Milliseconds (high, since 1/1/70 0:0:0)") << 32) + $(value_of "Current Time in Milliseconds ( low, since 1/1/70 0:0:0)") ))
if [ "$now" -ge "$before_ms" ] && [ "$now" -le "$after_ms" ]; then ok "time: $now ms"; else fail "time: $now ms, not within $before_ms to $after_ms"; fi
expect "report lines" "$(printf '%s' "$report" | awk 'END { print NR }')" 27
# Wine, like Windows by default, ticks every 15.625 ms: 156 tenths.
check "Time Interval (10ths of milliseconds)" 156

# The longest name on the boot drive, as the Linux host says of the folder
# behind it.
check "Maximum Filename Length in Path (bytes)" "$(getconf NAME_MAX "$WINEPREFIX/dosdevices/$(printf '%s' "${drive%:}" | tr '[:upper:]' '[:lower:]'):/")"
check "Number of Processors in Machine" "$(getconf _NPROCESSORS_ONLN)"

# Memory is far above 4 GiB here, so the memory slots saturate. Under a
# /proc/meminfo of the test's own, in a mount namespace, Wine counts the
# commit still available in whole pages, Wine 8 as MemFree + Buffers +
# Cached + SwapFree, Wine 10 as MemAvailable + SwapFree; the file's figures
# give both the same sum: figures below, at and above 4 GiB. (Both take the
# physical memory from elsewhere: slot 17 keeps the host's, as wmic there
# says too.) Under a cpu/online of its own, the processors follow.
# A 32-bit sysver.exe cannot allocate more than its free address space
# (slot 20): being large-address-aware, it has 4 GiB under Wine, from 64 KiB
# to 64 KiB short of the top, of which it uses far less than 64 MiB.
space=""
[ "$(pe_header "$exe" 24)" != 267 ] || space=$((0xFFFE0000))
margin=$((64 << 20))
bind=$(dirname "$0")/../with_bind_mount.sh
under() { unshare --mount sh "$bind" "$@"; }
if binds_here "$bind" /proc/meminfo; then
  # The commit left in kB; Buffers, Cached and SwapFree make up part of it.
  for kib in 4194300 4194304 4194308 6291456 706560; do
    printf 'MemTotal: 8388608 kB\nMemFree: %s kB\nMemAvailable: %s kB\nBuffers: 10240 kB\nCached: 40960 kB\nSwapTotal: 262144 kB\nSwapFree: 131072 kB\n' \
      $((kib - 182272)) $((kib - 131072)) >"$scratch/meminfo"
    report=$(under "$scratch/meminfo" /proc/meminfo "$wine" "$exe" 1 0 v 2>&1 >/dev/null | tr -d '\r')
    slotted=$(awk -v n=$((kib * 1024)) 'BEGIN { printf "%.0f\n", (n > 4294967295 ? 4294967295 : n) }')
    check "Bytes of Available Memory (varies)" "$slotted"
    if [ -n "$space" ] && [ $((kib * 1024)) -gt $((space - margin)) ]; then
      within "Private Memory Allocation (bytes)" $((space - margin)) "$(((kib * 1024) < space ? kib * 1024 : space))"
    else
      check "Private Memory Allocation (bytes)" "$slotted"
    fi
    check "Shared Memory Allocation (bytes)" "$slotted"
  done
  # Under the last, the smallest: the memory still free is no physical memory.
  physical_memory under "$scratch/meminfo" /proc/meminfo
else
  not_here "the memory fixture (a /proc/meminfo of the test's own)" "$unbound"
fi
if binds_here "$bind" /sys/devices/system/cpu/online; then
  printf '0-2\n' >"$scratch/online"
  report=$(under "$scratch/online" /sys/devices/system/cpu/online "$wine" "$exe" 1 0 v 2>&1 >/dev/null | tr -d '\r')
  check "Number of Processors in Machine" 3
else
  not_here "the processor fixture (a cpu/online of the test's own)" "$unbound"
fi

finish
