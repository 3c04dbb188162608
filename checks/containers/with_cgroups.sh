#!/bin/sh
# Runs COMMAND with this process's cgroup hierarchies mounted under
# /sys/fs/cgroup, as a machine's start-up mounts them: a fresh root
# (tools/fresh-root) mounts sysfs alone, and podman's runtime finds no
# cgroup to put a container in. Each line of /proc/self/cgroup names one
# hierarchy: "0::" the unified one, any other its controllers or name=NAME.
# Run it in a mount namespace of its own (unshare --mount), so that the
# mounts end with COMMAND.
# Usage: unshare --mount sh with_cgroups.sh COMMAND...
set -eu
unified=$(grep -c '^0::' /proc/self/cgroup || true)
others=$(grep -v '^0::' /proc/self/cgroup | cut -d: -f2 || true)
if [ -z "$others" ]; then
  mount -t cgroup2 cgroup2 /sys/fs/cgroup
else
  mount -t tmpfs -o mode=755 tmpfs /sys/fs/cgroup
  for hierarchy in $others; do
    case $hierarchy in
      name=*) folder=${hierarchy#name=} options=none,$hierarchy ;;
      *) folder=$hierarchy options=$hierarchy ;;
    esac
    mkdir "/sys/fs/cgroup/$folder"
    mount -t cgroup -o "$options" cgroup "/sys/fs/cgroup/$folder"
  done
  if [ "$unified" != 0 ]; then
    mkdir /sys/fs/cgroup/unified
    mount -t cgroup2 cgroup2 /sys/fs/cgroup/unified
  fi
fi
exec "$@"
