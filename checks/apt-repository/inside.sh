#!/bin/sh
# Inside a fresh root, in the clone, as root, with the release folder
# (../release), the second release (../upgrade) and the check's secret key
# (../check-key) beside it: checks/apt-repository/run.sh's cases. The
# repositories are served by busybox httpd on 127.0.0.1:8000 in a network
# namespace of this root's own, where no other job's port can clash and
# Debian's own mirror cannot be reached: the machine reaches the repository
# alone.
# Usage: sh checks/apt-repository/inside.sh VERSION UPGRADE_VERSION
set -u
. checks/lib.sh
. checks/fresh-root/read_blocks.sh
version=$1
upgrade=$2
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
address=http://127.0.0.1:8000

if [ "${3:-}" != offline ]; then
  tools/install-deps repository >/dev/null &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends busybox >/dev/null || exit 1
  mkdir ../debian-sources
  mv /etc/apt/sources.list /etc/apt/sources.list.d/* ../debian-sources/ 2>/dev/null
  apt-get update -qq
  exec unshare --net sh "$0" "$version" "$upgrade" offline
fi
busybox ip link set lo up

place="a machine that reaches the repository"
install=$(readme text "Install from the apt repository" "$place")
undo=$(readme text "Remove the apt repository's sysver" "$place")
[ -n "$install" ] && [ -n "$undo" ] || fail "docs/install.md has no apt blocks in: $place"

# serve FOLDER: the repository at the address, in place of the one before.
server=""
serve() {
  [ -z "$server" ] || { kill "$server" && wait "$server"; } 2>/dev/null
  busybox httpd -f -p 127.0.0.1:8000 -h "$1" &
  server=$!
  tries=0
  until busybox wget -q -O /dev/null "$address/SHA256SUMS" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { fail "busybox httpd does not answer for $1" && return 1; }
    sleep 0.1
  done
}
# block NAME TEXT: the block as printed, each command checked; its output
# in ../NAME.log, its status the block's.
block() {
  echo "=== $1"
  { sh -e -c "$2"; echo $? >../status; } >"../$1.log" 2>&1
  sed 's/^/    /' "../$1.log"
  return "$(cat ../status)"
}
installed() { dpkg-query -W -f '${Version}' sysver 2>/dev/null; }
kernel=$(uname -r | sed 's/[^0-9.].*//')

# The release folder as published.
root_files >../before
serve ../release
if block install "$install"; then
  expect "install: its last line" "$(tail -n 1 ../install.log)" "sysver answers: Linux $kernel"
  expect "install: the version installed" "$(installed)" "$version"
else
  fail "install from the release folder: status $?"
fi
block undo "$undo" || fail "undo: status $?"
root_files >../after
diff -u ../before ../after && ok "purge and undo leave no file or folder of the install"

# The second release's upgrade, both signed with the check's key.
cp -R ../release ../first
sh tools/release-repository ../check-key ../first 2>/dev/null
serve ../first
block install-first "$install" || fail "install of the check's signed copy: status $?"
serve ../upgrade
block upgrade "apt-get update && apt-get upgrade -y" || fail "upgrade: status $?"
expect "upgrade: the version installed" "$(installed)" "$upgrade"
expect "upgrade: sysver-test --version" "$(sysver-test --version | head -n 1 | grep -o "$upgrade")" "$upgrade"
block undo-upgrade "$undo" || fail "undo after the upgrade: status $?"
root_files >../after
diff -u ../before ../after && ok "the upgrade's purge and undo leave no file or folder"

# Forged copies of ../first, whose keyring is the check's key.
export GNUPGHOME=../gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --import ../check-key 2>/dev/null
check_key=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
created=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "sec" { print $6; exit }')
gpg --batch --quiet --passphrase '' --quick-gen-key 'another key <another@sysver.invalid>' default default never 2>/dev/null
other_key=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { fpr[++n] = $10 } END { print fpr[n] }')
# sign FOLDER GPG_OPTION...: its Release files signed anew.
sign() {
  folder=$1
  shift
  for dists in "$folder"/dists/*/; do
    rm -f "$dists/InRelease" "$dists/Release.gpg"
    gpg --batch --quiet "$@" --clearsign --output "$dists/InRelease" "$dists/Release" 2>/dev/null
    gpg --batch --quiet "$@" --armor --detach-sign --output "$dists/Release.gpg" "$dists/Release" 2>/dev/null
  done
}
cp -R ../first ../other-key
sign ../other-key --local-user "$other_key"
cp -R ../first ../expired
sign ../expired --local-user "$check_key" --faked-system-time "$((created + 3600))!" --default-sig-expire 1d
cp -R ../first ../changed-byte
deb=$(find ../changed-byte/pool -name "sysver_*_$(dpkg --print-architecture).deb")
size=$(stat -c %s "$deb")
printf '\001' | dd of="$deb" bs=1 seek=$((size - 1)) conv=notrunc 2>/dev/null
gpgconf --kill all
unset GNUPGHOME

other_fpr=$(echo "$other_key" | cut -c25-)
for forged in other-key expired changed-byte; do
  serve "../$forged"
  if block "$forged" "$install"; then
    fail "$forged: installed"
  fi
  expect "$forged: nothing installed" "$(installed)" ""
  grep '^E: ' "../$forged.log" >"../$forged.refusal"
  block "undo-$forged" "$undo" >/dev/null || fail "undo after $forged: status $?"
done
expect "other-key: apt's refusal" "$(head -n 1 ../other-key.refusal)" \
  "E: The repository '$address $codename InRelease' is not signed."
grep -q "NO_PUBKEY $other_fpr" ../other-key.log && ok "other-key: apt names the key it lacks"
expect "expired: apt's refusal" "$(head -n 1 ../expired.refusal)" \
  "E: The repository '$address $codename InRelease' is not signed."
grep -q "EXPSIG" ../expired.log && ok "expired: apt names the expired signature"
expect "changed-byte: apt's refusal" "$(grep -c 'Hash Sum mismatch' ../changed-byte.log)" 1
root_files >../after
diff -u ../before ../after && ok "the forged repositories leave no file or folder"
finish
