#!/bin/sh
# The static archive's binary in an empty root: a root that holds the binary
# alone (and, for a foreign architecture, a static qemu-user to run it), once
# without /proc and once with it mounted. Without /proc the values read from
# it are 0 (the maximum time slice, the kernel's default of 100 ms), and the
# processors are those the process may run on; every other value, and the
# exit status, are as outside the root.
#
# The root without /proc is entered with chroot, which takes root alone
# (CAP_SYS_CHROOT, which a container build step keeps); the one with /proc
# in a mount namespace of its own, which also takes CAP_SYS_ADMIN and, for
# its mounts to be private, a root that is a mount point (a container build
# step lacks the one, a plain chroot the other). Each half that cannot enter its root is
# skipped with the tool's own error, except under CI, where both must run.
# Usage: empty_root.sh BUILD_DIR ARCHITECTURE VERSION [QEMU_STATIC [OPTION...]]
#   (exit status 77: skipped)
set -u
. "$(dirname "$0")/../lib.sh"
build=$1
arch=$2
version=$3
qemu=${4:-}
shift 3
[ $# = 0 ] || shift

[ -z "$qemu" ] || [ -x "$qemu" ] ||
  cannot_run "the empty-root test" "$qemu is not installed (qemu-user-static, tools/install-deps ci)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/package"
sh "$(dirname "$0")/../../packaging/tgz.sh" "$build" "$scratch/package" || fail "packaging/tgz.sh"
name=sysver-$version-linux-$arch
tar -xzf "$scratch/package/$name.tar.gz" -C "$scratch" || {
  fail "no $name.tar.gz"
  finish
  exit
}
root=$scratch/root
mkdir "$root"
cp "$scratch/$name/sysver" "$root/sysver"
cmd=/sysver
if [ -n "$qemu" ]; then
  cp "$qemu" "$root/qemu"
  cmd="/qemu $* /sysver"
fi
expect "what the root holds" "$(cd "$root" && find . ! -name . | sort | tr '\n' ' ')" \
  "$([ -n "$qemu" ] && printf './qemu ')./sysver "

# report NAME WAY...: the output, report and status of a run in the root,
# entered by the command WAY, kept under NAME. First, whether WAY enters the
# root at all: asked to start the root's /none, which is not there, a WAY
# that got in ends with 127; one that did not, with its own error, which
# $refused then holds, and the run is not made. The command's words are
# split on purpose.
report() {
  name=$1
  shift
  command -v "$1" >/dev/null || {
    refused="$1 is not installed"
    return 1
  }
  refused=$("$@" /none 2>&1)
  [ $? = 127 ] || return 1
  # shellcheck disable=SC2086
  "$@" $cmd 1 0 v >"$scratch/$name.out" 2>"$scratch/$name.err"
  echo $? >"$scratch/$name.status"
}
# The value of slot N of a run's report, blanks removed.
slot() { awk -v line="$(($2 + 1))" 'NR == line { v = substr($0, 1, 13); gsub(/ /, "", v); print v }' "$scratch/$1.err"; }

# The same binary outside: the values to agree with.
if [ -n "$qemu" ]; then
  "$qemu" "$@" "$scratch/$name/sysver" 1 0 v >"$scratch/outside.out" 2>"$scratch/outside.err"
else
  "$scratch/$name/sysver" 1 0 v >"$scratch/outside.out" 2>"$scratch/outside.err"
fi
echo $? >"$scratch/outside.status"
# agrees RUN: the run's report is whole, and its status and the values from
# system calls (path limits, page size, version) are as outside.
agrees() {
  expect "$1: report lines" "$(awk 'END { print NR }' "$scratch/$1.err")" 27
  expect "$1: exit status as outside" "$(cat "$scratch/$1.status")" "$(cat "$scratch/outside.status")"
  for n in 1 6 8 10 11 12 13 17 20 22 23; do
    expect "$1: slot $n as outside" "$(slot "$1" $n)" "$(slot outside $n)"
  done
}
entered=""

if report noproc chroot "$root"; then
  entered=yes
  agrees noproc
  # The processors online: the C library reads /sys, or /proc/stat; without
  # either it counts the processors that the process may run on, as nproc
  # does, which is fewer where its affinity is restricted (taskset, cpusets).
  expect "without /proc or /sys: slot 26, the processors the process may run on" "$(slot noproc 26)" "$(nproc)"
  # From /proc: the pseudo-terminal limit, the round-robin slice, the
  # resident and available memory and the shared-memory limit.
  for n in 2 18 19 21; do
    expect "without /proc: slot $n" "$(slot noproc $n)" 0
  done
  expect "without /proc: slot 9, the kernel's default" "$(slot noproc 9)" 100
else
  not_here "the empty root without /proc" "$refused"
fi

mkdir "$root/proc"
if report proc unshare --mount --propagation private --root="$root" --mount-proc=/proc; then
  entered=yes
  agrees proc
  for n in 2 9 21 26; do
    expect "with /proc: slot $n as outside" "$(slot proc $n)" "$(slot outside $n)"
  done
  case $(slot proc 19) in
    "" | *[!0-9]* | 0) fail "with /proc: no available memory: '$(slot proc 19)'" ;;
    *) ok "with /proc: available memory $(slot proc 19)" ;;
  esac
else
  not_here "the empty root with /proc" "$refused"
fi
rmdir "$root/proc"

expect "exit status outside" "$(cat "$scratch/outside.status")" \
  "$(uname -r | awk -F. '{ c = ($1 * 100 + $2) % 256; print (c == 0 || c == 255) ? 254 : c }')"

[ -n "$entered" ] || nothing_ran
finish
