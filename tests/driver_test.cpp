// The driver in this process, against the double's layer: the number reading,
// the command-line cases, the comparison and the 32-bit result.

#include "driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "expected_output.h"
#include "in_process.h"
#include "run_cases.h"

namespace {

// The driver with argv = args, program name first, and the script in force.
InProcessRun RunDriver(std::vector<std::string> args, const char* pszScript = nullptr) {
  return RunInProcess(RunSysver, std::move(args), pszScript);
}

TEST(ReadVersionNumber, FollowsTheReadingRules) {
  struct Case {
    std::string text;
    ULONG ulExpected;
  } const cases[] = {
      {"20", 20},
      {"0", 0},
      {"", 0},
      {"abc", 0},
      {"20abc", 20},
      {"2.5", 2},
      {" \t\n\v\f\r42", 42},
      {"+7", 7},
      {"-1", 4294967295U},
      {"-20", 4294967276U},
      {"-0", 0},
      {"+", 0},
      {"-", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"--5", 0},
      {"5 6", 5},
      {"4294967295", 4294967295U},
      {"4294967296", 0},
      {"4294967316", 20},            // 2^32 + 20
      {"18446744073709551636", 20},  // 2^64 + 20: past any long, still modulo 2^32
      {"-4294967297", 4294967295U},  // -(2^32 + 1)
      {"00000000000000000000042", 42},
      {"\2405", 0},         // a byte above 127 (0xA0) is not white space
      {"5\xB2", 5},         // nor a digit
      {"\xEF\xBC\x95", 0},  // a full-width digit is not a digit
      {std::string("7\0009", 3), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(ReadVersionNumber(c.text.c_str()), c.ulExpected);
  }
}

TEST(RunSysver, RunsEveryCase) {
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(Describe(c));
    const InProcessRun run = RunDriver(c.argv, c.pszScript);
    EXPECT_EQ(run.iResult, c.iResult);
    EXPECT_EQ(run.output.out, c.out);
    EXPECT_EQ(run.output.err, c.err);
  }
}

TEST(RunSysver, WithoutAnyArgvShowsItsOwnName) {
  const InProcessRun run = RunDriver({}, "20.31");
  EXPECT_EQ(run.iResult, 2031);
  EXPECT_EQ(run.output.out, UsageText("sysver") + kDefaultNotice);
  EXPECT_EQ(run.output.err, "");
}

TEST(RunSysver, TakesAnArgumentOfAMebibyte) {
  const std::string mebibyte(1 << 20, '9');
  const std::string major = std::string((1 << 20) - 2, '0') + "21";
  EXPECT_EQ(ReadVersionNumber(mebibyte.c_str()), 4294967295U);  // 10^1048576 - 1, and 2^32 divides 10^1048576

  InProcessRun run = RunDriver({"sysver", major, "99"}, "20.40");  // required 21.99
  EXPECT_EQ(run.iResult, 0);
  EXPECT_EQ(run.output.out, "");

  run = RunDriver({mebibyte}, "20.40");
  EXPECT_EQ(run.iResult, 2040);
  EXPECT_EQ(run.output.out, UsageText(mebibyte) + kDefaultNotice);
}

}  // namespace
