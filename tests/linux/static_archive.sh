#!/bin/sh
# The static archive from a built tree: its name, what it holds, that its
# binary and the double are of the architecture and need no dynamic loader or
# library, that the binary runs and reports, and that the double plays that
# report back.
# Usage: static_archive.sh BUILD_DIR ARCHITECTURE VERSION SOURCE_DIR [EMULATOR...]
set -u
. "$(dirname "$0")/../lib.sh"
build=$1
arch=$2
version=$3
src=$4
shift 4
emulator="$*"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# What readelf says of the architecture's binaries, from targets.txt: class,
# byte order, machine.
elf=$(sh "$src/tools/targets" "debian=$arch" class order machine) || fail "tools/targets"
[ -n "$elf" ] || elf="an architecture that targets.txt does not list: $arch"

mkdir "$scratch/package"
sh "$src/packaging/tgz.sh" "$build" "$scratch/package" || fail "packaging/tgz.sh"
name=sysver-$version-linux-$arch
archive=$scratch/package/$name.tar.gz
if [ ! -f "$archive" ]; then
  fail "no $name.tar.gz among: $(ls "$scratch/package")"
  finish
  exit
fi
expect "archive contents" "$(tar -tzf "$archive" | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')" \
  "$(layout "$build" "$name/NAME" "$name/double/NAME" "$name/NAME.1" -- "$name/LICENSE" "$name/README.md" \
    "$name/double/sysver-double.1")"
tar -xzf "$archive" -C "$scratch"
dir=$scratch/$name
for file in README.md LICENSE; do
  if cmp -s "$src/$file" "$dir/$file"; then ok "$file as in the sources"; else fail "$file differs from the sources"; fi
done
for page in $(layout "$build" NAME.1 -- double/sysver-double.1); do
  if cmp -s "$src/man/$(basename "$page")" "$dir/$page"; then ok "$page as in the sources"; else fail "$page differs"; fi
done

for binary in $(layout "$build" NAME double/NAME); do
  header=$(readelf -h "$dir/$binary")
  class=$(printf '%s\n' "$header" | sed -n 's/^ *Class: *//p')
  data=$(printf '%s\n' "$header" | sed -n 's/^ *Data: *2.s complement, \(.*\) endian$/\1/p')
  machine=$(printf '%s\n' "$header" | sed -n 's/^ *Machine: *//p')
  expect "$binary: ELF class, byte order and machine" "$class $data $machine" "$elf"
  expect "$binary: program interpreter" "$(readelf -l "$dir/$binary" | grep -c 'program interpreter')" 0
  case $(readelf -d "$dir/$binary") in
    *"no dynamic section"*) ok "$binary: no dynamic section" ;;
    *) fail "$binary: a dynamic section: $(readelf -d "$dir/$binary" | grep NEEDED | tr '\n' ' ')" ;;
  esac
done

expect "the archived binary's report lines" "$("$@" "$dir/sysver" 1 0 v 2>&1 >/dev/null | awk 'END { print NR }')" 27
"$@" "$dir/sysver" 1 0 >/dev/null 2>&1
status=$?
if [ "$status" != 0 ] && [ "$status" != 255 ]; then ok "the archived binary is above 1.0: $status"; else fail "the archived binary says $status for 1.0"; fi

# The archived double plays the archived binary's report back, byte for byte,
# with the same status.
"$@" "$dir/sysver" 1 0 v 2>"$scratch/recorded" >/dev/null
recorded=$?
SYSVER_SCRIPT="@$scratch/recorded" "$@" "$dir/double/sysver" 1 0 v 2>"$scratch/played" >/dev/null
expect "the archived double plays the report back, status" "$?" "$recorded"
if cmp -s "$scratch/recorded" "$scratch/played"; then ok "the same bytes"; else fail "the played report differs"; fi
# Slots 11 to 13, the report's lines 12 to 14: both sysver-tests agree that
# the running version is the recorded one.
version=$(awk 'NR >= 12 && NR <= 14 { sub(/=.*/, ""); gsub(/ /, ""); v = v (v == "" ? "" : ".") $0 } END { print v }' "$scratch/recorded")
"$@" "$dir/sysver-test" -eq "$version"
expect "the archived sysver-test -eq $version, the recorded version" "$?" 0
SYSVER_SCRIPT="@$scratch/recorded" "$@" "$dir/double/sysver-test" -eq "$version"
expect "the archived double of sysver-test plays the same version" "$?" 0

# Logging with >> under a file-size limit, where a write past it would raise
# SIGXFSZ: every program and double keeps the status it gives without one.
# limited LIMIT SCRIPT PROGRAM ARGS...: the status under ulimit -f LIMIT
# (unlimited for none), stdout and stderr appended to files.
limited() {
  limit=$1 script=$2
  shift 2
  rm -f "$scratch/log"
  (
    ulimit -f "$limit"
    SYSVER_SCRIPT=$script
    export SYSVER_SCRIPT
    exec "$@" >>"$scratch/log" 2>>"$scratch/log"
  )
  echo $?
}
for run in "- $dir/sysver 1 0 v" "- $dir/sysver" "- $dir/sysver-test -ge 1.0" "- $dir/sysver-test -x 5" \
  "20.40 $dir/double/sysver 0 30 v" "rc=111 $dir/double/sysver 20 30" "bogus $dir/double/sysver 20 30 v" \
  "6.1 $dir/double/sysver-test -ge 5" "bogus $dir/double/sysver-test -ge 5"; do
  # shellcheck disable=SC2086 # the run's and the emulator's words, split on purpose
  set -- $run
  script=$1
  shift
  [ "$script" != - ] || script=""
  # shellcheck disable=SC2086
  wanted=$(limited unlimited "$script" $emulator "$@")
  for limit in 0 1; do
    # shellcheck disable=SC2086
    expect "$(echo "$run" | sed "s|$dir/||") under ulimit -f $limit" "$(limited "$limit" "$script" $emulator "$@")" \
      "$wanted"
  done
done

finish
