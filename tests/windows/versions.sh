#!/bin/sh
# The Windows versions table of docs/windows.md under the Wine that runs it:
# each row's recipe for that Wine, read from the document and run as a
# reader runs it in a shell, with the wine and winecfg on PATH (Debian's
# wine takes the 32-bit loader where wine32 is installed, and so writes the
# registry's 32-bit view); then the version that Wine reports (that wine's
# cmd's ver, sysver's report, sysver-test -eq of each width given, which
# must also write nothing on standard error) must be the one the row gives
# for that Wine, and lie among the release's own; cmd reads the status of
# sysver 6 1 whole, and of every gate line of the table, which holds from
# its own row down. A recipe for another kind of prefix must fail there and
# leave the version as it was. The table's releases are in ascending order.
# Last, the prefix is set back to Windows 10 by that row's recipe. A step
# that Wine itself fails, and not sysver, is said to be Wine's failure and
# runs once more (step); whatever sysver does wrong fails at once.
#
# README.txt's recipes for Wine (its indented blocks that run winecfg or
# reg) must each be one that the table's run has proved.
#
# A row's cell for a Wine is "RECIPE[, or RECIPE][ in a 32-bit prefix| in a
# 64-bit prefix]: VERSION", each RECIPE a command in backquotes or a link to
# a heading of the page, whose first ```text block is the recipe; a link
# may be followed by " with NAME=VALUE", which replaces the block's line
# NAME=....
# Usage: versions.sh SOURCE_DIR WINE_LOADER SYSVER_EXE SYSVER_TEST_EXE
#   (WINEPREFIX set, WINEARCH=win32 for a 32-bit prefix; in a 64-bit
#   prefix, SYSVER_TEST_OTHER_WIDTH may name a sysver-test.exe of the other
#   width, which must read each version the same)
set -u
. "$(dirname "$0")/../lib.sh"
doc=$1/docs/windows.md
readme=$1/packaging/README-windows.txt
wine=$2
exe=$3
testers="$4 ${SYSVER_TEST_OTHER_WIDTH:-}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Now and then Wine cannot set up a new process: before the program runs,
# it fails to map the page that it shares with every process at that
# page's fixed address (STATUS_CONFLICTING_ADDRESSES) and exits with status
# 1, the status of a gate that does not hold. WINEDEBUG=-all keeps that
# silent, so Wine's errors on virtual memory are let through, to tell such
# a failure from the programs' own.
WINEDEBUG=${WINEDEBUG:+$WINEDEBUG,}err+virtual
export WINEDEBUG

# in_wine COMMAND...: COMMAND's status in $wine_status, its output and
# standard error as Linux text in $scratch/wine.out and $scratch/wine.err.
in_wine() {
  "$@" </dev/null >"$scratch/raw.out" 2>"$scratch/raw.err"
  wine_status=$?
  as_text
}
as_text() {
  tr -d '\r' <"$scratch/raw.out" >"$scratch/wine.out"
  tr -d '\r' <"$scratch/raw.err" >"$scratch/wine.err"
}
# wine_said: the status, output and standard error of the step just run.
wine_said() {
  printf "status %s, output '%s', stderr '%s'" "$wine_status" "$(shown "$scratch/wine.out")" \
    "$(shown "$scratch/wine.err")"
}
# wine_could_not_start: Wine said that it could not set up the process.
wine_could_not_start() { grep -q 'wine: failed to map the shared user data' "$scratch/wine.err"; }
# step WHAT STEP: the function STEP, which fails only where Wine failed it,
# and not the program it runs. Then the failure is said to be Wine's, and
# STEP runs once more; a second such failure fails the test. What STEP
# leaves is then checked as usual.
step() {
  "$2" && return 0
  printf 'wine %s: %s: a failure of Wine, not of sysver; once more\n' "$1" "$(wine_said)"
  "$2" && return 0
  fail "Wine failed $1 twice: $(wine_said)"
}

