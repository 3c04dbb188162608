#!/bin/sh
# tools/targets, the reader of targets.txt, on tables of this test's own: the
# columns in the order asked, the filters, the names it derives, the last
# column's spaces, and each refusal, with its message and status.
# Usage: test.sh SOURCE_DIR SCRATCH_DIR
set -u
. "$(dirname "$0")/../lib.sh"
scratch=$(mktemp -d "$2/targets.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tools" && cp "$1/tools/targets" "$scratch/tools/" && cd "$scratch" || exit 1

header="target   toolchain      triplet             emulator      debian   package  releases      class  order   machine"
{
  echo "# A comment above the header."
  echo "$header"
  echo "amd64    native         x86_64-linux-gnu    -             amd64    deb      bookworm,trixie  ELF64  little  Advanced Micro Devices X86-64"
  echo
  echo "arm64    linux-cross    aarch64-linux-gnu   qemu-aarch64  arm64    deb      trixie        ELF64  little  AArch64  "
  echo "# A comment between rows."
  echo "riscv64  linux-cross    riscv64-linux-gnu   qemu-riscv64  riscv64  -        -             ELF64  little  RISC-V"
  echo "windows  windows-cross  x86_64-w64-mingw32  wine64        -        zip      bookworm      -      -       -"
} >targets.txt

# run WHAT STATUS STDOUT STDERR ARG...: tools/targets ARG... exits with
# STATUS and prints STDOUT (its lines joined by ";") and STDERR.
run() {
  what=$1
  status=$2
  stdout=$3
  stderr=$4
  shift 4
  out=$(sh tools/targets "$@" 2>err)
  expect "$what: status" "$?" "$status"
  expect "$what: output" "$(printf '%s' "$out" | tr '\n' ';')" "$stdout"
  expect "$what: message" "$(cat err)" "$stderr"
}

while IFS='|' read -r what stdout args; do
  # shellcheck disable=SC2086 # the arguments are words
  run "$what" 0 "$stdout" "" $args
done <<'CASES'
one column|amd64;arm64;riscv64;windows|target
the columns in the order asked, the last one whole|Advanced Micro Devices X86-64 amd64;AArch64 arm64;RISC-V riscv64;- windows|machine target
the names derived|default test package package static static package-static;arm64 arm64 package-arm64 package-arm64 static-arm64 static-arm64 package-static-arm64;riscv64 riscv64 - - static-riscv64 static-riscv64 package-static-riscv64;windows windows package-windows package-windows - - -|preset test_workflow package_workflow package_preset static_preset static_workflow static_package_preset
a filter|aarch64-linux-gnu;riscv64-linux-gnu|toolchain=linux-cross triplet
filters together, one of them negated|arm64 AArch64|toolchain=linux-cross package!=- target machine
a filter on a derived name|riscv64|package_workflow=- class!=- target
a list that holds a value, first or alone|amd64;windows|releases~bookworm target
a list that holds a value, last or alone|amd64 bookworm,trixie;arm64 trixie|releases~trixie target releases
a part of a value is none of the list's||releases~bookwor target
a list that does not hold a value|riscv64;windows|releases!~trixie target
a filter that no row passes||target=loong64 triplet
CASES

run "no column" 2 "" "usage: tools/targets [COLUMN=VALUE | COLUMN!=VALUE | COLUMN~VALUE | COLUMN!~VALUE]... COLUMN..."
run "a column the table lacks" 1 "" "tools/targets: no column arch in tools/../targets.txt" target arch
run "a filter on a column the table lacks" 1 "" "tools/targets: no column arch in tools/../targets.txt" arch=arm64 target

# Each row that breaks a rule, alone below the header, stops the reader.
while IFS='|' read -r what row stderr; do
  printf '%s\n%s\n' "$header" "$row" >targets.txt
  run "$what" 1 "" "tools/targets: tools/../targets.txt:2: $stderr" target
done <<'CASES'
too few columns|amd64 native x86_64-linux-gnu - amd64 deb trixie ELF64 little|9 columns, not 10
a package of no kind|amd64 native x86_64-linux-gnu - amd64 rpm trixie ELF64 little X|package is "rpm", not one of: deb zip -
releases with a blank|amd64 native x86_64-linux-gnu - amd64 deb bookworm, ELF64 little X|releases is "bookworm,", not code names separated by commas
releases by number|amd64 native x86_64-linux-gnu - amd64 deb 12,13 ELF64 little X|releases is "12,13", not code names separated by commas
a package without releases|amd64 native x86_64-linux-gnu - amd64 deb - ELF64 little X|a package needs the releases that make it, and only a package has them
releases without a package|amd64 native x86_64-linux-gnu - amd64 - trixie ELF64 little X|a package needs the releases that make it, and only a package has them
an ELF class of no kind|amd64 native x86_64-linux-gnu - amd64 deb trixie ELF128 little X|class is "ELF128", not one of: ELF32 ELF64 -
a byte order of no kind|amd64 native x86_64-linux-gnu - amd64 deb trixie ELF64 middle X|order is "middle", not one of: little big -
CASES
printf '%s\n%s\n%s\n' "$header" "a linux-cross t - a deb trixie ELF64 little X" \
  "a linux-cross u - b deb trixie ELF64 little Y" >targets.txt
run "a target twice" 1 "" "tools/targets: tools/../targets.txt:3: a second row a" target
echo "# Only a comment." >targets.txt
run "no header" 1 "" "tools/targets: no header line in tools/../targets.txt" target

finish
