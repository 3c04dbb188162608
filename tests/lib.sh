# The shell tests' scaffold, sourced by each test of tests/HOST/: the
# scaffold both the tests and the checks use (tools/scaffold.sh), and the
# helpers of the tests alone.
. "$(dirname "$0")/../../tools/scaffold.sh"

# The programs of the build by target (TARGET=FILE, one for each program
# and double), whose every one a test must run. name_programs ARG... keeps
# them; file_of TARGET prints that target's file; ran FILE notes a run of
# it; every_program_ran WHAT fails for each program that WHAT never ran, so
# that a new program fails WHAT until its paths are there.
name_programs() {
  programs=$(printf '%s\n' "$@")
  ran_files="
"
}
file_of() { printf '%s\n' "$programs" | sed -n "s|^$1=||p"; }
ran() {
  ran_files="$ran_files$1
"
}
every_program_ran() {
  for target in $(printf '%s\n' "$programs" | sed 's/=.*//'); do
    case $ran_files in
      *"
$(file_of "$target")
"*) ;;
      *) fail "$target: $1 runs no path of it; its paths belong here" ;;
    esac
  done
}

# each_memory_path HOST REPORT BAD: check NAME SCRIPT BLOCKS FILE ARG... of
# the calling test for each path of tests/memory_paths.txt, with HOST's
# count of blocks (linux or windows), the recorded report REPORT for
# @report and the refused file BAD for @bad.
each_memory_path() {
  memory_host=$1 memory_report=$2 memory_bad=$3
  while IFS='|' read -r name script linux windows command; do
    case $name in "#"* | "") continue ;; esac
    case $script in @report) script=@$memory_report ;; @bad) script=@$memory_bad ;; esac
    blocks=$linux
    [ "$memory_host" = linux ] || blocks=$windows
    # shellcheck disable=SC2086 # the program and its arguments, as words
    set -- $command
    target=$1
    shift
    check "$name" "$script" "$blocks" "$(file_of "$target")" "$@" </dev/null
  done <"$(dirname "$0")/../memory_paths.txt"
}

# binds_here WITH_BIND_MOUNT TARGET: whether a file of the test's own, bound
# onto TARGET by WITH_BIND_MOUNT (tests/with_bind_mount.sh) under unshare
# --mount, is what a command there reads. If not, $unbound says why, with
# the tool's own error: not root, no unshare, or a mount that cannot be made
# (in a chroot whose root is not a mount point, unshare cannot make the
# namespace's mounts private).
binds_here() {
  unbound=""
  if [ "$(id -u)" != 0 ]; then
    unbound="it needs root to mount"
  elif ! command -v unshare >/dev/null; then
    unbound="unshare is not installed (util-linux)"
  else
    probe=$(mktemp)
    printf 'bound by the test %s\n' "$$" >"$probe"
    seen=$(unshare --mount sh "$1" "$probe" "$2" cat "$2" 2>&1)
    rm -f "$probe"
    [ "$seen" = "bound by the test $$" ] ||
      unbound="a file bound onto $2 in a mount namespace of its own does not take effect: $(printf '%s' "$seen" |
        head -n 3 | paste -s -d ' ')"
  fi
  [ -z "$unbound" ]
}

# sums_pass FOLDER NAME: the folder's SHA256SUMS lists the package NAME
# alone, and passes sha256sum -c.
sums_pass() {
  expect "SHA256SUMS lists" "$(awk '{ print $2 }' "$1/SHA256SUMS" 2>/dev/null)" "$2"
  if (cd "$1" && sha256sum --check --strict --quiet SHA256SUMS); then
    ok "sha256sum -c SHA256SUMS"
  else
    fail "sha256sum -c SHA256SUMS"
  fi
}

# windows_path WINE PATH: PATH as the Windows programs that the loader WINE
# starts see it. Not Debian's winepath, which takes the 32-bit loader where
# wine32 is installed, whatever the prefix.
windows_path() { "$1" winepath.exe -w "$2" 2>/dev/null; }

# pe_header EXE OFFSET: the 16-bit field at OFFSET bytes into a Windows
# program's PE header (its "PE" signature is at 0), in decimal: 22 is the
# Characteristics (32: large-address-aware), 24 the optional header's magic
# (267 for a 32-bit program, 523 for a 64-bit one).
pe_header() {
  od -An -t u2 -j $(($(od -An -t u4 -j 60 -N 4 "$1") + $2)) -N 2 "$1" | tr -d ' '
}