# The Wine of this run, and its column of the table.
release=$("$wine" --version 2>/dev/null)
major=$(printf '%s' "$release" | sed -n 's/^wine-\([0-9]*\)\..*/\1/p')
awk '/^## Windows versions$/ { on = 1; next } on && /^\|/ { print; table = 1; next } table { exit }' "$doc" |
  sed '2d; s/^| *//; s/ *|$//; s/ *| */|/g' >"$scratch/table"
column=$(head -n 1 "$scratch/table" | tr '|' '\n' | grep -n "^Wine ${major:-?} (" | cut -d: -f1)
[ -n "$column" ] || cannot_run "the Windows versions table" "it has no column for ${release:-the loader $wine}"
sed 1d "$scratch/table" >"$scratch/rows"
expect "the table's releases" "$(cut -d'|' -f1 "$scratch/rows" | paste -s -d,)" "XP,XP x64,Vista,7,8,8.1,10,10 22H2,11"
if [ "${WINEARCH:-}" = win32 ]; then kind=32-bit; else kind=64-bit; fi

# wine and winecfg as a reader's shell finds them.
if ! command -v wine >/dev/null || ! command -v winecfg >/dev/null; then
  cannot_run "the recipes" "no wine or winecfg on PATH: Debian's wine package has them (tools/install-deps windows)"
fi
mkdir "$scratch/ran"
ran=0

# recipe_of RECIPE: the commands of a recipe as the table names it, into
# $scratch/recipe.
recipe_of() {
  case $1 in
    '`'*) printf '%s\n' "$1" | tr -d '`' >"$scratch/recipe" ;;
    '['*)
      anchor=$(printf '%s' "$1" | sed 's/^[^(]*(#\([^)]*\)).*/\1/')
      awk -v want="$anchor" '
        /^#+ / { a = tolower($0); sub(/^#+ /, "", a); gsub(/[^a-z0-9 -]/, "", a); gsub(/ /, "-", a); on = a == want; next }
        on && /^```text$/ { inside = 1; next }
        inside && /^```$/ { exit }
        inside { print }' "$doc" >"$scratch/recipe"
      [ -s "$scratch/recipe" ] || fail "no \`\`\`text block under the heading #$anchor"
      case $1 in
        *') with '*=*)
          setting=${1##*) with }
          grep -q "^${setting%%=*}=" "$scratch/recipe" || fail "the recipe under #$anchor has no line ${setting%%=*}="
          sed "s/^${setting%%=*}=.*/$setting/" "$scratch/recipe" >"$scratch/set" && mv "$scratch/set" "$scratch/recipe"
          ;;
      esac
      ;;
    *) fail "not a recipe: $1" ;;
  esac
}
# run_recipe: the recipe under sh -eu, as pasted into a script. Each of its
# commands sets a value, so where Wine could not start one the whole recipe
# runs once more, to the same prefix.
recipe_once() {
  in_wine sh -eu "$scratch/recipe"
  ! wine_could_not_start
}
run_recipe() {
  step "the recipe '$(paste -s -d';' "$scratch/recipe")'" recipe_once
  ran=$((ran + 1))
  cp "$scratch/recipe" "$scratch/ran/$ran"
}
# ver: the version that cmd's ver gives, in $seen. Wine's cmd prints it
# whatever sysver does, so a ver without a version is Wine's failure.
ver_once() {
  in_wine wine cmd /c ver
  seen=$(sed -n 's/[^0-9]*\([0-9][0-9]*\.[0-9][0-9]*\.[0-9][0-9]*\).*/\1/p' "$scratch/wine.out")
  [ -n "$seen" ]
}
ver() { step "cmd /c ver" ver_once; }
# reported: the version that sysver's report gives, in $report.
report_once() {
  in_wine "$wine" "$exe" 1 0 v
  report=$(awk 'substr($0, 15, 10) == "OS Version" {
      gsub(/ /, "", $1); split($1, f, "="); v = v (v == "" ? "" : ".") f[1] } END { print v }' "$scratch/wine.err")
  ! wine_could_not_start
}
reported() { step "sysver 1 0 v" report_once; }
# equal TESTER: sysver-test -eq $version's status, in $wine_status.
equal_once() {
  in_wine "$wine" "$tester" -eq "$version"
  ! wine_could_not_start
}
equal() {
  tester=$1
  step "sysver-test -eq $version" equal_once
}
# width_of EXE: x86 or x86-64, as its PE header says.
width_of() { if [ "$(pe_header "$1" 24)" = 267 ]; then echo x86; else echo x86-64; fi; }
# windows_path_of PATH: PATH as the Windows programs see it, in $converted,
# through the prefix's own loader as tests/lib.sh's windows_path says.
# winepath converts any path, so none at all is Wine's failure.
converted_once() {
  in_wine "$wine" winepath.exe -w "$unix_path"
  converted=$(cat "$scratch/wine.out")
  [ -n "$converted" ]
}
windows_path_of() {
  unix_path=$1
  step "winepath -w $1" converted_once
}
# among VERSION LIST: VERSION is one of the release's own, as its
# major.minor.build cell lists them: "A, B (note), C", "A to B", "A and up".
among() {
  printf '%s\n' "$2" | sed 's/ ([^)]*)//g' | awk -v v="$1" '
    function key(x,   f) { split(x, f, "."); return sprintf("%010d%010d%010d", f[1], f[2], f[3]) }
    { n = split($0, parts, ", ")
      for (i = 1; i <= n; i++) {
        p = parts[i]
        if (p ~ / to /) { split(p, r, " to "); if (key(v) >= key(r[1]) && key(v) <= key(r[2])) found = 1 }
        else if (p ~ / and up$/) { sub(/ and up$/, "", p); if (key(v) >= key(p)) found = 1 }
        else if (p == v) found = 1 } }
    END { exit !found }'
}

