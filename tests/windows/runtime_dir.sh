#!/bin/sh
# The docs' line for a session without XDG_RUNTIME_DIR (a chroot, a
# container), as docs/windows.md and README.txt give it: in a prefix as a
# reader makes one, with Wine's own display driver (the suite's prefix has
# the null one, which never reaches libwayland), and through the wine on
# PATH, a comparison then writes nothing on standard error. Without it,
# Wine 10 writes libwayland's line there whenever a program starts with no
# other Wine program running; Wine 8 writes none.
# Usage: runtime_dir.sh SOURCE_DIR SYSVER_TEST_EXE   (WINEARCH as the prefix)
set -u
. "$(dirname "$0")/../lib.sh"
tester=$2
scratch=$(mktemp -d)
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all
unset XDG_RUNTIME_DIR
# The line's own folder goes too, once made.
trap 'wineserver -k 2>/dev/null; rm -rf "$scratch" ${XDG_RUNTIME_DIR:+"$XDG_RUNTIME_DIR"}' EXIT

line=$(sed -n 's/^\$ \(export XDG_RUNTIME_DIR=.*\)$/\1/p' "$1/docs/windows.md")
expect "README.txt's line, as the page's" "$(tr -d '\r' <"$1/packaging/README-windows.txt" | sed -n 's/^    \(export XDG_RUNTIME_DIR=.*\)$/\1/p')" \
  "$line"

# stderr_of: what sysver-test -ge 1 writes on standard error, with its
# status, started as a reader starts it: with no wineserver running, which
# then starts the desktop process that loads the display driver. (While one
# runs, as right after wineboot, a program starts none.)
stderr_of() {
  wineserver -w
  wine "$tester" -ge 1 </dev/null >/dev/null 2>"$scratch/stderr"
  status=$?
  tr -d '\r' <"$scratch/stderr"
  echo "status $status"
}
wine wineboot.exe -i >/dev/null 2>&1
release=$(wine --version 2>/dev/null)
without=$(stderr_of)
case $release in
  wine-8.*) expect "$release, without XDG_RUNTIME_DIR" "$without" "status 0" ;;
  *) expect "$release, without XDG_RUNTIME_DIR" "$without" \
    "$(printf 'error: XDG_RUNTIME_DIR is invalid or not set in the environment.\nstatus 0')" ;;
esac
eval "$line"
expect "after '$line': a folder of the user's own" "$(stat -c '%a %u' "$XDG_RUNTIME_DIR")" "700 $(id -u)"
expect "after '$line'" "$(stderr_of)" "status 0"

finish
