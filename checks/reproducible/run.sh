#!/bin/sh
# Builds the commit twice, from two clones in different folders, and compares
# every artifact byte for byte. The second build differs from the first in
# its build path, umask, clock (faketime, a day and a half ahead), time
# zone, locale and, as root, user and host name; neither gets
# SOURCE_DATE_EPOCH, so both take their time from the commit. An artifact that differs is named
# and diffoscope shows how. Each artifact folder's SHA256SUMS must pass
# sha256sum -c.
#
# Usage: checks/reproducible/run.sh [CONFIGURE_PRESET...]
#   Without presets: the tree of every target whose package this machine's
#   Debian release makes, and every static build, as targets.txt gives them
#   (tools/targets). The trees of a build run in parallel, and both builds
#   at once.
# SYSVER_RELEASE_PART=PART_DIR: the first build is the release part
#   that tools/release-part made from this commit into PART_DIR (CI makes
#   it first, for its other jobs too); only the second build is made, of
#   that part's trees, and its packages and archives are compared with the
#   part's.
# The artifacts are the top-level files of each build folder that are
# packages or archives (*.deb, *.tar.gz, *.zip), their SHA256SUMS, and the
# programs that the tree's packaging.conf lists, with their doubles in
# double/ (.exe on Windows).
# SYSVER_REPRODUCIBLE_KEEP=1 keeps the scratch folder.
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$src" rev-parse HEAD) || exit 1

# Under CI every tool must be there; elsewhere a missing one skips (77).
missing=""
for tool in git cmake diffoscope faketime sha256sum; do
  command -v $tool >/dev/null || missing="$missing $tool"
done
[ -z "$missing" ] || cannot_run "the reproducibility check" "it lacks:$missing (tools/install-deps ci)"

# Each configure preset asked for, with the build preset that packages its
# tree: "CONFIGURE,BUILD".
# shellcheck source=/dev/null # the machine's own
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
trees=$({
  "$src/tools/targets" package!=- "releases~$release" preset package_preset
  "$src/tools/targets" static_preset!=- static_preset static_package_preset
} | tr ' ' ',')
first_part=${SYSVER_RELEASE_PART:-}
if [ -n "$first_part" ]; then
  trees=$("$src/tools/targets" "publisher=$release" package preset package_preset static_preset static_package_preset |
    while read -r package preset package_preset static_preset static_package_preset; do
      [ "$package" = - ] || echo "$preset,$package_preset"
      [ "$static_preset" = - ] || echo "$static_preset,$static_package_preset"
    done)
