#!/bin/sh
# CMakePresets.json is what tools/presets writes from targets.txt: a change
# to one without the other fails here, with the difference.
# Usage: test.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib.sh"
src=$1
if difference=$(sh "$src/tools/presets" | diff -u "$src/CMakePresets.json" -); then
  ok "CMakePresets.json is what tools/presets writes from targets.txt"
else
  fail "CMakePresets.json is not what tools/presets writes from targets.txt (- the file, + the table's);" \
    "tools/presets >CMakePresets.json writes it:"
  printf '%s\n' "$difference"
fi
finish
