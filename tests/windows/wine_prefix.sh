#!/bin/sh
# Makes a private Wine prefix of the test run's, once (again when this script
# changes), reporting Windows 10; a fresh prefix reports Windows 7 and
# writes a line on stderr on its first run. Its graphics driver is Wine's
# null one, so that a test can put a window of its own in the foreground
# with no display. ARCH is win64, or win32 for 32-bit Windows on its own;
# Wine reads it from the prefix from then on.
# Usage: wine_prefix.sh PREFIX win64|win32 WINE_LOADER
set -eu
export WINEPREFIX="$1" WINEDEBUG=-all
arch=$2
wine=$3
for tool in wineboot wineserver; do
  command -v "$tool" >/dev/null ||
    { echo "wine_prefix.sh: no $tool: Debian's wine package has it (tools/install-deps windows)" >&2 && exit 1; }
done
if [ ! -e "$WINEPREFIX/.made" ] || [ "$0" -nt "$WINEPREFIX/.made" ]; then
  [ -d "$WINEPREFIX" ] && wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  WINEARCH=$arch wineboot -i >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.made"
fi