fi
if [ $# -gt 0 ]; then
  asked=$trees
  trees=""
  for preset in "$@"; do
    tree=$(printf '%s\n' "$asked" | grep "^$preset,") || {
      echo "checks/reproducible/run.sh: no package is made with $preset here" >&2
      exit 2
    }
    trees="$trees $tree"
  done
fi
# shellcheck disable=SC2086 # one tree a word
set -- $trees
echo "commit $commit, presets: $*"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/sysver-reproducible.XXXXXX")
if [ -z "${SYSVER_REPRODUCIBLE_KEEP:-}" ]; then
  trap 'rm -rf "$scratch"' EXIT
else
  echo "scratch folder kept: $scratch"
fi
first=$scratch/1/sysver
second=$scratch/second-build/in/a/longer/path/sysver-$commit
for clone in "$first" "$second"; do
  mkdir -p "$(dirname "$clone")"
  git clone --quiet --no-local --no-checkout "$src" "$clone" &&
    git -C "$clone" checkout --quiet --detach "$commit" || exit 1
done

# The machine's cores shared among the builds running at once.
jobs=$(($(nproc) / ($# * 2)))
[ "$jobs" -ge 2 ] || jobs=2
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
unset SOURCE_DATE_EPOCH

# As root, the second build also runs under a host name of its own (a UTS
# namespace) and as another user, one without a name in /etc/passwd.
logs=$scratch/second-build/logs
mkdir -p "$logs"
as_other=""
if [ "$(id -u)" = 0 ] && unshare --uts true 2>/dev/null && command -v setpriv >/dev/null; then
  chmod 755 "$scratch"
  mkdir -p "$scratch/second-build/home"
  chown -R 4217:4217 "$scratch/second-build"
  as_other=yes
  echo "second build: as uid 4217, host name sysver-second-build, umask 002, clock +36 h, TZ=XYZ-14"
else
  echo "second build: umask 002, clock +36 h, TZ=XYZ-14 (as root it would also change user and host name)"
fi

# Both builds run a copy of the build's script that either user can read.
cp "$(dirname "$0")/build.sh" "$scratch/build.sh"
cp "$(dirname "$0")/another_builder.sh" "$scratch/as_another_builder.sh"
chmod 755 "$scratch/build.sh" "$scratch/as_another_builder.sh"
script=$scratch/build.sh

started=$(date +%s)
[ -n "$first_part" ] || (
  umask 022
  TZ=UTC LC_ALL=C.UTF-8 sh "$script" "$first" "$scratch/first" "$@"
) &
(
  umask 002
  if [ -n "$as_other" ]; then
    TZ=XYZ-14 LC_ALL=C HOME=$scratch/second-build/home USER=builder LOGNAME=builder \
      unshare --uts sh "$scratch/as_another_builder.sh" sh "$script" "$second" "$logs/second" "$@"
  else
    TZ=XYZ-14 LC_ALL=C faketime -f +36h sh "$script" "$second" "$logs/second" "$@"
  fi
) &
wait
echo "both builds took $(($(date +%s) - started)) s"

built=yes
for tree in "$@"; do
  preset=${tree%,*}
  for build in first second; do
    [ "$build" = second ] || [ -z "$first_part" ] || continue
    log=$scratch/$build-$preset
    [ "$build" = first ] || log=$logs/$build-$preset
    if [ "$(cat "$log.status" 2>/dev/null)" = 0 ]; then
      ok "$build build of $preset"
    else
      fail "$build build of $preset; the end of its log:"
      tail -n 30 "$log.log"
      built=""
    fi
  done
done
if [ -z "$built" ]; then
  finish
  exit 1
fi

# compare NAME FIRST SECOND: the two builds' files of the artifact NAME.
compare() {
  if cmp -s "$2" "$3"; then
    ok "identical: $1 ($(sha256sum <"$2" | cut -c1-16))"
  else
    fail "differs: $1; diffoscope:"
    diffoscope --no-progress --max-report-size 262144 --text - "$2" "$3"
  fi
}

# Against the release part: each package and archive of the second build
# is the part's file of that name, and the part has no other.
if [ -n "$first_part" ]; then
  (cd "$second" && find build* -maxdepth 1 -type f \( -name '*.deb' -o -name '*.tar.gz' -o -name '*.zip' \)) |
    LC_ALL=C sort >"$scratch/second.artifacts"
  if (cd "$first_part" && sha256sum --check --strict --quiet SHA256SUMS); then
    ok "the part's SHA256SUMS"
  else
    fail "the part's SHA256SUMS"
  fi
  expect "the part's files, in the second build" \
    "$(cd "$first_part" && find . -type f ! -name SHA256SUMS | sed "s,^\./,," | LC_ALL=C sort | tr '\n' ' ')" \
    "$(sed 's,.*/,,' "$scratch/second.artifacts" | LC_ALL=C sort | tr '\n' ' ')"
  while read -r artifact; do
    compare "${artifact##*/}" "$first_part/${artifact##*/}" "$second/$artifact"
  done <"$scratch/second.artifacts"
  finish
  exit
fi

# artifacts CLONE: the artifacts' paths in the clone, one per line, sorted.
artifacts() {
  (
    cd "$1" || exit
    for tree in build*; do
      find "$tree" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.tar.gz' -o -name '*.zip' -o -name SHA256SUMS \)
      for program in $(programs "$tree"); do
        for file in "$tree/$program" "$tree/$program.exe" "$tree/double/$program" "$tree/double/$program.exe"; do
          [ ! -f "$file" ] || echo "$file"
        done
      done
    done | LC_ALL=C sort
  )
}
artifacts "$first" >"$scratch/first.artifacts"
artifacts "$second" >"$scratch/second.artifacts"
[ -s "$scratch/first.artifacts" ] || fail "the builds made no artifact"
if cmp -s "$scratch/first.artifacts" "$scratch/second.artifacts"; then
  ok "the same artifacts in both: $(tr '\n' ' ' <"$scratch/first.artifacts")"
else
  fail "the builds made different artifacts (- first, + second):"
  diff -u "$scratch/first.artifacts" "$scratch/second.artifacts" | tail -n +3
fi

while read -r artifact; do
  [ -e "$second/$artifact" ] || continue
  compare "$artifact" "$first/$artifact" "$second/$artifact"
done <"$scratch/first.artifacts"

# Each folder that holds a package or an archive has a SHA256SUMS that
# passes, and lists every one of them.
for folder in $(sed -n 's,/[^/]*\.\(deb\|tar\.gz\|zip\)$,,p' "$scratch/first.artifacts" | uniq); do
  sums=$first/$folder/SHA256SUMS
  if [ ! -f "$sums" ]; then
    fail "$folder has no SHA256SUMS"
    continue
  fi
  if (cd "$first/$folder" && sha256sum --check --strict --quiet SHA256SUMS); then
    ok "$folder/SHA256SUMS passes sha256sum -c"
  else
    fail "$folder/SHA256SUMS fails sha256sum -c"
  fi
  expect "$folder/SHA256SUMS lists" "$(awk '{ print $2 }' "$sums" | tr '\n' ' ')" \
    "$(cd "$first/$folder" && find . -maxdepth 1 \( -name '*.deb' -o -name '*.tar.gz' -o -name '*.zip' \) |
      sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')"
done

finish
