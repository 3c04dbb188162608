#!/bin/sh
# Each Containerfile of docs/containers.md, read from the page as it prints
# it, built with podman FROM a debian:13-slim imported from the fresh roots'
# minimal root (no registry is reached), in a podman store of its own; then
# each image's gate run on the running kernel and with the static double
# mounted over its program, below and above the threshold, with the exact
# status, standard output and standard error; and each build handed
# artifacts that do not match SHA256SUMS, which it must refuse.
#
# The artifacts (the native .deb, the static archive and their SHA256SUMS)
# come from RELEASE_DIR, a release's folder, when it is given; otherwise
# they are built here, without the tests, which their workflows run.
#
# Usage: checks/containers/run.sh [RELEASE_DIR]   (as root; exit status 77: skipped)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)
# CI's release part (SYSVER_RELEASE_PART) serves when it holds the native
# .deb, as Debian 13's does.
release_dir=${1:-}
if [ -z "$release_dir" ] && [ -f "${SYSVER_RELEASE_PART:-}/sysver_$(cat "$src/VERSION")_amd64.deb" ]; then
  release_dir=$SYSVER_RELEASE_PART
fi
[ -z "$release_dir" ] || release_dir=$(cd "$release_dir" && pwd) || exit 2
cache=${SYSVER_FRESH_ROOT_CACHE:-/var/cache/sysver-fresh-root}
version=$(cat "$src/VERSION")
deb=sysver_${version}_amd64.deb
archive=sysver-$version-linux-amd64.tar.gz

[ "$(id -u)" = 0 ] || cannot_run "the container images" "podman's builds here need root"
command -v podman >/dev/null || cannot_run "the container images" "podman is not installed (tools/install-deps ci)"
[ "$(dpkg --print-architecture)" = amd64 ] ||
  cannot_run "the container images" "the page's Containerfiles take amd64's artifacts"

scratch=$(mktemp -d)
# crun refuses this machine's hybrid cgroups, and podman's default limits
# exceed what root may set here; the store is the check's own, so that the
# machine's images are neither used nor touched. In a root without cgroups
# mounted (a fresh root), podman runs where they are (with_cgroups.sh).
# Podman 5 warns of cgroups v1 on every call, into the containers' stderr.
export PODMAN_IGNORE_CGROUPSV1_WARNING=1
cgroups=yes
grep -q ' /sys/fs/cgroup[/ ]' /proc/self/mounts || cgroups=""
engine() {
  set -- podman --root "$scratch/store" --runroot "$scratch/run" --runtime runc "$@"
  if [ -n "$cgroups" ]; then "$@"; else unshare --mount sh "$src/checks/containers/with_cgroups.sh" "$@"; fi
}
limits="--network=none --ulimit nofile=1024:1024 --ulimit nproc=1024:1024"
trap 'engine system reset --force >/dev/null 2>&1; rm -rf "$scratch"' EXIT

# The base image, from the minimal root that tools/fresh-root keeps, or makes.
base=$cache/trixie-minbase-git.tar
[ -s "$base" ] || "$src/tools/fresh-root" --release trixie "$src" true >"$scratch/base.log" 2>&1 || cat "$scratch/base.log"
if ! engine import "$base" debian:13-slim >"$scratch/import.log" 2>&1; then
  # What podman (or unshare) says when it cannot run here is the reason.
  cannot_run "the container images" "importing the base image: $(tail -n 1 "$scratch/import.log")"
fi
# shellcheck disable=SC2086 # the limits are words
engine run --rm $limits debian:13-slim true >"$scratch/probe.log" 2>&1 ||
  cannot_run "the container images" "running a container: $(tail -n 1 "$scratch/probe.log")"
ok "debian:13-slim, imported from $(basename "$base") and run by $(podman --version)"

# The artifacts, in the build context as the page makes it.
mkdir "$scratch/context"
if [ -n "$release_dir" ]; then
  # A release folder has its packages in its apt repository's pool, as the
  # page says; a release part (CI's) has them beside the rest.
  if [ -f "$release_dir/pool/main/$deb" ]; then
    cp "$release_dir/pool/main/$deb" "$release_dir/$archive" "$scratch/context/" || exit 2
    sed 's,  pool/main/,  ,' "$release_dir/SHA256SUMS" >"$scratch/context/SHA256SUMS"
  else
    cp "$release_dir/$deb" "$release_dir/$archive" "$release_dir/SHA256SUMS" "$scratch/context/" || exit 2
  fi
else
  for preset in default static; do
    packaged "the artifacts of the $preset preset" "$scratch/$preset" --preset "$preset"
  done
  cp "$scratch/default/$deb" "$scratch/static/$archive" "$scratch/context/"
  cat "$scratch/default/SHA256SUMS" "$scratch/static/SHA256SUMS" >"$scratch/context/SHA256SUMS"
