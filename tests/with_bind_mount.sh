#!/bin/sh
# In the mount namespace it runs in, a file of the test's own in place of a
# host's file, seen by the command alone: FILE bound onto TARGET, then the
# command.
# Usage: unshare --mount with_bind_mount.sh FILE TARGET COMMAND...
set -eu
mount --make-rprivate /
mount --bind "$1" "$2"
shift 2
exec "$@"
