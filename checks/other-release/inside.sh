#!/bin/sh
# Inside a fresh root, in the clone: installs the package beside the clone
# with apt, as a user installs a copied file, and checks what it installed
# against this root's own kernel and files.
# Usage: sh checks/other-release/inside.sh PACKAGE_FILE
set -u
. "$(dirname "$0")/../lib.sh"
deb=$PWD/../$1
out=$(mktemp -d)

echo "on Debian $(cat /etc/debian_version), libc6 $(dpkg-query -W -f='${Version}' libc6)"
if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$out/apt.log" 2>&1; then
  ok "apt-get install ./$1"
else
  fail "apt-get install ./$1"
  cat "$out/apt.log"
  finish
  exit
fi

# The report, and the running version in it against the kernel's release.
sysver 1 0 v 2>"$out/report" >"$out/stdout"
status=$?
expect "sysver 1 0 v: report lines" "$(grep -c -E '^[ 0-9]{12}[0-9]=.' "$out/report")" 26
expect "sysver 1 0 v: standard output" "$(cat "$out/stdout")" ""
if [ "$status" != 0 ] && [ "$status" != 255 ]; then ok "sysver 1 0: above, $status"; else fail "sysver 1 0: $status"; fi
release=$(sed 's/^\([0-9]*\)\.\([0-9]*\)\(\.\([0-9]*\)\)\{0,1\}.*/\1.\2.\4/; s/\.$/.0/' /proc/sys/kernel/osrelease)
version=$(awk 'NR >= 12 && NR <= 14 { sub(/=.*/, ""); gsub(/ /, ""); v = v (v == "" ? "" : ".") $0 } END { print v }' "$out/report")
expect "the report's running version, against /proc/sys/kernel/osrelease" "$version" "$release"
while read -r operator threshold wanted; do
  sysver-test "$operator" "$threshold"
  expect "sysver-test $operator $threshold" "$?" "$wanted"
done <<CASES
-eq $release 0
-gt 1.0 0
-lt 1.0 1
CASES

# The double plays the recorded report back, byte for byte, with its status.
SYSVER_SCRIPT="@$out/report" /usr/lib/sysver/double/sysver 1 0 v 2>"$out/played" >/dev/null
expect "the double plays the report back: status" "$?" "$status"
if cmp -s "$out/report" "$out/played"; then ok "the double plays the report back: the same bytes"; else fail "the double: other bytes"; fi

for page in sysver sysver-test sysver-double; do
  if [ -f "/usr/share/man/man1/$page.1.gz" ]; then ok "man page $page"; else fail "no man page $page"; fi
done

finish
