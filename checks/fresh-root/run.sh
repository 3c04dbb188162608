#!/bin/sh
# Every set-up block of the README and of the pages in docs/, read from the
# pages, run as written in a fresh minimal Debian root of its own, of this
# machine's release (tools/fresh-root: mmdebstrap's minbase variant, with
# git, and a clone of the commit), as root; the README's first block also as
# an ordinary user who may use sudo. CI runs it on each release it runs on.
#
# What the pages hold, and how this test reads them:
# - A set-up block is a fenced block opened by a line that is exactly
#   "```sh"; nothing else in the pages opens a fence that way (transcripts
#   use ```console, snippets that a script pastes ```shell, other text
#   ```text). Every block runs in the clone's top folder, but a block whose
#   first lines hold "# in: PLACE", which another check runs in that place
#   (the source release's build, in checks/source-release/build.sh).
# - Each set-up block stands under a Markdown heading of its own (any level),
#   at most one per heading; the block's name is the heading's text, and no
#   two blocks of the pages have the same name.
# - A block whose first lines hold "# after: NAME" needs NAME's block first,
#   on the same machine: the test runs NAME (with its own "after", and so
#   on) in the same root first.
# - A block that holds "# undoes: NAME" removes what the install block NAME
#   put on the machine. The test runs the undo block's "after" chain and
#   NAME's, takes the root's file list, runs NAME, checks that `sysver` is on
#   PATH and prints the 26-line report, runs the undo block, and takes the
#   list again: it must equal the first. The list leaves out the clone
#   (builds go there), the kernel's and the run's mounts (/proc, /sys, /dev,
#   /tmp, /run), apt's downloads and package lists (/var/cache/apt,
#   /var/lib/apt: its caches and its own record of automatic installs, not
#   a package's files), man-db's cache of the manual pages (/var/cache/man,
#   which its trigger writes when a package brings pages: debhelper brings
#   man-db), the logs in /var/log, and the backups dpkg and
#   debconf keep of their databases (*-old); /usr, /etc and the rest of /var,
#   /var/lib/dpkg/info included, are compared whole.
# - What a block promises: an install block (one that an undo block names,
#   or whose name begins with "Install") leaves a `sysver` on PATH that
#   prints the report; any other block exits 0, or, when its output ends
#   with sysver's 26-line report, with any status but 255 (sysver's status
#   is its answer, not a failure). An install block that an undo block names
#   is tested in that block's root.
# - A block that another case runs first (one of its "after" blocks, or of
#   its undo block's install block) is no case of its own: that case runs it
#   as its own would, in a fresh root, with the same promise. But an install
#   block, whose sysver on PATH only its own case checks.
# - Where two cases or more run first just the chain of one block B (B's
#   "after" blocks, then B), the chain runs once, in a fresh root that is
#   then kept, and each of those cases runs in a copy of it: a machine on
#   which B's chain has just run, as in a root of its own, without running
#   the same build again for each (tools/fresh-root --keep, --from).
# - Blocks contain no sudo: they run as root, and the README says "as root,
#   or with sudo" in its text. The first block runs as an ordinary user too,
#   who has sudo with a NOPASSWD rule.
#
# The blocks run side by side, SYSVER_FRESH_ROOT_JOBS (4) at a time, the
# cases in copies of a kept root after the others; each other root is
# unpacked from the cached tarball with the cached .deb files.
#
# Each case makes its root in checks/fresh-root/run_case.sh, which runs the
# block inside it with checks/fresh-root/check_block.sh.
#
# Usage: checks/fresh-root/run.sh   (as root; exit status 77: skipped)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/../lib.sh"
. "$(dirname "$0")/read_blocks.sh"

src=$(cd "$(dirname "$0")/../.." && pwd)

needs_fresh_roots "the fresh-root test"

# One case per block, in a root of its own; an install block that an undo
# block names runs in that block's root. The first block once more as the
# user with sudo.
cd "$src" || exit
twice=$(readme names | sort | uniq -d)
if [ -n "$twice" ]; then
  fail "set-up blocks of the same name, which would run as one: $(printf '%s' "$twice" | tr '\n' ';')"
  finish
  exit
