// The driver in this process, against the scripted layer: the number reading,
// the comparison, the 32-bit result and its narrowing to an exit status.

#include "driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "expected_output.h"

namespace {

struct DriverRun {
  int iResult;
  CapturedOutput output;
};

// The driver with argv = args, program name first, and the script in force.
DriverRun RunDriver(std::vector<std::string> args, const char* pszScript = nullptr) {
  std::vector<char*> argv = ArgvOf(args);
  UseScript(pszScript);
  DriverRun run = {0, {}};
  run.output = CaptureOutput([&] { run.iResult = RunSysver(static_cast<int>(args.size()), argv.data()); });
  UseScript(nullptr);
  return run;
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

// A low byte of 0 would read as "not above" and one of 255 as a failure: 254.
TEST(HostExitStatus, KeepsTheThreeOutcomesApart) {
  struct Case {
    int iStatus;
    int iExpected;
  } const cases[] = {
      {0, 0},
      {-1, 255},
      {1, 1},
      {254, 254},
      {2040, 248},
      {3000, 184},
      {2100, 52},
      {2560, 254},
      {255, 254},
      {511, 254},
      {-2, 254},
      {-256, 254},
      {static_cast<int>(0x80000001U), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iStatus);
    EXPECT_EQ(HostExitStatus(c.iStatus), c.iExpected);
  }
}

TEST(RunSysver, ComparesEachComponentOnItsOwn) {
  struct Case {
    const char* pszMajor;
    const char* pszMinor;
    const char* pszRunning;
    int iExpected;
  } const cases[] = {
      {"20", "40", "20.40", 0},      // equal
      {"20", "30", "20.40", 2040},   // only the minor above
      {"20", "40", "30.0", 3000},    // only the major above
      {"20", "99", "21.0", 2100},    // major above, minor below
      {"30", "0", "20.40", 2040},    // minor above, major below
      {"30", "50", "20.40", 0},      // both below
      {"20", "abc", "20.40", 2040},  // required 20.0
      {"-1", "-1", "4294967295.4294967295", 0},
      {"-1", "0", "0.1", 1},
      {"1", "1", "0.0", 0},
      {"1", "0", "42949672.96", 0},   // above, but the code wraps to 0
      {"1", "0", "42949672.95", -1},  // above, and the code is all ones
      {"1", "0", "25.60", 2560},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszMajor) + " " + c.pszMinor + " on " + c.pszRunning);
    const DriverRun run = RunDriver({"sysver", c.pszMajor, c.pszMinor}, c.pszRunning);
    EXPECT_EQ(run.iResult, c.iExpected);
    EXPECT_EQ(run.output.out, "");
    EXPECT_EQ(run.output.err, "");
  }
}

TEST(RunSysver, SettlesTheRequiredVersionAndItsNotices) {
  struct Case {
    std::vector<std::string> args;
    const char* pszRunning;
    int iExpected;
    std::string out;
  } const cases[] = {
      {{"sysver"}, "20.31", 2031, UsageText("sysver") + kDefaultNotice},
      {{"sysver"}, "20.30", 0, UsageText("sysver") + kDefaultNotice},
      {{"sysver", "99"}, "20.31", 2031, UsageText("sysver") + kDefaultNotice},  // MAJOR alone is not read
      {{"./bin/sv"}, "20.30", 0, UsageText("./bin/sv") + kDefaultNotice},
      {{""}, "20.30", 0, UsageText("") + kDefaultNotice},
      {{"sysver", "0", "0"}, "20.31", 2031, kDefaultNotice},  // MINOR is dropped with the default
      {{"sysver", "abc", "99"}, "20.31", 2031, kDefaultNotice},
      {{"sysver", "4294967296", "99"}, "20.30", 0, kDefaultNotice},
      {{"sysver", "20", "31"}, "20.31", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const DriverRun run = RunDriver(c.args, c.pszRunning);
    EXPECT_EQ(run.iResult, c.iExpected);
    EXPECT_EQ(run.output.out, c.out);
    EXPECT_EQ(run.output.err, "");
  }
}

TEST(RunSysver, WithoutAnyArgvShowsItsOwnName) {
  char* argv[] = {nullptr};
  UseScript("20.31");
  int iResult = 0;
  const CapturedOutput output = CaptureOutput([&] { iResult = RunSysver(0, argv); });
  UseScript(nullptr);
  EXPECT_EQ(iResult, 2031);
  EXPECT_EQ(output.out, UsageText("sysver") + kDefaultNotice);
  EXPECT_EQ(output.err, "");
}

TEST(RunSysver, TakesAnArgumentOfAMebibyte) {
  const std::string mebibyte(1 << 20, '9');
  const std::string major = std::string((1 << 20) - 2, '0') + "21";
  EXPECT_EQ(ReadVersionNumber(mebibyte.c_str()), 4294967295U);  // 10^1048576 - 1, and 2^32 divides 10^1048576

  DriverRun run = RunDriver({"sysver", major, "99"}, "20.40");  // required 21.99
  EXPECT_EQ(run.iResult, 0);
  EXPECT_EQ(run.output.out, "");

  run = RunDriver({mebibyte}, "20.40");
  EXPECT_EQ(run.iResult, 2040);
  EXPECT_EQ(run.output.out, UsageText(mebibyte) + kDefaultNotice);
}

TEST(RunSysver, ReportsOnlyWithAThirdArgument) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } const cases[] = {
      {{"sysver", "20", "30", "v"}, ""},
      {{"sysver", "20", "30", ""}, ""},
      {{"sysver", "20", "30", "v", "more", "and more"}, ""},
      {{"sysver", "0", "30", "v"}, kDefaultNotice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const DriverRun run = RunDriver(c.args);
    EXPECT_EQ(run.iResult, 2040);
    EXPECT_EQ(run.output.out, c.out);
    EXPECT_EQ(run.output.err, kDefaultReport);
  }
}

TEST(RunSysver, FailsWithMinusOneAndNoReport) {
  struct Case {
    const char* pszScript;
    std::vector<std::string> args;
    std::string out;
  } const cases[] = {
      {"rc=111", {"sysver", "20", "30"}, "\nSystem Information unavailable:  RC=0x6F=111"},
      {"rc=111", {"sysver", "20", "30", "v"}, "\nSystem Information unavailable:  RC=0x6F=111"},
      {"rc=2147483649", {"sysver", "20", "30", "v"}, "\nSystem Information unavailable:  RC=0x80000001=2147483649"},
      {"rc=4294967295", {"sysver", "20", "30"}, "\nSystem Information unavailable:  RC=0xFFFFFFFF=4294967295"},
      {"rc=1", {"sysver"}, UsageText("sysver") + kDefaultNotice + "\nSystem Information unavailable:  RC=0x1=1"},
      {"nomem", {"sysver", "20", "30", "v"}, kNoMemory},
      {"nomem", {"sysver", "0", "30"}, kDefaultNotice + kNoMemory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszScript) + " " + testing::PrintToString(c.args));
    const DriverRun run = RunDriver(c.args, c.pszScript);
    EXPECT_EQ(run.iResult, -1);
    EXPECT_EQ(run.output.out, c.out);
    EXPECT_EQ(run.output.err, "");
  }
}

}  // namespace
