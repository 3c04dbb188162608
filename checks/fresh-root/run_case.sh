#!/bin/sh
# One case of the fresh-root test, "N WHO NAME", with its log and
# "STATUS SECONDS" in LOGS/N.log and N.status; the fresh-root test runs its
# cases side by side through xargs. WHO is root or user (the user with
# sudo): the block NAME in a fresh root of its own. Or it is keep: NAME's
# chain, whose root is then kept in KEPT; or from, with NAME "B<tab>NAME":
# the block NAME in a copy of the root kept after B's chain.
# Usage: run_case.sh SOURCE_DIR LOGS KEPT "N WHO NAME"
set -u
src=$1
logs=$2
kept=$3
n=${4%% *} rest=${4#* }
who=${rest%% *} name=${rest#* }
# kept_root NAME: where the root kept after NAME's chain is.
kept_root() { printf '%s/%s' "$kept" "$(printf '%s' "$1" | tr -c 'A-Za-z0-9' _)"; }
set --
prepared=""
case $who in
  user) set -- --user ;;
  keep) set -- --keep "$(kept_root "$name")" ;;
  from)
    prepared=${name%%	*} name=${name#*	}
    set -- --from "$(kept_root "$prepared")"
    ;;
esac
start=$(date +%s)
if [ -n "$prepared" ] && [ ! -d "$(kept_root "$prepared")" ]; then
  echo "no root was kept after '$prepared': its case failed" >"$logs/$n.log"
  false
else
  SYSVER_BLOCK=$name SYSVER_PREPARED=$prepared "$src/tools/fresh-root" "$@" --pass SYSVER_BLOCK --pass SYSVER_PREPARED \
    "$src" "sh checks/fresh-root/check_block.sh" >"$logs/$n.log" 2>&1
fi
echo "$? $(($(date +%s) - start))" >"$logs/$n.status"
