#!/bin/sh
# Sets the shared-memory limits of the IPC namespace it runs in, then runs
# the command there.
# Usage: unshare --ipc with_shm_limits.sh SHMALL_PAGES SHMMAX_BYTES COMMAND...
set -eu
echo "$1" >/proc/sys/kernel/shmall
echo "$2" >/proc/sys/kernel/shmmax
shift 2
exec "$@"
