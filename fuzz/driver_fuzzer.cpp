// Drives the whole run with arbitrary argument vectors against the double's
// layer, and checks each run against a plain model of the rules.
//
// Input: the first byte picks the double's host (low 3 bits) and whether the
// run gets no argv at all (bit 3); the rest, split at NUL bytes, is argv.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "capture.h"
#include "driver.h"
#include "expected_output.h"
#include "fuzz_input.h"
#include "in_process.h"
#include "slots.h"

namespace {

struct Host {
  const char* pszScript;  // "20.40": the default block
  std::uint32_t ulMajor;
  std::uint32_t ulMinor;
  const char* pszFailure;  // the failure message, or nullptr
};

const Host kHosts[8] = {
    {"20.40", 20, 40, nullptr},
    {"25.60", 25, 60, nullptr},
    {"0.0", 0, 0, nullptr},
    {"4294967295.4294967295", 4294967295U, 4294967295U, nullptr},
    {"42949672.95", 42949672, 95, nullptr},  // a code of all ones
    {"20.30", 20, 30, nullptr},
    {"rc=111", 0, 0, "\nSystem Information unavailable:  RC=0x6F=111"},
    {"nomem", 0, 0, "\nNo memory available."},
};

// The reading rules, spelled out the plainest way: 64-bit accumulation
// reduced modulo 2^32 at each step, and negation modulo 2^32.
std::uint32_t ModelReading(const std::string& text) {
  constexpr std::uint64_t kModulus = 1ULL << 32;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
    ++i;
  }
  bool fNegative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    fNegative = text[i] == '-';
    ++i;
  }
  std::uint64_t ullValue = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    ullValue = (ullValue * 10 + static_cast<std::uint64_t>(text[i] - '0')) % kModulus;
  }
  if (fNegative) {
    ullValue = (kModulus - ullValue) % kModulus;
  }
  return static_cast<std::uint32_t>(ullValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pbData, std::size_t cbData) {
  if (cbData == 0) {
    return 0;
  }
  const Host& host = kHosts[pbData[0] & 7];
  const bool fNoArgv = (pbData[0] & 8) != 0;

  std::vector<std::string> args;
  if (!fNoArgv) {
    args = ArgsOfInput(pbData, cbData);
  }
  const int argc = static_cast<int>(args.size());

  for (std::size_t i = 1; i < args.size(); ++i) {
    Check(ReadVersionNumber(args[i].c_str()) == ModelReading(args[i]));
  }

  const InProcessRun run = RunInProcess(RunSysver, args, host.pszScript);
  const int iResult = run.iResult;
  const CapturedOutput& output = run.output;

  // What the rules allow for this argc and these arguments.
  std::string expectedOut;
  std::uint32_t ulMajor = 20;
  std::uint32_t ulMinor = 30;
  if (argc < 3) {
    expectedOut = UsageText(argc > 0 ? args[0] : "sysver") + kDefaultNotice;
  } else if (ModelReading(args[1]) == 0) {
    expectedOut = kDefaultNotice;
  } else {
    ulMajor = ModelReading(args[1]);
    ulMinor = ModelReading(args[2]);
  }
  if (host.pszFailure != nullptr) {
    expectedOut += host.pszFailure;
  }
  Check(output.out == expectedOut);

  if (host.pszFailure != nullptr) {
    Check(iResult == -1);
    Check(output.err.empty());
    return 0;
  }
  const bool fAbove = host.ulMajor > ulMajor || host.ulMinor > ulMinor;
  const int iCode = static_cast<int>(host.ulMajor * 100U + host.ulMinor);
  Check(iResult == (fAbove ? iCode : 0));
  if (argc > 3) {
    Check(output.err.size() > std::size_t{iQSV_MAX} * 15 && output.err.front() == '\n');
    Check(output.err.ends_with("=Number of Processors in Machine"));
  } else {
    Check(output.err.empty());
  }
  return 0;
}
