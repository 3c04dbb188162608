# shellcheck shell=sh
# What each artifact's script shares, sourced with its BUILD_DIR and OUT_DIR
# as the arguments, or with OUT_DIR alone by a script that reads no build
# (packaging/deb.sh): $build and $out as absolute folders; `setting NAME`, a
# line of the build's BUILD_DIR/packaging.conf; SOURCE_DATE_EPOCH, exported,
# the build's time unless the environment gives one; `work_folder NAME`, a
# scratch folder $work in OUT_DIR, removed at the end; `committed SOURCE_DIR
# WHO WHAT`, which refuses, in WHO's name, a git checkout with changes not
# committed, which WHAT would leave out; and `deliver FILE`, which moves
# $work/FILE into OUT_DIR and sums every package and archive there (*.deb,
# *.tar.gz, *.zip) into SHA256SUMS, in name order, in the form `sha256sum -c`
# reads.
[ "$#" != 1 ] || set -- "" "$1"
out=$(cd "$2" && pwd)
if [ -n "$1" ]; then
  build=$(cd "$1" && pwd)
  setting() { sed -n "s/^$1=//p" "$build/packaging.conf"; }
  SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(setting source_date_epoch)}
  export SOURCE_DATE_EPOCH
fi

work_folder() {
  work=$(mktemp -d "$out/.$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

committed() {
  changed=$(git -C "$1" status --porcelain --untracked-files=no)
  if [ -n "$changed" ]; then
    printf '%s: the tree has changes that are not committed, which %s would leave out:\n%s\n' \
      "$2" "$3" "$changed" >&2
    exit 1
  fi
}

deliver() {
  mv "$work/$1" "$out/$1"
  (
    cd "$out"
    find . -maxdepth 1 -type f \( -name '*.deb' -o -name '*.tar.gz' -o -name '*.zip' \) | sed 's,^\./,,' |
      LC_ALL=C sort | xargs -r sha256sum -- >SHA256SUMS.new
    mv SHA256SUMS.new SHA256SUMS
  )
}
