#!/bin/sh
# Makes the test run's private Wine prefix, once (again when this script
# changes), reporting Windows 10; a fresh prefix reports Windows 7 and
# writes a line on stderr on its first run. Its graphics driver is Wine's
# null one, so that a test can put a window of its own in the foreground
# with no display. WINEARCH, when set, says which kind to make (win32 for
# 32-bit Windows on its own); a prefix that Wine made already when the tests
# were listed is only set up.
# Usage: wine_prefix.sh WINE_LOADER   (WINEPREFIX set, WINEARCH as the prefix)
set -eu
export WINEDEBUG=-all
wine=$1
command -v wineserver >/dev/null ||
  { echo "wine_prefix.sh: no wineserver: Debian's wine package has it (tools/install-deps windows)" >&2 && exit 1; }
if [ ! -e "$WINEPREFIX/.made" ] || [ -n "$(find "$0" -newer "$WINEPREFIX/.made")" ]; then
  if [ -e "$WINEPREFIX/.made" ]; then
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
  fi
  "$wine" wineboot.exe -i >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.made"
fi
