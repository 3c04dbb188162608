#!/bin/sh
# The static archive's binary in an empty root: a root that holds the binary
# alone (and, for a foreign architecture, a static qemu-user to run it), once
# without /proc and once with it mounted. Without /proc the values read from
# it are 0 (the maximum time slice, the kernel's default of 100 ms), and the
# processors are those the process may run on; every other value, and the
# exit status, are as outside the root.
# Usage: empty_root.sh BUILD_DIR ARCHITECTURE VERSION [QEMU_STATIC [OPTION...]]
#   (as root; exit status 77: skipped)
set -u
. "$(dirname "$0")/../lib.sh"
build=$1
arch=$2
version=$3
qemu=${4:-}
shift 3
[ $# = 0 ] || shift

# Skipped where it cannot run, except under CI, where it must.
unavailable=""
[ "$(id -u)" = 0 ] || unavailable="it needs root to enter a root and mount /proc"
command -v unshare >/dev/null || unavailable="${unavailable:-unshare is not installed}"
[ -z "$qemu" ] || [ -x "$qemu" ] || unavailable="${unavailable:-$qemu is not installed (qemu-user-static, tools/install-deps ci)}"
[ -z "$unavailable" ] || cannot_run "the empty-root test" "$unavailable"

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

# report NAME [OPTION]: the output, report and status of a run in the root,
# in a mount namespace of its own, with unshare's OPTION, kept under NAME.
# The command's words are split on purpose.
report() {
  # shellcheck disable=SC2086
  unshare --mount --propagation private --root="$root" ${2:-} $cmd 1 0 v >"$scratch/$1.out" 2>"$scratch/$1.err"
  echo $? >"$scratch/$1.status"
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
report noproc
mkdir "$root/proc"
report proc --mount-proc=/proc
rmdir "$root/proc"

for run in noproc proc; do
  expect "$run: report lines" "$(awk 'END { print NR }' "$scratch/$run.err")" 27
  expect "$run: exit status as outside" "$(cat "$scratch/$run.status")" "$(cat "$scratch/outside.status")"
  # Path limits, page size and version come from system calls.
  for n in 1 6 8 10 11 12 13 17 20 22 23; do
    expect "$run: slot $n as outside" "$(slot "$run" $n)" "$(slot outside $n)"
  done
done
# The processors online: the C library reads /sys, or /proc/stat; without
# either it counts the processors that the process may run on, as nproc
# does, which is fewer where its affinity is restricted (taskset, cpusets).
expect "with /proc: slot 26 as outside" "$(slot proc 26)" "$(slot outside 26)"
expect "without /proc or /sys: slot 26, the processors the process may run on" "$(slot noproc 26)" "$(nproc)"
# From /proc: the pseudo-terminal limit, the round-robin slice, the resident
# and available memory and the shared-memory limit.
for n in 2 18 19 21; do
  expect "without /proc: slot $n" "$(slot noproc $n)" 0
done
expect "without /proc: slot 9, the kernel's default" "$(slot noproc 9)" 100
for n in 2 9 21; do
  expect "with /proc: slot $n as outside" "$(slot proc $n)" "$(slot outside $n)"
done
if [ "$(slot proc 19)" != 0 ]; then ok "with /proc: available memory $(slot proc 19)"; else fail "with /proc: no available memory"; fi
expect "exit status outside" "$(cat "$scratch/outside.status")" \
  "$(uname -r | awk -F. '{ c = ($1 * 100 + $2) % 256; print (c == 0 || c == 255) ? 254 : c }')"

finish
