#!/bin/sh
# Every workflow a user runs (build, test, package, static, windows), as a
# container build step runs them: as root without CAP_SYS_ADMIN, in a fresh
# minimal root (tools/fresh-root) of this machine's release, or of the one
# asked. The capability is dropped from the bounding set of everything the
# root runs, the installs of what the workflows need included
# (checks/container-build/inside.sh runs them there, one after the other).
# Each workflow must pass, and each test that skips a fixture which cannot
# take effect there must name why; the skips are listed. CI is not handed
# to the root: a user's build runs without it, and under it those fixtures
# fail instead of skipping.
#
# Usage: checks/container-build/run.sh [--release CODENAME]
#   (as root; exit status 77: skipped)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)

needs_fresh_roots "the container-build check"

# setpriv is util-linux's, in every minimal Debian root: its bounding set and
# inheritable set without the capability hold for every process it starts.
began=$(date +%s)
"$src/tools/fresh-root" "$@" "$src" \
  "setpriv --bounding-set=-sys_admin --inh-caps=-sys_admin sh checks/container-build/inside.sh build test package static windows"
expect "the workflows as root without CAP_SYS_ADMIN, in $(($(date +%s) - began)) s: status" "$?" 0

finish
