#!/bin/sh
# The floors of src/ (docs/layout.md): every #include of a file there runs
# down the floors or stays on its own. The vocabulary (the files the build's
# library sysver_vocabulary is made of) is the lowest floor; the seams,
# src/platform/*.h, stand on it; the core, and each host's folder of
# src/platform/, stand side by side on the seams: a host's file includes no
# file of the core nor of another host, and the core none of a host's.
# Usage: test.sh SOURCE_DIR VOCABULARY_FILE...
set -u
. "$(dirname "$0")/../lib.sh"
cd "$1/src" || exit 1
shift
vocabulary=" $(printf '%s\n' "$@" | sed 's|^src/||' | tr '\n' ' ')"

# floor FILE: the floor of a file of src/, by its path from there.
floor() {
  case $vocabulary in *" $1 "*)
    echo vocabulary
    return
    ;;
  esac
  case $1 in
    platform/*/*)
      host=${1#platform/}
      echo "host ${host%%/*}"
      ;;
    platform/*) echo seam ;;
    *) echo core ;;
  esac
}

# may_include FROM TO: whether a file of floor FROM may include one of
# floor TO.
may_include() {
  case $2 in
    "$1" | vocabulary) return 0 ;;
    seam) [ "$1" != vocabulary ] ;;
    *) return 1 ;;
  esac
}

for file in $(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | LC_ALL=C sort); do
  from=$(floor "$file")
  includes=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  for included in $includes; do
    to=$(floor "$included")
    if [ ! -f "$included" ]; then
      fail "$file includes \"$included\", which is no path from src/"
    elif may_include "$from" "$to"; then
      ok "$file ($from) includes $included ($to)"
    else
      fail "$file ($from) includes $included ($to), which is not below it"
    fi
  done
done
finish
