#!/bin/sh
# Makes the test run's private Wine prefix, once, reporting Windows 10; a
# fresh prefix reports Windows 7 and writes a line on stderr on its first run.
# Usage: wine_prefix.sh PREFIX WINE64
set -eu
export WINEPREFIX="$1" WINEDEBUG=-all
wine=$2
if [ ! -e "$WINEPREFIX/.made" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.made"
fi
