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

finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
}
