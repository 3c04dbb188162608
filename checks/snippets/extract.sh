#!/bin/sh
# The shell and batch snippets of the README, docs/ and the manual pages, as
# checks/snippets/test.sh describes them: writes each into FOLDER as N.text,
# N.cases (its "try:" lines, the prefix left out), N.where ("FILE:LINE") and
# N.kind ("sh", "bat" or "bats FOLDER"), and prints an "error FILE:LINE: WHY"
# line for each block that breaks the convention; fails after any.
# Usage: extract.sh SOURCE_DIR FOLDER
set -u
cd "$1" || exit 2
awk -v out="$2" '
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
' README.md docs/*.md man/*.1