fi
tar -xzf "$scratch/context/$archive" -C "$scratch"
double=$scratch/sysver-$version-linux-amd64/double/sysver-test
# The context again, each artifact with one byte more than SHA256SUMS says.
cp -r "$scratch/context" "$scratch/tampered"
echo >>"$scratch/tampered/$deb"
echo >>"$scratch/tampered/$archive"

# Each Containerfile as NAME.Containerfile: the ```dockerfile block after
# its "<!-- containerfile: NAME -->" line.
awk -v out="$scratch" '
  /^<!-- containerfile: [a-z-]+ -->$/ { name = $3; next }
  name != "" && /^```dockerfile$/ { file = out "/" name ".Containerfile"; next }
  file != "" && /^```$/ { close(file); file = ""; name = ""; next }
  file != "" { print >file }
' "$src/docs/containers.md"

# run NAME WHAT WANTED_STATUS WANTED_STDOUT WANTED_STDERR PODMAN_RUN_ARGS...
run() {
  name=$1 what=$2 status=$3 stdout=$4 stderr=$5
  shift 5
  # shellcheck disable=SC2086 # the limits are words
  engine run --rm $limits "$@" >"$scratch/stdout" 2>"$scratch/stderr"
  expect "$name, $what: status" "$?" "$status"
  expect "$name, $what: standard output" "$(shown "$scratch/stdout")" "$stdout"
  expect "$name, $what: standard error" "$(shown "$scratch/stderr")" "$stderr"
}

# build NAME CONTEXT: the image sysver-NAME, its log in $scratch/build.log.
build() {
  # shellcheck disable=SC2086 # the limits are words
  engine build --pull=never $limits -f "$scratch/$1.Containerfile" -t "sysver-$1" "$2" >"$scratch/build.log" 2>&1
}

# The running kernel's version as sysver-test reads it, its first three
# numbers: the independent reading of what each gate compares.
running=$(sed 's/^\([0-9]*\)\.\([0-9]*\)\(\.\([0-9]*\)\)\{0,1\}.*/\1.\2.\4/; s/\.$/.0/' /proc/sys/kernel/osrelease)
passes=$(echo "$running" | awk -F. '{ print ($1 > 4 || ($1 == 4 && $2 >= 14)) ? 0 : 1 }')
"$scratch/sysver-$version-linux-amd64/sysver-test" --version >"$scratch/version" 2>&1

# Each image: its name, where its program is, and whether it has a shell,
# which prints the gate's reason and then runs the image's command.
expect "Containerfiles on the page" "$(find "$scratch" -maxdepth 1 -name '*.Containerfile' | wc -l)" 3
while read -r name program shell; do
  after="" below=""
  [ "$shell" = no ] || after=$(shown "$scratch/version") below='needs Linux 4.14 or later\n'
  if [ ! -f "$scratch/$name.Containerfile" ]; then
    fail "$name: no such Containerfile on the page"
    continue
  fi
  build "$name" "$scratch/tampered"
  tampered=$?
  if [ "$tampered" != 0 ] && grep -q ': FAILED$' "$scratch/build.log"; then
    ok "$name: refused with artifacts that do not match SHA256SUMS"
  else
    fail "$name: with artifacts that do not match SHA256SUMS, status $tampered; its log:"
    sed 's/^/  /' "$scratch/build.log"
  fi
  if build "$name" "$scratch/context"; then
    ok "$name: built as the page prints it"
  else
    fail "$name: the build; its log:"
    sed 's/^/  /' "$scratch/build.log"
    continue
  fi

  if [ "$passes" = 0 ]; then
    run "$name" "on Linux $running" 0 "$after" "" "sysver-$name"
  else
    run "$name" "on Linux $running" 1 "" "$below" "sysver-$name"
  fi
  run "$name" "its program, -eq $running" 0 "" "" --entrypoint "$program" "sysver-$name" -eq "$running"
  run "$name" "its program, -gt $running" 1 "" "" --entrypoint "$program" "sysver-$name" -gt "$running"
  run "$name" "with the double at 4.13.99" 1 "" "$below" -v "$double:$program:ro" -e SYSVER_SCRIPT=4.13.99 "sysver-$name"
  run "$name" "with the double at 4.14" 0 "$after" "" -v "$double:$program:ro" -e SYSVER_SCRIPT=4.14 "sysver-$name"
done <<IMAGES
debian-slim /usr/bin/sysver-test yes
scratch /sysver-test no
any-distribution /usr/local/bin/sysver-test yes
IMAGES

finish
