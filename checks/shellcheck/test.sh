#!/bin/sh
# Every script of the tree as Debian's shellcheck reads it, sourced files
# followed from each script's own folder: no finding of any severity. A
# script is a file whose first line starts it with sh, bash or bats; build
# trees are left out.
# Usage: test.sh SOURCE_DIR SHELLCHECK
set -u
. "$(dirname "$0")/../lib.sh"
cd "$1" || exit 2
shellcheck=$2
scripts=$(find . \( -name .git -o -name 'build' -o -name 'build-*' \) -prune -o -type f -print | LC_ALL=C sort |
  while read -r file; do
    case $(head -n 1 "$file") in
      '#!/bin/sh'* | '#!/bin/bash'* | '#!/usr/bin/env bash'* | '#!/usr/bin/env bats'*) echo "$file" ;;
    esac
  done)
for script in $scripts; do
  if findings=$("$shellcheck" --external-sources --source-path=SCRIPTDIR --severity=style "$script" 2>&1); then
    ok "$script"
  else
    fail "$script:"
    printf '%s\n' "$findings"
  fi
done
finish
