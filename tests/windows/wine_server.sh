#!/bin/sh
# Starts or stops the Wine server of the test run's prefix. Kept running, it
# spares each test a cold start, whose helpers hold on to the starter's
# pipes for seconds; they start here, with nothing of the tests' to hold.
# Usage: wine_server.sh start|stop WINE64   (WINEPREFIX set)
set -u
case $1 in
  start)
    wineserver -p </dev/null >/dev/null 2>&1
    "$2" cmd /c exit 0 </dev/null >/dev/null 2>&1
    ;;
  stop) wineserver -k </dev/null >/dev/null 2>&1 || true ;;
esac
