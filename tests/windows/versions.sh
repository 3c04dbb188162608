#!/bin/sh
# The Windows versions table of docs/windows.md under the Wine that runs it:
# each row's recipe for that Wine, read from the document and run as a
# reader runs it in a shell, with wine and winecfg as the prefix's own
# loader; then the version that Wine reports (cmd's ver, sysver's report,
# sysver-test -eq) must be the one the row gives for that Wine, and lie
# among the release's own; cmd reads the status of sysver 6 1 whole, and of
# every gate line of the table, which holds from its own row down. A recipe
# for another kind of prefix must fail there and leave the version as it
# was. The table's releases are in ascending order. Last, the prefix is set
# back to Windows 10 by that row's recipe.
#
# A row's cell for a Wine is "RECIPE[, or RECIPE][ in a 32-bit prefix| in a
# 64-bit prefix]: VERSION", each RECIPE a command in backquotes or a link to
# a heading of the page, whose first ```text block is the recipe.
# Usage: versions.sh SOURCE_DIR WINE_LOADER SYSVER_EXE SYSVER_TEST_EXE
#   (WINEPREFIX set, WINEARCH=win32 for a 32-bit prefix)
set -u
. "$(dirname "$0")/../lib.sh"
doc=$1/docs/windows.md
wine=$2
exe=$3
tester=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# What a Windows program prints, as Linux text.
win() { "$wine" "$@" 2>/dev/null | tr -d '\r'; }

# The Wine of this run, and its column of the table.
release=$("$wine" --version 2>/dev/null)
major=$(printf '%s' "$release" | sed -n 's/^wine-\([0-9]*\)\..*/\1/p')
awk '/^## Windows versions$/ { on = 1; next } on && /^\|/ { print; table = 1; next } table { exit }' "$doc" |
  sed '2d; s/^| *//; s/ *|$//; s/ *| */|/g' >"$scratch/table"
column=$(head -n 1 "$scratch/table" | tr '|' '\n' | grep -n "^Wine ${major:-?} (" | cut -d: -f1)
[ -n "$column" ] || cannot_run "the Windows versions table" "it has no column for ${release:-the loader $wine}"
sed 1d "$scratch/table" >"$scratch/rows"
expect "the table's releases" "$(cut -d'|' -f1 "$scratch/rows" | paste -s -d,)" "XP,XP x64,Vista,7,8,8.1,10,11"
if [ "${WINEARCH:-}" = win32 ]; then kind=32-bit; else kind=64-bit; fi

# wine and winecfg as a reader's shell finds them, through this prefix's loader.
mkdir "$scratch/bin"
printf '#!/bin/sh\nexec "%s" "$@"\n' "$wine" >"$scratch/bin/wine"
printf '#!/bin/sh\nexec "%s" winecfg.exe "$@"\n' "$wine" >"$scratch/bin/winecfg"
chmod +x "$scratch/bin/wine" "$scratch/bin/winecfg"

# recipe_of RECIPE: the commands of a recipe as the table names it, into
# $scratch/recipe.
recipe_of() {
  case $1 in
    '`'*) printf '%s\n' "$1" | tr -d '`' >"$scratch/recipe" ;;
    '['*)
      anchor=$(printf '%s' "$1" | sed 's/.*(#\(.*\))$/\1/')
      awk -v want="$anchor" '
        /^#+ / { a = tolower($0); sub(/^#+ /, "", a); gsub(/[^a-z0-9 -]/, "", a); gsub(/ /, "-", a); on = a == want; next }
        on && /^```text$/ { inside = 1; next }
        inside && /^```$/ { exit }
        inside { print }' "$doc" >"$scratch/recipe"
      [ -s "$scratch/recipe" ] || fail "no \`\`\`text block under the heading #$anchor"
      ;;
    *) fail "not a recipe: $1" ;;
  esac
}
# run_recipe: the recipe under sh -eu, as pasted into a script.
run_recipe() {
  (PATH=$scratch/bin:$PATH sh -eu "$scratch/recipe" </dev/null >"$scratch/recipe.out" 2>&1)
}
# The version that cmd's ver and sysver's report give.
ver() { win cmd /c ver | sed -n 's/[^0-9]*\([0-9][0-9]*\.[0-9][0-9]*\.[0-9][0-9]*\).*/\1/p'; }
reported() {
  "$wine" "$exe" 1 0 v 2>&1 >/dev/null | tr -d '\r' |
    awk 'substr($0, 15, 10) == "OS Version" { gsub(/ /, "", $1); split($1, f, "="); v = v (v == "" ? "" : ".") f[1] } END { print v }'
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
dir=$(windows_path "$wine" "$(dirname "$exe")")
gates=$(windows_path "$wine" "$scratch/gates.cmd")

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
      before=$(ver)
      run_recipe
      status=$?
      expect "$what in a $kind prefix, for $only ones only: its status is not 0, and the version stays" \
        "$([ "$status" != 0 ] && echo fails), $(ver)" "fails, $before"
      continue
    fi
    # From another version: a second recipe of a row from the row before's.
    if [ "$(ver)" = "$version" ] && [ -s "$scratch/previous" ]; then
      cp "$scratch/recipe" "$scratch/this"
      cp "$scratch/previous" "$scratch/recipe"
      run_recipe
      cp "$scratch/this" "$scratch/recipe"
    fi
    before=$(ver)
    if [ "$before" != "$version" ]; then ok "$what: from $before"; else fail "$what: the prefix reports $version before"; fi
    run_recipe
    status=$?
    if [ "$status" = 0 ]; then ok "$what: status 0"; else
      fail "$what: status $status, '$(shown "$scratch/recipe.out")'"
    fi
    expect "$what: cmd's ver" "$(ver)" "$version"
    if among "$version" "$numbers"; then ok "$what: $version is Windows $windows's ($numbers)"; else
      fail "$what: $version is not Windows $windows's ($numbers)"
    fi
    expect "$what: sysver's report" "$(reported)" "$version"
    "$wine" "$tester" -eq "$version"
    expect "$what: sysver-test -eq $version" "$?" 0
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
    expect "$what: cmd's %ERRORLEVEL% after sysver 6 1, then each gate of the table" \
      "$(cd "$scratch" && WINEPATH="$dir" win cmd /c "$gates" | paste -s -d,)" "$wanted"
    [ -s "$scratch/previous.next" ] || cp "$scratch/recipe" "$scratch/previous.next"
  done <"$scratch/recipes"
  [ ! -s "$scratch/previous.next" ] || mv "$scratch/previous.next" "$scratch/previous"
done <"$scratch/rows"

# Back to Windows 10, the suite's own.
recipe_of "$(grep '^10|' "$scratch/rows" | cut -d'|' -f"$column" | sed 's/[:,].*//')"
run_recipe
expect "back to Windows 10" "$?, $(ver)" "0, $(grep '^10|' "$scratch/rows" | cut -d'|' -f"$column" | sed 's/.*: //')"

finish
