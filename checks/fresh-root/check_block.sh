#!/bin/sh
# Inside a fresh root, in the clone: runs the set-up block that SYSVER_BLOCK
# names, with the blocks it needs first, and checks what it promises
# (checks/fresh-root/run.sh says what that is).
# Usage: SYSVER_BLOCK=NAME sh checks/fresh-root/check_block.sh
set -u
. "$(dirname "$0")/../lib.sh"
. "$(dirname "$0")/read_blocks.sh"

block=$SYSVER_BLOCK
out=$(mktemp -d)

# The report: 26 lines of a 13-column value, "=" and a title.
report_lines() { grep -c -E '^[ 0-9]{12}[0-9]=.' "$1"; }
# run NAME: the block as written, each command checked (sh -e); it passes
# with status 0, or with sysver's answer after its report.
run() {
  text=$(readme text "$1")
  if [ -z "$text" ]; then
    fail "no set-up block named '$1' in README.md or docs/"
    return 1
  fi
  echo "=== $1 (as $(id -un))"
  { sh -e -c "$text"; echo $? >"$out/status"; } 2>&1 | tee "$out/log"
  status=$(cat "$out/status")
  if [ "$status" = 0 ]; then
    ok "$1: status 0"
  elif [ "$status" != 255 ] && [ "$(tail -n 26 "$out/log" | report_lines -)" = 26 ]; then
    ok "$1: sysver's report, status $status"
  else
    fail "$1: status $status"
    return 1
  fi
}
# chain NAME: what NAME needs first, then NAME; but what already ran in a
# root that is a copy of one kept after SYSVER_PREPARED's chain.
ran=""
[ -z "${SYSVER_PREPARED:-}" ] || ran=$(chain_of "$SYSVER_PREPARED")
chain() {
  if printf '%s\n' "$ran" | grep -qxF -- "$1"; then
    ok "$1: run before, in the root this one is a copy of"
    return
  fi
  for before in $(marker "$1" after | tr ' ' '\001'); do
    chain "$(printf '%s' "$before" | tr '\001' ' ')" || return 1
  done
  run "$1"
}
needs() {
  for before in $(marker "$1" after | tr ' ' '\001'); do
    chain "$(printf '%s' "$before" | tr '\001' ' ')" || return 1
  done
}
installed() {
  where=$(command -v sysver) || {
    fail "$1: no sysver on PATH"
    return
  }
  sysver 1 0 v 2>"$out/report" >/dev/null
  expect "$1: report lines of $where 1 0 v" "$(report_lines "$out/report")" 26
}

target=$(marker "$block" undoes)
if [ -n "$target" ]; then
  if needs "$block" && needs "$target"; then
    root_files >"$out/before"
    if run "$target"; then
      installed "$target"
      if run "$block"; then
        root_files >"$out/after"
        if diff -u "$out/before" "$out/after"; then
          ok "$block: no file or folder left of '$target'"
        else
          fail "$block: the root's files differ from before '$target'"
        fi
      fi
    fi
  fi
elif needs "$block" && run "$block"; then
  case $block in Install*) installed "$block" ;; esac
fi
finish
