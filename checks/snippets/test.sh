#!/bin/sh
# Every shell snippet of the README, the pages in docs/ and the manual pages,
# read from the documents, run as a reader pastes it into a script under
# `set -eu`: in each shell named on the command line, with the build's
# doubles first on PATH, for each running version its document gives, with
# the exact stdout, stderr and status it gives for each.
#
# How a document marks a snippet and what it must give:
# - A case is a line "try: RELEASE | STATUS | STDOUT | STDERR". RELEASE is
#   what SYSVER_SCRIPT holds for the run, or "none" for a run without
#   sysver and sysver-test on PATH; STDOUT and STDERR are the exact bytes,
#   written as printf's %b reads them (\n a line break; the bytes to the
#   last line break included), blanks around each field left out. No field
#   but STDERR holds a "|".
# - Markdown: a snippet is a fenced block opened by a line that is exactly
#   "```shell". Its cases are the "try:" lines of the HTML comment that ends
#   on the line before the fence. ("```sh" opens the set-up blocks that
#   checks/fresh-root/run.sh runs; they are not snippets.) A block opened by
#   "```bash" after a comment holding "bats: FOLDER" is an excerpt of a bats
#   file that runs as printed from a file in FOLDER: with the doubles
#   first on PATH it passes and skips nothing, and with the real programs
#   first it fails.
# - A manual page: a snippet is an .EX block whose cases are the `.\" try:`
#   comment lines among the requests right before its .EX. An .EX block
#   that is not run says why in a `.\" not run:` comment there instead. The
#   block is unescaped as roff reads it: \- \e \(aq \(dq \(ga \& and nothing
#   else.
# - A fenced block opened by "```bat" with cases is a batch snippet: the
#   Windows suite runs it under Wine's cmd (tests/windows/examples.sh, which
#   takes them from checks/snippets/extract.sh), its status whole and
#   its line breaks CR LF compared as LF.
# - The cases of a snippet reach both sides of its threshold: at least two
#   of them differ in status or stdout.
#
# zsh runs each snippet natively, as a reader's zsh script would: the
# snippets keep to what it shares with POSIX sh (no variable named status,
# which zsh keeps for itself).
#
# Usage: test.sh SOURCE_DIR DOUBLE_DIR PROGRAM_DIR BATS NAME=SHELL...
#   DOUBLE_DIR holds the doubles, PROGRAM_DIR the real programs; BATS and
#   each SHELL as CMake's find_program found it (NAME-NOTFOUND when missing:
#   that fails under CI and is skipped elsewhere). busybox runs its sh.
# The snippets are read by checks/snippets/extract.sh.
set -u

. "$(dirname "$0")/../lib.sh"
src=$(cd "$1" && pwd)
double=$(cd "$2" && pwd)
programs=$(cd "$3" && pwd)
bats=$4
shift 4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/snippets" "$work/run"
sh "$(dirname "$0")/extract.sh" "$src" "$work/snippets" >"$work/errors"
while IFS= read -r line; do fail "${line#error }"; done <"$work/errors"

find_shells "$@"


# try SNIPPET SHELL_NAME SHELL_COMMAND RELEASE STATUS STDOUT STDERR: one
# run, compared.
try() {
  where=$(cat "$work/snippets/$1.where")
  if [ "$4" = none ]; then
    path=/usr/bin:/bin
    if PATH=$path command -v sysver >/dev/null || PATH=$path command -v sysver-test >/dev/null; then
      skip "$where in $2 without sysver: this machine has one installed"
      return
    fi
  else
    path=$double:$PATH
  fi
  printf 'set -eu\n' >"$work/script"
  cat "$work/snippets/$1.text" >>"$work/script"
  printf '%b' "$6" >"$work/want.out"
  printf '%b' "$7" >"$work/want.err"
  # shellcheck disable=SC2086
  (cd "$work/run" && PATH=$path SYSVER_SCRIPT=$4 $3 "$work/script" </dev/null >"$work/got.out" 2>"$work/got.err")
  got=$?
  if [ "$got" = "$5" ] && cmp -s "$work/got.out" "$work/want.out" && cmp -s "$work/got.err" "$work/want.err"; then
    return 0
  fi
  fail "$where in $2 on $4: got status $got, stdout '$(shown "$work/got.out")', stderr '$(shown "$work/got.err")';" \
    "wanted $5, '$(shown "$work/want.out")', '$(shown "$work/want.err")'"
  return 1
}


# bats_excerpt SNIPPET FOLDER: as printed, in a file of FOLDER.
bats_excerpt() {
  where=$(cat "$work/snippets/$1.where")
  case $bats in
    *-NOTFOUND)
      not_here "$where" "bats is not installed (tools/install-deps ci)"
      return
      ;;
  esac
  copy=$work/bats/$2
  mkdir -p "$copy"
  cp -R "$src/$2/." "$copy"
  cp "$work/snippets/$1.text" "$copy/excerpt.bats"
  if PATH=$double:$PATH "$bats" "$copy/excerpt.bats" >"$work/bats.log" 2>&1 && ! grep -q '# skip' "$work/bats.log"; then
    ok "$where: the bats excerpt passes against the doubles ($(grep -c '^ok' "$work/bats.log") tests)"
  else
    fail "$where: the bats excerpt against the doubles:"
    sed 's/^/    /' "$work/bats.log"
  fi
  if PATH=$programs:$PATH "$bats" "$copy/excerpt.bats" >"$work/bats.log" 2>&1; then
    fail "$where: the bats excerpt passes against the real programs, where it tests nothing"
  else
    ok "$where: the bats excerpt fails against the real programs"
  fi
  # The scripts under test made into installers that set their own PATH,
  # where the real programs are: with the doubles first on the test's PATH,
  # the excerpt must still fail.
  for script in "$copy"/*.sh; do
    sed -i "1a PATH=$programs:/usr/bin:/bin; export PATH" "$script"
  done
  if PATH=$double:$PATH "$bats" "$copy/excerpt.bats" >"$work/bats.log" 2>&1; then
    fail "$where: the bats excerpt passes where the script under test sets its own PATH to the real programs"
  else
    ok "$where: the bats excerpt fails where the script under test sets its own PATH to the real programs"
  fi
}

for kind in "$work"/snippets/*.kind; do
  [ -e "$kind" ] || break
  n=$(basename "$kind" .kind)
  where=$(cat "$work/snippets/$n.where")
  read -r what folder <"$kind"
  if [ "$what" = bats ]; then
    bats_excerpt "$n" "$folder"
    continue
  fi
  outcomes=$(while IFS='|' read -r _ status out _; do echo "$(trim "$status") $(trim "$out")"; done \
    <"$work/snippets/$n.cases" | sort -u | wc -l)
  [ "$outcomes" -ge 2 ] || fail "$where: its cases do not reach both sides: every one gives the same"
  [ "$what" = sh ] || continue # a batch snippet is the Windows suite's
  while IFS= read -r shell; do
    [ -n "$shell" ] || continue
    name=${shell%% *} command=${shell#* }
    failed_before=$failed releases=""
    while IFS='|' read -r release status out err; do
      release=$(trim "$release")
      try "$n" "$name" "$command" "$release" "$(trim "$status")" "$(trim "$out")" "$(trim "$err")" &&
        releases="$releases $release"
    done <"$work/snippets/$n.cases"
    [ "$failed" != "$failed_before" ] || ok "$where in $name on$releases"
  done <<EOF
$shells
EOF
done
[ -e "$work/snippets/1.kind" ] || fail "no snippet found in the documents"

finish
