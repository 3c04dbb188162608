#!/bin/sh
# The Debian package and the installed tree, from a built tree: what they
# hold, that the packaged binary runs, and lintian where it is installed.
# Usage: package.sh BUILD_DIR
set -u
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null || fail "cmake --install"
tree=$(cd "$scratch/prefix" && find . -type f | sort | tr '\n' ' ')
[ "$tree" = "./bin/sysver ./share/doc/sysver/changelog.gz ./share/doc/sysver/copyright ./share/man/man1/sysver.1 " ] ||
  fail "installed tree: $tree"

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null) || fail "cpack"
deb=$(ls "$scratch"/package/sysver_*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  fail "no package"
else
  echo "package: $(basename "$deb")"
  [ "$(dpkg-deb -f "$deb" Package)" = sysver ] || fail "Package field"
  [ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "Section field"
  case $(dpkg-deb -f "$deb" Depends) in libc6\ \(*) ;; *) fail "Depends: $(dpkg-deb -f "$deb" Depends)" ;; esac
  contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort | tr '\n' ' ')
  [ "$contents" = "./usr/bin/sysver ./usr/share/doc/sysver/changelog.gz ./usr/share/doc/sysver/copyright ./usr/share/man/man1/sysver.1.gz " ] ||
    fail "package contents: $contents"

  dpkg-deb -x "$deb" "$scratch/root"
  lines=$("$scratch/root/usr/bin/sysver" 1 0 v 2>&1 >/dev/null | awk 'END { print NR }')
  "$scratch/root/usr/bin/sysver" 1 0 >/dev/null 2>&1
  status=$?
  [ "$lines" = 27 ] || fail "the packaged binary's report has $lines lines"
  [ "$status" != 0 ] && [ "$status" != 255 ] || fail "the packaged binary says $status for 1.0"
  echo "the packaged binary ran: status $status, $lines report lines"

  if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" 2>/dev/null || fail "lintian"
    echo "lintian: no error or warning"
  else
    echo "lintian is not installed: skipped"
  fi
fi

echo "$failures failed"
[ "$failures" = 0 ]
