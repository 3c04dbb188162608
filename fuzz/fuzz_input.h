// What the fuzz targets share: an input turned into an argument vector, and
// the check that ends the run, so that libFuzzer keeps the input, when a run
// breaks the rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The bytes after the input's first, split at NUL bytes: argv[0] first.
inline std::vector<std::string> ArgsOfInput(const std::uint8_t* pbData, std::size_t cbData) {
  std::vector<std::string> args(1);
  for (std::size_t i = 1; i < cbData; ++i) {
    if (pbData[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(pbData[i]);
    }
  }
  return args;
}

inline void Check(bool fHolds) {
  if (!fHolds) {
    std::abort();
  }
}
