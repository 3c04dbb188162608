# The shell tests' scaffold, sourced by each: an "ok" or "FAIL" line per case,
# and a closing line that counts them.
passed=0
failed=0

ok() {
  echo "ok   $*"
  passed=$((passed + 1))
}

fail() {
  echo "FAIL $*"
  failed=$((failed + 1))
}

# expect WHAT GOT WANTED
expect() {
  if [ "$2" = "$3" ]; then ok "$1: $2"; else fail "$1: got '$2', wanted '$3'"; fi
}

skip() { echo "skip $*"; }

# cannot_run WHAT WHY: the whole test cannot run here. Under CI, where it
# must, that fails it; elsewhere it is skipped (status 77).
cannot_run() {
  if [ -n "${CI:-}" ]; then
    fail "under CI $1 must run, but $2"
    finish
    exit 1
  fi
  echo "skip: $2"
  exit 77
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

finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
}

# pe_header EXE OFFSET: the 16-bit field at OFFSET bytes into a Windows
# program's PE header (its "PE" signature is at 0), in decimal: 22 is the
# Characteristics (32: large-address-aware), 24 the optional header's magic
# (267 for a 32-bit program, 523 for a 64-bit one).
pe_header() {
  od -An -t u2 -j $(($(od -An -t u4 -j 60 -N 4 "$1") + $2)) -N 2 "$1" | tr -d ' '
}
