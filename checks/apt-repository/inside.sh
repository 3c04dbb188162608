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
# shellcheck source=/dev/null # the machine's own
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
address=http://127.0.0.1:8000
# The check's own files, in /tmp, which the file lists leave out.
work=/tmp/apt-check

if [ "${3:-}" != offline ]; then
  tools/install-deps repository >/dev/null &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends busybox >/dev/null || exit 1
  mkdir ../debian-sources
  mv /etc/apt/sources.list /etc/apt/sources.list.d/* ../debian-sources/ 2>/dev/null
  apt-get update -qq
  exec unshare --net sh "$0" "$version" "$upgrade" offline
fi
busybox ip link set lo up
mkdir -p "$work"

place="a machine that reaches the repository"
install=$(readme text "Install from the apt repository" "$place")
undo=$(readme text "Remove the apt repository's sysver" "$place")
if [ -z "$install" ] || [ -z "$undo" ]; then fail "docs/install.md has no apt blocks in: $place"; fi

# serve FOLDER: the repository at the address, in place of the one before:
# one server for the whole run, whose folder's contents change, so that no
# server of a folder before can still answer.
mkdir -p "$work/site"
busybox httpd -f -p 127.0.0.1:8000 -h "$work/site" &
serve() {
  find "$work/site" -mindepth 1 -delete
  cp -R "$1/." "$work/site/"
  echo "serving $1: $(grep -h '^Date' "$work/site/dists/$codename/Release")"
  tries=0
  until busybox wget -q -O /dev/null "$address/SHA256SUMS" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { fail "busybox httpd does not answer for $1" && return 1; }
    sleep 0.1
  done
}
# block NAME TEXT: the block as printed, each command checked; its output
# in $work/NAME.log, its status the block's.
block() {
  echo "=== $1"
  { sh -e -c "$2"; echo $? >"$work/status"; } >"$work/$1.log" 2>&1
  sed 's/^/    /' "$work/$1.log"
  return "$(cat "$work/status")"
}
# unchanged WHAT: the root's files are those of before the first install.
unchanged() {
  root_files >"$work/after"
  if diff -u "$work/before" "$work/after"; then ok "$1"; else fail "$1: the root's files differ"; fi
}
installed() { dpkg-query -W -f '${Version}' sysver 2>/dev/null; }
kernel=$(uname -r | sed 's/[^0-9.].*//')

# The release folder as published.
root_files >"$work/before"
serve ../release
if block install "$install"; then
  expect "install: its last line" "$(tail -n 1 "$work/install.log")" "sysver answers: Linux $kernel"
  expect "install: the version installed" "$(installed)" "$version"
else
  fail "install from the release folder: status $?"
fi
block undo "$undo" || fail "undo: status $?"
unchanged "purge and undo leave no file or folder of the install"

# The second release's upgrade, both signed with the check's key.
cp -R ../release $work/first
# Dated an hour back: apt takes a repository's new Release file only when its
# date is later than the one it has, and the second release's commit may be
# of the same second as this one's.
SOURCE_DATE_EPOCH=$(($(date +%s) - 3600)) sh tools/release-repository ../check-key "$work/first" 2>&1 | grep -v "faked system time"
serve $work/first
block install-first "$install" || fail "install of the check's signed copy: status $?"
serve ../upgrade
block upgrade "apt-get update && apt-get upgrade -y" || fail "upgrade: status $?"
expect "upgrade: the version installed" "$(installed)" "$upgrade"
expect "upgrade: sysver-test --version" "$(sysver-test --version | head -n 1 | grep -o "$upgrade")" "$upgrade"
block undo-upgrade "$undo" || fail "undo after the upgrade: status $?"
unchanged "the upgrade's purge and undo leave no file or folder"

# Forged copies of the first, whose keyring is the check's key.
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --import ../check-key 2>/dev/null
check_key=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
created=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "sec" { print $6; exit }')
gpg --batch --quiet --passphrase '' --quick-gen-key 'another key <another@sysver.invalid>' default default never 2>/dev/null
other_key=$(gpg --batch --with-colons --list-secret-keys another@sysver.invalid | awk -F: '$1 == "fpr" { print $10; exit }')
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
cp -R $work/first $work/other-key
sign $work/other-key --local-user "$other_key"
cp -R $work/first $work/expired
sign $work/expired --local-user "$check_key" --faked-system-time "$((created + 3600))!" --default-sig-expire 1d
cp -R $work/first $work/changed-byte
deb=$(find $work/changed-byte/pool -name "sysver_*_$(dpkg --print-architecture).deb")
size=$(stat -c %s "$deb")
printf '\001' | dd of="$deb" bs=1 seek=$((size - 1)) conv=notrunc 2>/dev/null
gpgconf --kill all
unset GNUPGHOME

for forged in other-key expired changed-byte; do
  # No .deb of the install before in apt's cache: apt would take it.
  apt-get clean
  serve "$work/$forged"
  if block "$forged" "$install"; then
    fail "$forged: installed"
  fi
  expect "$forged: nothing installed" "$(installed)" ""
  # Not the undo block: apt knows no package sysver to purge.
  rm -f /etc/apt/sources.list.d/sysver.sources /etc/apt/keyrings/sysver-archive-keyring.gpg
  apt-get update -qq
done

# What apt says of each: Debian 13's apt verifies with sqv, Debian 12's
# with gpgv, each in its own words.
refused="E: The repository '$address $codename InRelease' is not signed."
if command -v sqv >/dev/null; then
  said="W: OpenPGP signature verification failed: $address $codename InRelease: Sub-process /usr/bin/sqv returned an error code (1), error message is:"
  other_said="$said Missing key $other_key, which is needed to verify signature."
  expired_said="$said Verifying signature:            Expired on $(date -u -d "@$((created + 3600 + 86400))" +%Y-%m-%dT%H:%M:%SZ)"
else
  said="W: GPG error: $address $codename InRelease:"
  other_said="$said The following signatures couldn't be verified because the public key is not available: NO_PUBKEY $(echo "$other_key" | cut -c25-)"
  expired_said="$said The following signatures were invalid: EXPSIG $(echo "$check_key" | cut -c25-) sysver apt check <check@sysver.invalid>"
fi
for forged in other-key expired; do
  expect "$forged: apt's refusal" "$(grep '^E: ' "$work/$forged.log")" "$refused"
done
expect "other-key: apt's warning" "$(grep '^W: .*InRelease' "$work/other-key.log")" "$other_said"
expect "expired: apt's warning" "$(grep '^W: .*InRelease' "$work/expired.log")" "$expired_said"
expect "changed-byte: apt's refusal" "$(grep '^E: ' "$work/changed-byte.log")" \
  "E: Failed to fetch $address/pool/main/sysver_${version}_$(dpkg --print-architecture).deb  Hash Sum mismatch
E: Unable to fetch some archives, maybe run apt-get update or try with --fix-missing?"
unchanged "the forged repositories leave no file or folder"
finish
