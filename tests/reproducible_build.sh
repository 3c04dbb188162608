#!/bin/sh
# One of the reproducibility check's two builds, run by tests/reproducible.sh
# under that build's conditions: every workflow preset in the clone at once,
# each into its own log and status file. It configures and builds the target
# "artifacts", which builds the programs they hold, and leaves the rest of
# the build and the tests to the workflows' own runs: under another user, a
# shifted clock and its preloaded library, they would test the conditions,
# not the artifacts (and Wine, which makes the Windows tests' prefix, does
# not start under libfaketime).
# Usage: reproducible_build.sh CLONE LOGS PRESET...
#   (LOGS-PRESET.log, .status and .steps are written for each PRESET)
set -u
clone=$1
logs=$2
shift 2
for preset in "$@"; do
  (
    cd "$clone" &&
      cmake -DPRESETS=CMakePresets.json -DWORKFLOW="$preset" -P tests/packaging_presets.cmake >"$logs-$preset.steps" &&
      while read -r type step; do
        case $type in
          configure) cmake --preset "$step" ;;
          artifacts) cmake --build --preset "$step" ;;
        esac || exit
      done <"$logs-$preset.steps" >"$logs-$preset.log" 2>&1
    echo $? >"$logs-$preset.status"
  ) &
done
wait
