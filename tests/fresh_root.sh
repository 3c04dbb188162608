#!/bin/sh
# The README's two set-up commands, read from the README, each run in a fresh
# minimal Debian 12 root (mmdebstrap's minbase variant, with git) holding a
# clone of the commit under test, as a new user would run them there: the
# first must print the 26-line report, the second end with the test summary
# and no failure. The minimal root is built once and kept as a tarball, and
# the packages apt downloads are kept beside it; every command gets a root
# of its own, unpacked anew.
#
# Usage: fresh_root.sh SOURCE_DIR   (as root; exit status 77: skipped)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/lib.sh"
src=$(cd "$1" && pwd)

# Skipped where it cannot run, except under CI, where it must.
unavailable=""
[ "$(id -u)" = 0 ] || unavailable="it needs root to build and enter a Debian root"
command -v mmdebstrap >/dev/null || unavailable="${unavailable:-mmdebstrap is not installed (tools/install-deps ci)}"
command -v unshare >/dev/null || unavailable="${unavailable:-unshare is not installed}"
if [ -n "$unavailable" ]; then
  if [ -n "${CI:-}" ]; then
    fail "under CI the fresh-root test must run, but $unavailable"
    finish
    exit 1
  fi
  echo "skip: $unavailable"
  exit 77
fi

cache=${SYSVER_FRESH_ROOT_CACHE:-/var/cache/sysver-fresh-root}
tarball=$cache/bookworm-minbase-git.tar
mkdir -p "$cache/archives/partial"
if [ ! -s "$tarball" ]; then
  echo "building the minimal root once: $tarball"
  mmdebstrap --quiet --format=tar --variant=minbase --include=git,ca-certificates bookworm "$tarball.part" &&
    mv "$tarball.part" "$tarball" || {
    fail "mmdebstrap could not build a minimal root"
    finish
    exit 1
  }
fi

# The commands as the README's first two sh blocks hold them.
readme_command() {
  awk -v want="$1" '/^```sh$/ { n++; next } /^```$/ { next } n == want { print; exit }' "$src/README.md"
}

# run_in_fresh_root COMMAND LOG: the command in a clone, in a new root.
run_in_fresh_root() {
  root=$(mktemp -d "$cache/root.XXXXXX")
  tar -xf "$tarball" -C "$root" &&
    git clone --quiet --no-local "$src" "$root/root/sysver" &&
    git -C "$root/root/sysver" checkout --quiet "$(git -C "$src" rev-parse HEAD)" &&
    cp /etc/resolv.conf "$root/etc/resolv.conf" || {
    echo "could not make the root" >"$2"
    rm -rf "$root"
    return 1
  }
  # A mount namespace of its own: nothing mounted for the root outlives it.
  unshare --mount --fork sh -c '
    root=$1 archives=$2 command=$3
    mount --make-rprivate /
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    exec chroot "$root" env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      sh -c "cd /root/sysver && $command"
  ' sh "$root" "$cache/archives" "$1" >"$2" 2>&1
  status=$?
  rm -rf "$root"
  return $status
}

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

build_and_run=$(readme_command 1)
echo "in a fresh root: $build_and_run"
run_in_fresh_root "$build_and_run" "$logs/build"
status=$?
# The report closes the output: 26 lines of a 13-column value, "=" and a title.
report_lines=$(tail -n 26 "$logs/build" | grep -c -E '^[ 0-9]{12}[0-9]=.')
if [ "$status" != 255 ] && [ "$report_lines" = 26 ] && tail -n 1 "$logs/build" | grep -q '=Number of Processors in Machine$'; then
  ok "the first command built sysver and printed its report (status $status)"
else
  fail "the first command: status $status, $report_lines report lines at the end"
  tail -n 60 "$logs/build"
fi

build_and_test=$(readme_command 2)
echo "in a fresh root: $build_and_test"
run_in_fresh_root "$build_and_test" "$logs/test"
status=$?
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/test" | tail -n 1)
case $summary in
  "100% tests passed, 0 tests failed out of "*)
    if [ "$status" = 0 ]; then ok "the second command: $summary"; else fail "the second command: status $status"; fi
    ;;
  *)
    fail "the second command: status $status, summary '$summary'"
    tail -n 80 "$logs/test"
    ;;
esac
grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*(Skipped|Not Run)' "$logs/test" | sed 's/^/  in the fresh root: /'

finish
