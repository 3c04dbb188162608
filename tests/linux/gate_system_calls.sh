#!/bin/sh
# sysver-test reads only what it compares: under strace, beside /bin/true,
# its run opens no file that /bin/true does not, and its system calls beyond
# /bin/true's are uname (the version), the signal mask (its one
# sigprocmask) and the heap's for the value block (brk, and getrandom for
# the allocator's key); a statically linked one also asks readlink (or
# readlinkat, as Debian 13's C library does) in its own start-up. A gate
# that asked for another slot would show that slot's source here: a /proc
# file, the terminal, a limit.
# Usage: gate_system_calls.sh SYSVER_TEST [static]
set -u
. "$(dirname "$0")/../lib.sh"
gate=$1
allowed="uname rt_sigprocmask brk getrandom"
[ "${2:-}" != static ] || allowed="$allowed readlink readlinkat"
if ! command -v strace >/dev/null; then
  cannot_run "the gate's system calls" "strace is not installed"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# trace NAME COMMAND...: the calls' names, one a line, and the files opened.
trace() {
  name=$1
  shift
  # strace ends with the status of the program it ran: 1 for a gate that
  # does not hold.
  strace -o "$scratch/$name.raw" "$@" >"$scratch/$name.out" 2>&1
  if ! grep -q '^+++ exited with' "$scratch/$name.raw" 2>/dev/null; then
    cannot_run "the gate's system calls" "strace cannot trace here: $(head -n 1 "$scratch/$name.out")"
  fi
  sed -n 's/^\([a-z_0-9]*\)(.*/\1/p' "$scratch/$name.raw" | grep -v '^execve$' >"$scratch/$name.calls"
  sed -n 's/^\(open\|openat\)([^"]*"\([^"]*\)".*/\2/p' "$scratch/$name.raw" | sort -u >"$scratch/$name.opened"
}

trace gate "$gate" -ge 5.10
trace true /bin/true
opened=$(comm -23 "$scratch/gate.opened" "$scratch/true.opened" | tr '\n' ' ')
expect "sysver-test -ge 5.10: files opened beyond /bin/true's" "$opened" ""
sort -u "$scratch/true.calls" >"$scratch/true.names"
unexpected=""
for call in $(sort -u "$scratch/gate.calls" | comm -23 - "$scratch/true.names"); do
  case " $allowed " in *" $call "*) ;; *) unexpected="$unexpected $call" ;; esac
done
expect "sysver-test -ge 5.10: system calls beyond /bin/true's and its own" "$unexpected" ""
echo "     $(wc -l <"$scratch/gate.calls") system calls, /bin/true's $(wc -l <"$scratch/true.calls")"
finish
