# The checks' scaffold, sourced by each check of checks/NAME/: the scaffold
# both the tests and the checks use (tools/scaffold.sh), and the helpers of
# the checks alone.
. "$(dirname "$0")/../../tools/scaffold.sh"

# needs_fresh_roots WHAT: the check WHAT makes fresh Debian roots
# (tools/fresh-root), which takes root, mmdebstrap and unshare; without
# them it cannot run.
needs_fresh_roots() {
  unavailable=""
  [ "$(id -u)" = 0 ] || unavailable="it needs root to build and enter a Debian root"
  command -v mmdebstrap >/dev/null || unavailable="${unavailable:-mmdebstrap is not installed (tools/install-deps ci)}"
  command -v unshare >/dev/null || unavailable="${unavailable:-unshare is not installed}"
  [ -z "$unavailable" ] || cannot_run "$1" "$unavailable"
}
