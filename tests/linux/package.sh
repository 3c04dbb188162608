#!/bin/sh
# The Debian package and the installed tree, from a built tree: what they
# hold, that the packaged binary runs, and lintian where it is installed.
# Usage: package.sh BUILD_DIR ARCHITECTURE [EMULATOR...]
set -u
. "$(dirname "$0")/../lib.sh"
build=$1
arch=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null || fail "cmake --install"
expect "installed tree" "$(cd "$scratch/prefix" && find . -type f | sort | tr '\n' ' ')" \
  "./bin/sysver ./share/doc/sysver/changelog.gz ./share/doc/sysver/copyright ./share/man/man1/sysver.1 "

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null) || fail "cpack"
deb=$(ls "$scratch"/package/sysver_*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  fail "no package"
  finish
  exit
fi
echo "package: $(basename "$deb")"
expect "SHA256SUMS lists" "$(awk '{ print $2 }' "$scratch/package/SHA256SUMS" 2>/dev/null)" "$(basename "$deb")"
if (cd "$scratch/package" && sha256sum --check --strict --quiet SHA256SUMS); then
  ok "sha256sum -c SHA256SUMS"
else
  fail "sha256sum -c SHA256SUMS"
fi
expect "Package field" "$(dpkg-deb -f "$deb" Package)" sysver
expect "Section field" "$(dpkg-deb -f "$deb" Section)" utils
expect "Architecture field" "$(dpkg-deb -f "$deb" Architecture)" "$arch"
case $(dpkg-deb -f "$deb" Depends) in
  libc6\ \(*) ok "Depends: $(dpkg-deb -f "$deb" Depends)" ;;
  *) fail "Depends: '$(dpkg-deb -f "$deb" Depends)'" ;;
esac
expect "package contents" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort | tr '\n' ' ')" \
  "./usr/bin/sysver ./usr/share/doc/sysver/changelog.gz ./usr/share/doc/sysver/copyright ./usr/share/man/man1/sysver.1.gz "

dpkg-deb -x "$deb" "$scratch/root"
expect "the packaged binary's report lines" \
  "$("$@" "$scratch/root/usr/bin/sysver" 1 0 v 2>&1 >/dev/null | awk 'END { print NR }')" 27
"$@" "$scratch/root/usr/bin/sysver" 1 0 >/dev/null 2>&1
status=$?
if [ "$status" != 0 ] && [ "$status" != 255 ]; then ok "the packaged binary is above 1.0: $status"; else fail "the packaged binary says $status for 1.0"; fi

if command -v lintian >/dev/null; then
  if lintian --fail-on error,warning "$deb"; then ok "lintian: no error or warning"; else fail "lintian"; fi
else
  skip "lintian is not installed"
fi

finish
