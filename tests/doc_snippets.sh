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
#   tests/fresh_root.sh runs; they are not snippets.) A block opened by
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
#   takes the snippets from this test's --extract), its status whole and
#   its line breaks CR LF compared as LF.
# - The cases of a snippet reach both sides of its threshold: at least two
#   of them differ in status or stdout.
#
# zsh runs each snippet natively, as a reader's zsh script would: the
# snippets keep to what it shares with POSIX sh (no variable named status,
# which zsh keeps for itself).
#
# Usage: doc_snippets.sh SOURCE_DIR DOUBLE_DIR PROGRAM_DIR BATS NAME=SHELL...
#   DOUBLE_DIR holds the doubles, PROGRAM_DIR the real programs; BATS and
#   each SHELL as CMake's find_program found it (NAME-NOTFOUND when missing:
#   that fails under CI and is skipped elsewhere). busybox runs its sh.
#        doc_snippets.sh --extract SOURCE_DIR FOLDER
#   writes the snippets into FOLDER, each as N.text, N.cases (its "try:"
#   lines, the prefix left out), N.where ("FILE:LINE") and N.kind ("sh",
#   "bat" or "bats FOLDER"), and prints an "error FILE:LINE: WHY" line for
#   each block that breaks the convention.
set -u

# extract SOURCE_DIR FOLDER
extract() {
  (cd "$1" && awk -v out="$2" '
  function start(kind) { n++; file = out "/" n; print kind >(file ".kind"); print FILENAME ":" FNR >(file ".where")
                         printf "%s", cases >(file ".cases"); close(file ".kind"); close(file ".where")
                         close(file ".cases"); inside = 1 }
  function stop() { if (inside) close(file ".text"); inside = 0 }
  function problem(why) { print "error " FILENAME ":" FNR ": " why; errors++ }
  # roff: the escapes a shell line needs; any other one is an error.
  function unroff(line,   text, c, name) {
    text = ""
    while ((c = index(line, "\\")) > 0) {
      text = text substr(line, 1, c - 1); line = substr(line, c + 1)
      if (line ~ /^-/) { text = text "-"; line = substr(line, 2) }
      else if (line ~ /^e/) { text = text "\\"; line = substr(line, 2) }
      else if (line ~ /^&/) line = substr(line, 2)
      else if (line ~ /^\(/) {
        name = substr(line, 2, 2); line = substr(line, 4)
        if (name == "aq") text = text "\047"; else if (name == "dq") text = text "\""
        else if (name == "ga") text = text "`"; else { problem("the escape \\(" name " in a snippet"); return "" }
      } else { problem("the escape \\" substr(line, 1, 1) " in a snippet"); return "" }
    }
    return text line
  }
  FNR == 1 { stop(); fence = ""; comment = 0; ended = -1; cases = ""; notes = ""; example = 0; roff = FILENAME ~ /\.1$/ }

  # Markdown
  !roff && fence == "" && !comment && /^<!--/ { comment = 1; cases = ""; notes = "" }
  !roff && comment {
    line = $0; sub(/^<!--/, "", line)
    if (sub(/-->[ \t]*$/, "", line)) { comment = 0; ended = FNR }
    if (line ~ /^[ \t]*try:/) { sub(/^[ \t]*try:[ \t]*/, "", line); cases = cases line "\n" }
    else if (line ~ /^[ \t]*bats:/) { sub(/^[ \t]*bats:[ \t]*/, "", line); notes = line }
    next
  }
  !roff && /^```/ {
    if (fence == "") {
      fence = $0
      if (ended != FNR - 1) { cases = ""; notes = "" }
      if (fence == "```shell") { if (cases == "") problem("a ```shell block without try: cases"); else start("sh") }
      else if (fence == "```bat" && cases != "") start("bat")
      else if (fence == "```bash" && notes != "") start("bats " notes)
      else if (cases != "") problem("try: cases before a block that is not ```shell or ```bat")
    } else if ($0 == "```") { fence = ""; stop() }
    next
  }
  !roff && inside { print >(file ".text") }

  # roff
  roff && /^\.\\" try:/ { line = $0; sub(/^\.\\" try:[ \t]*/, "", line); cases = cases line "\n"; next }
  roff && /^\.\\" not run:/ { notes = "not run"; next }
  roff && /^\.EX/ {
    if (cases != "" && notes != "") problem("an .EX block both with try: cases and not run")
    else if (cases != "") start("sh")
    else if (notes == "") problem("an .EX block with neither try: cases nor a \"not run:\" note")
    example = 1; next
  }
  roff && /^\.EE/ { stop(); example = 0; cases = ""; notes = ""; next }
  roff && example && inside { line = unroff($0); if (line != "" || $0 == "") print line >(file ".text"); next }
  roff && !example && !/^\./ { cases = ""; notes = "" }
  END { exit errors > 0 }
' README.md docs/*.md man/*.1)
}
if [ "${1:-}" = --extract ]; then
  extract "$2" "$3"
  exit
fi

. "$(dirname "$0")/lib.sh"
src=$(cd "$1" && pwd)
double=$(cd "$2" && pwd)
programs=$(cd "$3" && pwd)
bats=$4
shift 4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/snippets" "$work/run"
extract "$src" "$work/snippets" >"$work/errors"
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
      if [ -n "${CI:-}" ]; then fail "$where: under CI bats must run, but it is not installed"; else
        skip "$where: bats is not installed (tools/install-deps ci)"
      fi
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
