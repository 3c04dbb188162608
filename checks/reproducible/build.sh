#!/bin/sh
# One of the reproducibility check's two builds, run by checks/reproducible/run.sh
# under that build's conditions: every tree in the clone at once, each into
# its own log and status file. It configures the tree and builds its
# package, with the programs it holds, and leaves the rest of the build and
# the tests to the workflows' own runs: under another user, a shifted clock
# and its preloaded library, they would test the conditions, not the
# artifacts (and Wine, which makes the Windows tests' prefix, does not start
# under libfaketime).
# Usage: build.sh CLONE LOGS CONFIGURE_PRESET,BUILD_PRESET...
#   (LOGS-CONFIGURE_PRESET.log and .status are written for each)
set -u
clone=$1
logs=$2
shift 2
for tree in "$@"; do
  preset=${tree%,*}
  {
    (cd "$clone" && cmake --preset "$preset" && cmake --build --preset "${tree#*,}") >"$logs-$preset.log" 2>&1 </dev/null
    echo $? >"$logs-$preset.status"
  } &
done
wait
