#!/bin/sh
# Every set-up block of the README and of the pages in docs/, read from the
# pages, run as written in a fresh minimal Debian 12 root of its own
# (tools/fresh-root: mmdebstrap's minbase variant, with git, and a clone of
# the commit), as root; the README's first block also as an ordinary user
# who may use sudo.
#
# What the pages hold, and how this test reads them:
# - A set-up block is a fenced block opened by a line that is exactly
#   "```sh"; nothing else in the pages opens a fence that way (transcripts
#   use ```console, snippets that a script pastes ```shell, other text
#   ```text). Every block runs in the clone's top folder.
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
#   a package's files), the logs in /var/log, and the backups dpkg and
#   debconf keep of their databases (*-old); /usr, /etc and the rest of /var,
#   /var/lib/dpkg/info included, are compared whole.
# - What a block promises: an install block (one that an undo block names,
#   or whose name begins with "Install") leaves a `sysver` on PATH that
#   prints the report; any other block exits 0, or, when its output ends
#   with sysver's 26-line report, with any status but 255 (sysver's status
#   is its answer, not a failure). An install block that an undo block names
#   is tested in that block's root.
# - Blocks contain no sudo: they run as root, and the README says "as root,
#   or with sudo" in its text. The first block runs as an ordinary user too,
#   who has sudo with a NOPASSWD rule.
#
# The blocks run side by side, SYSVER_FRESH_ROOT_JOBS (4) at a time; each
# root is unpacked from the cached tarball with the cached .deb files.
#
# Usage: fresh_root.sh SOURCE_DIR   (as root; exit status 77: skipped)
#        fresh_root.sh --block      (inside a root, in the clone: runs the
#                                    block SYSVER_BLOCK names and checks it)
#        fresh_root.sh --root CASE  (one case in a root of its own, for xargs)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/lib.sh"

# The pages' blocks: "names" lists them, "text NAME" prints one.
readme() {
  awk -v what="$1" -v want="${2:-}" '
    FNR == 1 { heading = ""; fence = "" }
    /^```/ {
      if (fence == "") { fence = $0; if ($0 == "```sh") { name = heading; if (what == "names") print name } }
      else if ($0 == "```") fence = ""
      next
    }
    fence == "" && /^#+ / { heading = $0; sub(/^#+ /, "", heading); next }
    fence == "```sh" && what == "text" && name == want { print }
  ' README.md docs/*.md
}
# marker NAME KIND: the NAMEs that block NAME's "# KIND:" lines give.
marker() { readme text "$1" | sed -n "s/^# $2: *//p"; }

if [ "${1:-}" = --block ]; then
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
  # chain NAME: what NAME needs first, then NAME.
  chain() {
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
  files() {
    find / \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run -o -path "$PWD" \
      -o -path /var/cache/apt -o -path /var/lib/apt -o -path /var/log -o -path '/var/lib/dpkg/*-old' \
      -o -path '/var/cache/debconf/*-old' \) -prune -o -printf '%y %p\n' | sort
  }

  target=$(marker "$block" undoes)
  if [ -n "$target" ]; then
    if needs "$block" && needs "$target"; then
      files >"$out/before"
      if run "$target"; then
        installed "$target"
        if run "$block"; then
          files >"$out/after"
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
  exit
fi

# One case, "N WHO NAME", in a fresh root: its log and "STATUS SECONDS" in
# $logs/N.log and N.status.
if [ "${1:-}" = --root ]; then
  n=${2%% *} rest=${2#* }
  who=${rest%% *} name=${rest#* }
  as=""
  [ "$who" = root ] || as=--user
  start=$(date +%s)
  SYSVER_BLOCK=$name "$src/tools/fresh-root" $as --pass SYSVER_BLOCK "$src" "sh tests/fresh_root.sh --block" >"$logs/$n.log" 2>&1
  echo "$? $(($(date +%s) - start))" >"$logs/$n.status"
  exit
fi

src=$(cd "$1" && pwd)

# Skipped where it cannot run, except under CI, where it must.
unavailable=""
[ "$(id -u)" = 0 ] || unavailable="it needs root to build and enter a Debian root"
command -v mmdebstrap >/dev/null || unavailable="${unavailable:-mmdebstrap is not installed (tools/install-deps ci)}"
command -v unshare >/dev/null || unavailable="${unavailable:-unshare is not installed}"
[ -z "$unavailable" ] || cannot_run "the fresh-root test" "$unavailable"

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
cases=$(readme names | while IFS= read -r name; do
  printf '%s\n' "$undone" | grep -qxF -- "$name" || printf 'root %s\n' "$name"
done)
cases="$cases
user $(readme names | head -n 1)"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export src logs
printf '%s\n' "$cases" | awk '{ print NR, $0 }' |
  xargs -d '\n' -n 1 -P "${SYSVER_FRESH_ROOT_JOBS:-4}" sh "$src/tests/fresh_root.sh" --root

n=0
while IFS= read -r line; do
  n=$((n + 1))
  status=lost seconds='?'
  [ ! -s "$logs/$n.status" ] || read -r status seconds <"$logs/$n.status"
  if [ "$status" = 0 ]; then
    ok "as ${line%% *}: ${line#* } ($seconds s)"
  else
    fail "as ${line%% *}: ${line#* } ($seconds s, status $status); the end of its log:"
    tail -n 60 "$logs/$n.log" | sed 's/^/    /'
  fi
  grep -E '^skip ' "$logs/$n.log" | sed 's/^/    /'
done <<EOF
$cases
EOF
finish
