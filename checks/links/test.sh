#!/bin/sh
# Every relative link and anchor in the README and in docs/ leads somewhere.
# Each page is rendered as GitHub renders it (pandoc's gfm reader makes the
# same heading anchors) into a scratch copy of the source tree, with the
# links between pages pointed at the rendered pages; linkchecker then
# follows every link and checks every anchor there. Links off the tree are
# not followed.
#
# Usage: test.sh SOURCE_DIR PANDOC LINKCHECKER
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$1" && pwd)
pandoc=$2
linkchecker=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The tree as a reader's clone has it: no build folders, no history.
tar -C "$src" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$scratch" -xf - || fail "copying the tree"

pages=$(cd "$src" && ls README.md docs/*.md)
for page in $pages; do
  # href="x.md" and href="x.md#anchor" become x.md.html, the rendered page.
  "$pandoc" --from=gfm --to=html5 --standalone --metadata title="$page" "$src/$page" |
    sed -E 's/(href="[^":#]*\.md)(#[^"]*)?"/\1.html\2"/g' >"$scratch/$page.html" || fail "rendering $page"
done
# linkchecker drops root's privileges to nobody's, who must read the copy.
chmod -R a+rX "$scratch"

cat >"$scratch/linkcheckerrc" <<'EOF'
[filtering]
checkextern=0
[AnchorCheck]
EOF
starts=""
for page in $pages; do starts="$starts file://$scratch/$page.html"; done
# shellcheck disable=SC2086
if "$linkchecker" --config="$scratch/linkcheckerrc" --no-status $starts >"$scratch/report" 2>&1; then
  ok "every relative link and anchor in" $pages
else
  # A missing anchor is a warning to linkchecker, and fails the run too.
  fail "broken links or anchors (each X.md.html is X.md rendered):"
  awk -v RS= '/\nWarning|\nResult +Error/ { print; print "" }' "$scratch/report" | sed "s|file://$scratch/||g"
fi

finish
