#!/bin/sh
# Makes the test run's private Wine prefix, once (again when this script
# changes), reporting Windows 10; a fresh prefix reports Windows 7 and
# writes a line on stderr on its first run. Its graphics driver is Wine's
# null one, so that a test can put a window of its own in the foreground
# with no display.
# Usage: wine_prefix.sh PREFIX WINE64
set -eu
export WINEPREFIX="$1" WINEDEBUG=-all
wine=$2
for tool in wineboot wineserver; do
  command -v "$tool" >/dev/null ||
    { echo "wine_prefix.sh: no $tool: Debian's wine package has it (tools/install-deps windows)" >&2 && exit 1; }
done
if [ ! -e "$WINEPREFIX/.made" ] || [ "$0" -nt "$WINEPREFIX/.made" ]; then
  [ -d "$WINEPREFIX" ] && wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.made"
fi
