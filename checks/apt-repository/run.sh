#!/bin/sh
# The release folder's apt repository, as a user of each Debian release that
# targets.txt names meets it: in a fresh minimal root of that release
# (tools/fresh-root), checks/apt-repository/inside.sh serves it over HTTP
# and runs docs/install.md's blocks "Install from the apt repository" and
# its undo as printed; then the upgrade to a second release, and three
# forged repositories that apt must refuse.
#
# The second release is this commit with the next patch version, committed
# in a scratch clone and made by tools/release for amd64 alone; it and the
# forged repositories are signed with a key this check makes, dated 30 days
# back so that a signature can have expired since.
#
# Usage: checks/apt-repository/run.sh RELEASE_DIR   (as root; 77: skipped)
# SYSVER_FRESH_ROOT_CACHE names the cache folder (/var/cache/sysver-fresh-root).
set -u
. "$(dirname "$0")/../lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# != 1 ] || [ ! -f "$1/SHA256SUMS" ]; then
  echo "usage: checks/apt-repository/run.sh RELEASE_DIR (a folder that tools/release made)" >&2
  exit 2
fi
needs_fresh_roots "the apt repository's check"
command -v gpg >/dev/null || cannot_run "the apt repository's check" "gpg is not installed (tools/install-deps repository)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/gnupg" "$scratch/served"
chmod 700 "$scratch/gnupg"
export GNUPGHOME="$scratch/gnupg"
gpg --batch --quiet --passphrase '' --faked-system-time "$(($(date +%s) - 30 * 86400))" \
  --quick-gen-key 'sysver apt check <check@sysver.invalid>' default default never 2>/dev/null
gpg --batch --export-secret-keys >"$scratch/served/check-key"
gpgconf --kill all
unset GNUPGHOME

# The second release: the next patch version, with its changelog entry.
next=$scratch/next
git clone --quiet --no-local "$src" "$next" && git -C "$next" checkout --quiet --detach "$(git -C "$src" rev-parse HEAD)"
version=$(cat "$next/VERSION")
upgrade=${version%.*}.$((${version##*.} + 1))
echo "$upgrade" >"$next/VERSION"
changelog=$next/debian/changelog
{
  printf 'sysver (%s) unstable; urgency=medium\n\n  * The apt check'"'"'s upgrade.\n\n' "$upgrade"
  printf ' -- %s  %s\n\n' "$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$changelog" | head -n 1)" "$(date -R)"
  cat "$changelog"
} >"$changelog.new"
mv "$changelog.new" "$changelog"
git -C "$next" -c user.name=check -c user.email=check@sysver.invalid commit --quiet -am "release: $upgrade"
if "$next/tools/release" --targets amd64 --key "$scratch/served/check-key" "$scratch/served/upgrade" \
  >"$scratch/upgrade.log" 2>&1; then
  ok "the second release, $upgrade, for amd64"
else
  fail "the second release, $upgrade; the end of its log:"
  tail -n 40 "$scratch/upgrade.log"
  finish
  exit
fi
cp -R "$1" "$scratch/served/release"

for release in $("$src/tools/targets" package=deb releases | tr , '\n' | LC_ALL=C sort -u); do
  "$src/tools/fresh-root" --release "$release" --copy "$scratch/served/release" --copy "$scratch/served/upgrade" \
    --copy "$scratch/served/check-key" "$src" "sh checks/apt-repository/inside.sh $version $upgrade" \
    >"$scratch/inside.log" 2>&1
  status=$?
  sed 's/^/  /' "$scratch/inside.log"
  expect "apt on $release: status" "$status" 0
done
finish
