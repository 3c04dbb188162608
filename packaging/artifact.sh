# shellcheck shell=sh
# What each artifact's script shares, sourced with its BUILD_DIR and OUT_DIR
# as the arguments: $build and $out as absolute folders; `setting NAME`, a
# line of the build's BUILD_DIR/packaging.conf; SOURCE_DATE_EPOCH, exported,
# the build's time unless the environment gives one; `work_folder NAME`, a
# scratch folder $work in OUT_DIR, removed at the end; and `deliver FILE`,
# which moves $work/FILE into OUT_DIR and sums every package and archive
# there (*.deb, *.tar.gz, *.zip) into SHA256SUMS, in name order, in the form
# `sha256sum -c` reads.
build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
setting() { sed -n "s/^$1=//p" "$build/packaging.conf"; }
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(setting source_date_epoch)}
export SOURCE_DATE_EPOCH

work_folder() {
  work=$(mktemp -d "$out/.$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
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