fi
undone=$(readme names | while IFS= read -r name; do marker "$name" undoes; done)
# prior NAME: what NAME's case runs before NAME: its "after" blocks' chains,
# and an undo block's also those of the install block's "after" blocks.
prior() {
  for block in "$1" "$(marker "$1" undoes)"; do
    [ -z "$block" ] || marker "$block" after | while IFS= read -r name; do chain_of "$name"; done
  done
}
run_first=$(readme names | while IFS= read -r name; do prior "$name"; done)
cases=$(readme names | while IFS= read -r name; do
  case $name in Install*) ;; *) ! printf '%s\n' "$run_first" | grep -qxF -- "$name" || continue ;; esac
  printf '%s\n' "$undone" | grep -qxF -- "$name" || printf 'root %s\n' "$name"
done)
# Cases whose roots run, before their own blocks, just the chain of one
# block B, the same for two or more: B's chain runs once in a root that is
# kept ("keep B"), and each of those cases in a copy of it ("from B<tab>NAME").
shares=$(printf '%s\n' "$cases" | while IFS= read -r line; do
  first=$(prior "${line#root }")
  last=$(printf '%s\n' "$first" | tail -n 1)
  [ -z "$last" ] || [ "$first" != "$(chain_of "$last")" ] || printf '%s\t%s\n' "$last" "${line#root }"
done | awk -F '\t' '{ n[$1]++; line[NR] = $0; b[NR] = $1 } END { for (i = 1; i <= NR; i++) if (n[b[i]] > 1) print line[i] }')
kept=$(printf '%s\n' "$shares" | cut -f 1 | sort -u | sed '/^$/d; s/^/keep /')
from=$(printf '%s\n' "$shares" | sed '/^$/d; s/^/from /')
cases=$(printf '%s\n' "$cases" | awk -v shares="$shares" '
  BEGIN { n = split(shares, line, "\n"); for (i = 1; i <= n; i++) { sub(/^[^\t]*\t/, "", line[i]); taken["root " line[i]] = 1 } }
  !($0 in taken)')
cases="$cases${kept:+
$kept}
user $(readme names | head -n 1)${from:+
$from}"

logs=$(mktemp -d)
kept_roots=$(mktemp -d "${SYSVER_FRESH_ROOT_CACHE:-/var/cache/sysver-fresh-root}/kept.XXXXXX")
trap 'rm -rf "$logs" "$kept_roots"' EXIT
# The cases that copy a kept root after all the others.
printf '%s\n' "$cases" | awk '{ print NR, $0 }' | grep -v '^[0-9]* from ' |
  xargs -d '\n' -n 1 -P "${SYSVER_FRESH_ROOT_JOBS:-4}" sh "$src/checks/fresh-root/run_case.sh" "$src" "$logs" "$kept_roots"
printf '%s\n' "$cases" | awk '{ print NR, $0 }' | grep '^[0-9]* from ' |
  xargs -d '\n' -n 1 -P "${SYSVER_FRESH_ROOT_JOBS:-4}" sh "$src/checks/fresh-root/run_case.sh" "$src" "$logs" "$kept_roots"

n=0
while IFS= read -r line; do
  n=$((n + 1))
  status=lost seconds='?'
  [ ! -s "$logs/$n.status" ] || read -r status seconds <"$logs/$n.status"
  who=${line%% *} what=${line#* }
  case $who in
    keep) what="$what, in the root kept for the cases after it" who=root ;;
    from) what="${what#*	}, in a copy of the root after ${what%%	*}" who=root ;;
  esac
  if [ "$status" = 0 ]; then
    ok "as $who: $what ($seconds s)"
  else
    fail "as $who: $what ($seconds s, status $status); the end of its log:"
    tail -n 200 "$logs/$n.log" | sed 's/^/    /'
  fi
  grep -E '^skip ' "$logs/$n.log" | sed 's/^/    /'
done <<EOF
$cases
EOF
finish