# The gates, each followed by its status, and sysver 6 1's first, in one
# batch file with the programs on the Windows PATH.
printf '@echo off\r\nsysver 6 1 >NUL 2>NUL\r\necho %%ERRORLEVEL%%\r\n' >"$scratch/gates.cmd"
previous=""
while IFS='|' read -r windows numbers gate rest; do
  printf '%s\r\necho %%ERRORLEVEL%%\r\n' "$(printf '%s' "$gate" | tr -d '`')" >>"$scratch/gates.cmd"
  first=$(printf '%s' "$numbers" | sed 's/[ ,(].*//')
  if [ -z "$previous" ]; then
    :
  elif among "$first" "$previous and up" && [ "$first" != "$previous" ]; then
    ok "the table's Windows $windows ($first) after $previous"
  else
    fail "the table's Windows $windows ($first) is not above the row before it ($previous)"
  fi
  previous=$first
done <"$scratch/rows"
windows_path_of "$(dirname "$exe")"
dir=$converted
windows_path_of "$scratch/gates.cmd"
batch=$converted
# gates: the batch file's statuses through cmd, in $statuses. Each line
# that cmd echoes is its own, whatever the programs do, so a batch that
# printed nothing is Wine's failure. Where Wine could not set up the
# process of a program on a line, cmd gives that line 9009 and says that it
# cannot recognize the command; Wine's own line says why. A 9009 without
# it is cmd's, or sysver's, and fails at once.
gates_once() {
  (cd "$scratch" && WINEPATH="$dir" "$wine" cmd /c "$batch" </dev/null >"$scratch/raw.out" 2>"$scratch/raw.err")
  wine_status=$?
  as_text
  statuses=$(paste -s -d, "$scratch/wine.out")
  [ -n "$statuses" ] && ! wine_could_not_start
}
gates() { step "cmd /c gates.cmd" gates_once; }

