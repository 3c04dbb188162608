#!/bin/sh
# The reproducibility check's second builder, as root: in the UTS namespace
# it runs in, another host name; then the command as another user, with no
# supplementary groups, and its clock a day and a half ahead.
# Usage: unshare --uts another_builder.sh COMMAND...
set -eu
hostname sysver-second-build
exec setpriv --reuid=4217 --regid=4217 --clear-groups faketime -f +36h "$@"
