#!/bin/sh
# Inside the container-build check's fresh root, in the clone, as root
# without CAP_SYS_ADMIN: shows that the capability is gone and that no
# namespace can be made, installs what the workflows need, then runs each
# WORKFLOW, one after the other, and lists every skip its tests reported. A
# test that ctest counts as skipped without saying why fails the check.
# Usage: sh checks/container-build/inside.sh WORKFLOW...
set -u
. "$(dirname "$0")/../lib.sh"
logs=$(mktemp -d)

# CAP_SYS_ADMIN is capability 21; sed's own sets are those its parent passes on.
for set in Eff Prm Bnd Inh Amb; do
  mask=$(sed -n "s/^Cap$set:[[:space:]]*//p" /proc/self/status)
  expect "CAP_SYS_ADMIN in Cap$set ($mask)" $(((0x$mask >> 21) & 1)) 0
done
if refused=$(unshare --mount true 2>&1); then
  fail "unshare --mount made a mount namespace"
else
  ok "unshare --mount: $refused"
fi

began=$(date +%s)
if tools/install-deps package >"$logs/install.log" 2>&1 && tools/install-deps windows >>"$logs/install.log" 2>&1; then
  ok "tools/install-deps package, then windows, in $(($(date +%s) - began)) s"
else
  fail "tools/install-deps package, then windows; its log:"
  cat "$logs/install.log"
  finish
  exit
fi

# skips WORKFLOW LOG: the skips the workflow's tests reported, in ctest's
# record of the run (LOG), each as "TEST: REASON": a shell test's "skip"
# lines, and the line after GoogleTest's "Skipped", which is the fixture's
# reason.
skips() {
  awk '/^[0-9]+\/[0-9]+ Test: / { test = $3 }
    reason { print test ": " $0; reason = 0; next }
    /: Skipped$/ { reason = 1 }
    /^skip / { print test ": " substr($0, 6) }' "$2" | LC_ALL=C sort -u >"$logs/$1.skips"
  while IFS= read -r line; do skip "$1: $line"; done <"$logs/$1.skips"
}

for workflow in "$@"; do
  began=$(date +%s)
  cmake --workflow --preset "$workflow" >"$logs/$workflow.log" 2>&1
  status=$?
  expect "cmake --workflow --preset $workflow, in $(($(date +%s) - began)) s: status" "$status" 0
  [ "$status" = 0 ] || tail -n 80 "$logs/$workflow.log"
  tests=$(sed -n 's/^Test project //p' "$logs/$workflow.log")
  [ -n "$tests" ] || continue
  skips "$workflow" "$tests/Testing/Temporary/LastTest.log"
  # What ctest counts as skipped, each with a reason among those.
  sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$logs/$workflow.log" | LC_ALL=C sort -u >"$logs/skipped"
  while IFS= read -r test; do
    cut -d ' ' -f 1 "$logs/$workflow.skips" | grep -q -x -F "$test:" || fail "$workflow: $test is skipped without a reason"
  done <"$logs/skipped"
done

finish