row_number=0
while IFS= read -r row; do
  row_number=$((row_number + 1))
  windows=$(printf '%s' "$row" | cut -d'|' -f1)
  numbers=$(printf '%s' "$row" | cut -d'|' -f2)
  cell=$(printf '%s' "$row" | cut -d'|' -f"$column")
  version=${cell##*: }
  recipes=${cell%: *}
  only=""
  case $recipes in
    *' in a 32-bit prefix') only=32-bit recipes=${recipes% in a 32-bit prefix} ;;
    *' in a 64-bit prefix') only=64-bit recipes=${recipes% in a 64-bit prefix} ;;
  esac
  printf '%s\n' "$recipes" | sed 's/, or /\n/g' >"$scratch/recipes"
  while IFS= read -r recipe; do
    recipe_of "$recipe"
    what="Windows $windows by $recipe"
    if [ -n "$only" ] && [ "$only" != "$kind" ]; then
      ver
      before=$seen
      run_recipe
      status=$wine_status
      ver
      expect "$what in a $kind prefix, for $only ones only: its status is not 0, and the version stays" \
        "$([ "$status" != 0 ] && echo fails), $seen" "fails, $before"
      continue
    fi
    # From another version: a second recipe of a row from the row before's.
    ver
    if [ "$seen" = "$version" ] && [ -s "$scratch/previous" ]; then
      cp "$scratch/recipe" "$scratch/this"
      cp "$scratch/previous" "$scratch/recipe"
      run_recipe
      cp "$scratch/this" "$scratch/recipe"
    fi
    ver
    before=$seen
    if [ "$before" != "$version" ]; then ok "$what: from $before"; else fail "$what: the prefix reports $version before"; fi
    run_recipe
    if [ "$wine_status" = 0 ]; then ok "$what: status 0"; else fail "$what: $(wine_said)"; fi
    ver
    expect "$what: cmd's ver" "$seen" "$version"
    if among "$version" "$numbers"; then ok "$what: $version is Windows $windows's ($numbers)"; else
      fail "$what: $version is not Windows $windows's ($numbers)"
    fi
    reported
    expect "$what: sysver's report" "$report" "$version"
    for each in $testers; do
      equal "$each"
      expect "$what: the $(width_of "$each") sysver-test -eq $version's status and stderr" \
        "$wine_status, $(shown "$scratch/wine.err")" "0, "
    done
    # sysver 6 1: the version code above 6.1 as sysver compares, component
    # by component; each gate from the first row to this one holds.
    major_of=${version%%.*} minor_of=${version#*.} minor_of=${minor_of%%.*}
    code=0
    [ "$major_of" -le 6 ] && [ "$minor_of" -le 1 ] || code=$((major_of * 100 + minor_of))
    wanted=$code
    n=0
    while [ "$n" -lt "$(wc -l <"$scratch/rows")" ]; do
      n=$((n + 1))
      if [ "$n" -le "$row_number" ]; then wanted="$wanted,0"; else wanted="$wanted,1"; fi
    done
    gates
    expect "$what: cmd's %ERRORLEVEL% after sysver 6 1, then each gate of the table" "$statuses" "$wanted"
    [ -s "$scratch/previous.next" ] || cp "$scratch/recipe" "$scratch/previous.next"
  done <"$scratch/recipes"
  [ ! -s "$scratch/previous.next" ] || mv "$scratch/previous.next" "$scratch/previous"
done <"$scratch/rows"

# Back to Windows 10, the suite's own.
recipe_of "$(grep '^10|' "$scratch/rows" | cut -d'|' -f"$column" | sed 's/[:,].*//')"
run_recipe
status=$wine_status
ver
expect "back to Windows 10" "$status, $seen" "0, $(grep '^10|' "$scratch/rows" | cut -d'|' -f"$column" | sed 's/.*: //')"

# README.txt's recipes, each as the table's run ran it.
mkdir "$scratch/readme"
tr -d '\r' <"$readme" | awk -v dir="$scratch/readme" -v n=0 '
  /^Under Wine$/ { on = 1; getline; next }
  on && /^-+$/ { exit }
  on && /^    / { sub(/^    /, ""); print > (dir "/" n); inside = 1; next }
  inside { close(dir "/" n); n++; inside = 0 }'
found=0
for block in "$scratch"/readme/*; do
  grep -q -e winecfg -e 'reg add' "$block" || continue
  found=$((found + 1))
  same=""
  for proved in "$scratch"/ran/*; do cmp -s "$block" "$proved" && same=yes; done
  if [ -n "$same" ]; then ok "README.txt's recipe '$(paste -s -d';' "$block")' ran here"; else
    fail "README.txt's recipe '$(paste -s -d';' "$block")' is none of the table's for this Wine"
  fi
done
[ "$found" != 0 ] || fail "README.txt has no recipe under \"Under Wine\""

finish
