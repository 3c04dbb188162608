#!/bin/sh
# sysver-test's usage, options and lines of status 2 as the documents copy
# them, against what the program prints (src/gate.cpp holds them all):
# - the usage: the line of its refusal (sysver-test: usage: ...), then each
#   other form its help gives ("  or:  " lines), one a line; the help's
#   own "Usage:" line is the refusal's, with VERSION for its version. The
#   README's block after <!-- usage -->, the Windows zip's text's first
#   indented block (packaging/README-windows.txt) and the manual page's
#   SYNOPSIS each hold it, as their lines that begin with "sysver-test ";
# - the manual page's OPTIONS, an entry for each option of those forms;
# - the manual page's DIAGNOSTICS, an entry for each line of status 2 in
#   the order the program tells them, with the argument X, or the code's
#   HEX and DECIMAL, where the page has its italic placeholders.
# A copy that differs is named, its file and section, with what differs.
# Usage: test.sh SOURCE_DIR SYSVER_TEST   (SYSVER_TEST: the double, which
#   can also fail to read the running version)
set -u
. "$(dirname "$0")/../lib.sh"
cd "$1" || exit 2
program=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# said SCRIPT ARG...: the program's line on stderr, under SYSVER_SCRIPT=SCRIPT.
said() {
  script=$1
  shift
  { SYSVER_SCRIPT=$script "$program" "$@" >/dev/null; } 2>&1
}

SYSVER_SCRIPT=6.1 "$program" --help >"$scratch/help" || fail "sysver-test --help: status $?"
usage=$(said 6.1 | sed 's/^sysver-test: usage: //')
{
  printf '%s\n' "$usage"
  sed -n 's/^  or:  //p' "$scratch/help"
} >"$scratch/usage"
expect "the help's Usage line, VERSION for MAJOR[.MINOR[.REVISION]]" \
  "$(sed -n '1s/^Usage: //p' "$scratch/help" | sed 's/ VERSION$/ MAJOR[.MINOR[.REVISION]]/')" "$usage"
# The options, one a line, as the help's other forms name them.
sed 's/^sysver-test //' "$scratch/usage" | sed -n '2,$p' | tr '|' '\n' >"$scratch/options"
{
  said 6.1
  said 6.1 X 5.10
  said 6.1 -ge X
  said nomem -ge 5.10
  said rc=111 -ge 5.10 | sed 's/RC=0x6F=111$/RC=0xHEX=DECIMAL/'
} >"$scratch/diagnostics"

# roff SECTION: the manual page's SECTION as text, a line for each line of
# the synopsis (.br ends one) and for each entry's head (the line after
# .TP), with no other line: a macro line's words each in their font, joined
# without blanks by the macros of two fonts (.BR, .IR, .BI...), italic
# placeholders in capitals as the program writes them, and \c joining a
# line to the next.
roff() {
  awk -v section="$1" '
  /^\.SH / { inside = $0 == ".SH " section; next }
  !inside { next }
  /^\.TP/ { flush(); head = 1; next }
  /^\.br/ { flush(); next }
  /^\.(B|I|BR|RB|IR|RI|BI|IB)( |$)/ {
    if (section != "SYNOPSIS" && !head) next
    macro = substr($1, 2); rest = substr($0, length($1) + 2)
    text = ""; n = 0
    while (rest != "") {
      sub(/^ +/, "", rest)
      if (rest == "") break
      if (substr(rest, 1, 1) == "\"") { end = index(substr(rest, 2), "\""); word = substr(rest, 2, end - 1); rest = substr(rest, end + 2) }
      else { end = index(rest, " "); if (end == 0) end = length(rest) + 1; word = substr(rest, 1, end - 1); rest = substr(rest, end) }
      font = length(macro) == 1 ? macro : substr(macro, n % 2 + 1, 1)
      joined = sub(/\\c$/, "", word)
      gsub(/\\-/, "-", word); gsub(/\\&/, "", word)
      if (font == "I") word = toupper(word)
      text = text (n > 0 && length(macro) == 1 ? " " : "") word; n++
    }
    line = line (line != "" && !glued ? " " : "") text; glued = joined
    if (head) flush()
    next
  }
  { if (head) flush() }
  function flush() { if (line != "") print line; line = ""; head = 0; glued = 0 }
  END { flush() }
  ' man/sysver-test.1
}

# agrees WHERE GOT WANTED: the copy GOT, from WHERE, is the program's WANTED.
agrees() {
  if cmp -s "$2" "$3"; then
    ok "$1: as sysver-test prints it"
  else
    fail "$1 differs from what sysver-test prints (- the program, + the copy):"
    diff -u "$3" "$2" | sed -n '3,$s/^/    /p'
  fi
}

# sysver-test's lines of a block, without their indentation.
program_lines() { sed -n 's/^ *\(sysver-test .*\)/\1/p' | tr -d '\r'; }

awk '/^<!-- usage -->$/ { marked = 1; next } marked && /^```/ { if (inside) exit; inside = 1; next } inside' README.md |
  program_lines >"$scratch/readme"
agrees "README.md, the usage block after <!-- usage -->" "$scratch/readme" "$scratch/usage"
tr -d '\r' <packaging/README-windows.txt | awk '/^    / { inside = 1; print; next } inside { exit }' |
  program_lines >"$scratch/zip"
agrees "packaging/README-windows.txt, the zip's README.txt, its first indented block" "$scratch/zip" "$scratch/usage"
roff SYNOPSIS | program_lines >"$scratch/synopsis"
agrees "man/sysver-test.1, SYNOPSIS" "$scratch/synopsis" "$scratch/usage"
roff OPTIONS >"$scratch/described"
agrees "man/sysver-test.1, OPTIONS (an entry for each option)" "$scratch/described" "$scratch/options"
roff DIAGNOSTICS >"$scratch/listed"
agrees "man/sysver-test.1, DIAGNOSTICS" "$scratch/listed" "$scratch/diagnostics"
finish
