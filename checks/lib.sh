# The checks' scaffold, sourced by each check of checks/NAME/: the scaffold
# both the tests and the checks use (tools/scaffold.sh), and the helpers of
# the checks alone.
. "$(dirname "$0")/../../tools/scaffold.sh"

# packaged WHAT BUILD_DIR CONFIGURE_ARG...: the target package of the tree
# at $src, configured in BUILD_DIR with the arguments, without the tests,
# which the workflows run; when it fails, its log, and the check ends there.
packaged() {
  what=$1 dir=$2
  shift 2
  if cmake -S "$src" -B "$dir" "$@" -DSYSVER_TESTS=OFF >"$dir.log" 2>&1 &&
    cmake --build "$dir" --target package >>"$dir.log" 2>&1; then
    ok "$what"
  else
    fail "$what; its log:"
    cat "$dir.log"
    finish
    exit
  fi
}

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
