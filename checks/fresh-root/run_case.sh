#!/bin/sh
# One case of the fresh-root test, "N WHO NAME", in a fresh root of its own:
# the block NAME, as WHO (root, or the user with sudo), with its log and
# "STATUS SECONDS" in LOGS/N.log and N.status. The fresh-root test runs
# its cases side by side through xargs.
# Usage: run_case.sh SOURCE_DIR LOGS "N WHO NAME"
set -u
src=$1
logs=$2
n=${3%% *} rest=${3#* }
who=${rest%% *} name=${rest#* }
as=""
[ "$who" = root ] || as=--user
start=$(date +%s)
SYSVER_BLOCK=$name "$src/tools/fresh-root" $as --pass SYSVER_BLOCK "$src" "sh checks/fresh-root/check_block.sh" >"$logs/$n.log" 2>&1
echo "$? $(($(date +%s) - start))" >"$logs/$n.status"
