#!/bin/sh
# clang-tidy over every source file, with the checked-in configuration; any
# finding fails. Usage: clang_tidy.sh SOURCE_DIR BUILD_DIR (with compile_commands.json)
set -eu
src=$1
build=$2
cd "$src"
jobs=$(nproc)
# The fuzz target is built only by clang's fuzz build; it takes the same flags.
find src tests bench -name '*.cpp' | sort |
  xargs -P "$jobs" -n 1 clang-tidy --quiet -p "$build"
clang-tidy --quiet fuzz/driver_fuzzer.cpp -- -std=c++20 -Isrc -Itests
echo "clang-tidy: no findings"
