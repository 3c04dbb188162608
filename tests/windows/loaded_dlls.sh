#!/bin/sh
# sysver-test.exe asks for the version alone, so it must never load user32,
# which only slot 25 (the foreground window's process) needs and which costs
# a run under Wine about as much again as an empty program. Wine's loaddll
# trace names every DLL each process loads; sysver.exe's report, which reads
# slot 25, must show user32 in it, or the trace would prove nothing.
# Usage: loaded_dlls.sh WINE_LOADER SYSVER_EXE SYSVER_TEST_EXE   (WINEPREFIX set)
set -u
. "$(dirname "$0")/../lib.sh"
wine=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# loaded EXE ARG...: runs it under the trace, with its status in $status and
# the DLLs its own process loaded in $dlls, lower case, one a line, the
# program first, and in $names on one line. Wine's helpers trace too when they start with it, so each
# line is taken by the process id of the line that loads the program.
loaded() {
  status=0
  WINEDEBUG=+pid,+loaddll "$wine" "$@" </dev/null >/dev/null 2>"$scratch/trace" || status=$?
  dlls=$(awk -F: -v exe="$(basename "$1" | tr '[:upper:]' '[:lower:]')" '
    /:trace:loaddll:/ && /Loaded L"/ {
      path = $0
      sub(/.*Loaded L"/, "", path)
      sub(/".*/, "", path)
      n = split(path, part, /\\/)
      pid[++lines] = $1
      dll[lines] = tolower(part[n])
      if (own == "" && dll[lines] == exe) own = $1
    }
    END { for (i = 1; i <= lines; i++) if (own != "" && pid[i] == own) print dll[i] }' "$scratch/trace")
  names=$(printf '%s\n' "$dlls" | paste -s -d ' ' -)
}
has() { printf '%s\n' "$dlls" | grep -q -x -F "$1"; }

loaded "$2" 20 30 v
if ! has "$(basename "$2")"; then
  cannot_run "the DLLs a program loads" "Wine's loaddll trace names no program here: $(head -n 3 "$scratch/trace" |
    paste -s -d ' ')"
fi
expect "sysver.exe 20 30 v: status" "$status" 0
if has user32.dll; then ok "sysver.exe 20 30 v loads user32.dll"; else fail "sysver.exe 20 30 v loads no user32.dll: $names"; fi

loaded "$3" -ge 5
expect "sysver-test.exe -ge 5: status" "$status" 0
if ! has "$(basename "$3")" || ! has kernel32.dll; then
  fail "sysver-test.exe -ge 5: the trace names neither it nor kernel32: $names"
elif has user32.dll; then
  fail "sysver-test.exe -ge 5 loads user32.dll: $names"
else
  ok "sysver-test.exe -ge 5 loads no user32.dll: $names"
fi
finish
