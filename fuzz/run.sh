#!/bin/sh
# A fuzzer for SYSVER_FUZZ_SECONDS (30 by default), from its committed
# corpus, which it only reads: new inputs go to a scratch folder made anew.
# Usage: run.sh FUZZER SCRATCH CORPUS
set -eu
rm -rf "$2"
mkdir "$2"
exec "$1" -max_total_time="${SYSVER_FUZZ_SECONDS:-30}" -print_final_stats=1 "$2" "$3"
