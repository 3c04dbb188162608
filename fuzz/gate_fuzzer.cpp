// Drives the whole-version test with arbitrary argument vectors against the
// double's layer, and checks each run against a plain model: the version
// read with std::string and 64-bit numbers, compared as a std::tuple.
//
// Input: the first byte picks the double's host (low 3 bits); the rest,
// split at NUL bytes, is argv.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "capture.h"
#include "fuzz_input.h"
#include "gate.h"
#include "in_process.h"

namespace {

using Version = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>;

struct Host {
  const char* pszScript;
  Version running;
  const char* pszFailure;  // the line on stderr, or nullptr
};

const Host kHosts[8] = {
    {"6.1.28", {6, 1, 28}, nullptr},
    {"5.10", {5, 10, 0}, nullptr},
    {"0.0", {0, 0, 0}, nullptr},
    {"4294967295.4294967295.4294967295", {4294967295U, 4294967295U, 4294967295U}, nullptr},
    {"10.0.22000", {10, 0, 22000}, nullptr},
    {"5.15.167.4-microsoft-standard-WSL2", {5, 15, 167}, nullptr},
    {"rc=111", {}, "sysver-test: the running version cannot be read: RC=0x6F=111\n"},
    {"nomem", {}, "sysver-test: no memory available\n"},
};

// MAJOR[.MINOR[.REVISION]], each 0 to 2^32 - 1 however many leading zeros
// it has, and nothing else.
std::optional<Version> ModelVersion(const std::string& text) {
  std::vector<std::uint64_t> numbers;
  std::string digits;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '.') {
      if (digits.empty()) {
        return std::nullopt;
      }
      std::uint64_t ullValue = 0;
      for (const char ch : digits) {
        ullValue = ullValue * 10 + static_cast<std::uint64_t>(ch - '0');
        if (ullValue > 0xFFFFFFFFU) {
          return std::nullopt;
        }
      }
      numbers.push_back(ullValue);
      digits.clear();
    } else if (text[i] >= '0' && text[i] <= '9') {
      digits += text[i];
    } else {
      return std::nullopt;
    }
  }
  if (numbers.size() > 3) {
    return std::nullopt;
  }
  numbers.resize(3, 0);
  return Version{numbers[0], numbers[1], numbers[2]};
}

std::optional<bool> ModelHolds(const std::string& op, const Version& running, const Version& required) {
  if (op == "-eq") {
    return running == required;
  }
  if (op == "-ne") {
    return running != required;
  }
  if (op == "-lt") {
    return running < required;
  }
  if (op == "-le") {
    return running <= required;
  }
  if (op == "-gt") {
    return running > required;
  }
  if (op == "-ge") {
    return running >= required;
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pbData, std::size_t cbData) {
  if (cbData == 0) {
    return 0;
  }
  const Host& host = kHosts[pbData[0] & 7];
  std::vector<std::string> args = ArgsOfInput(pbData, cbData);
  const InProcessRun run = RunInProcess(RunGate, args, host.pszScript);
  const int iStatus = run.iResult;
  const CapturedOutput& output = run.output;

  // --help and --version, alone, print on stdout and nothing else.
  if (args.size() == 2 && (args[1] == "--help" || args[1] == "--version")) {
    Check(iStatus == 0 && output.err.empty());
    Check(output.out.starts_with(args[1] == "--help" ? "Usage: sysver-test " : "sysver-test (sysver) "));
    return 0;
  }
  // --facts, alone, prints one JSON object that holds the running version,
  // or nothing on stdout and the failure's one line.
  if (args.size() == 2 && args[1] == "--facts") {
    if (host.pszFailure != nullptr) {
      Check(iStatus == iGATE_CANNOT_TELL && output.out.empty() && output.err == host.pszFailure);
      return 0;
    }
    const auto& [ullMajor, ullMinor, ullRevision] = host.running;
    const std::string version = "\"version\": {\"major\": " + std::to_string(ullMajor) +
                                ", \"minor\": " + std::to_string(ullMinor) +
                                ", \"revision\": " + std::to_string(ullRevision) + "}";
    Check(iStatus == 0 && output.err.empty() && output.out.starts_with("{\n  \"release\": ") &&
          output.out.ends_with("\n}\n") && output.out.find(version) != std::string::npos);
    return 0;
  }
  Check(output.out.empty());
  // What cannot be told comes with exactly one line, of no more than a pipe
  // keeps whole and with no control character but its line break; an answer
  // with none.
  const bool fOneLine = output.err.size() > 13 && output.err.size() <= 4096 &&
                        output.err.starts_with("sysver-test: ") && output.err.find('\n') == output.err.size() - 1 &&
                        std::none_of(output.err.begin(), output.err.end() - 1,
                                     [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }) &&
                        output.err.find('\x7F') == std::string::npos;
  if (args.size() != 3) {
    Check(iStatus == iGATE_CANNOT_TELL && fOneLine && output.err.find("usage") != std::string::npos);
    return 0;
  }
  const std::optional<Version> required = ModelVersion(args[2]);
  const std::optional<bool> fKnownOperator = ModelHolds(args[1], Version{}, Version{});
  if (!fKnownOperator || !required) {
    Check(iStatus == iGATE_CANNOT_TELL && fOneLine);
    Check(output.err.starts_with(fKnownOperator ? "sysver-test: not a version: " : "sysver-test: not an operator: "));
    return 0;
  }
  if (host.pszFailure != nullptr) {
    Check(iStatus == iGATE_CANNOT_TELL && output.err == host.pszFailure);
    return 0;
  }
  Check(output.err.empty());
  const std::optional<bool> fHolds = ModelHolds(args[1], host.running, *required);
  Check(fHolds.has_value() && iStatus == (*fHolds ? iGATE_TRUE : iGATE_FALSE));
  return 0;
}
