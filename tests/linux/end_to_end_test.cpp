// sysver as a Linux script runs it, where Linux alone shows the conduct: the
// bytes of any argv as the kernel passes it, the longest argument, and a
// small stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "expected_output.h"
#include "platform/host_process.h"
#include "process.h"
#include "run_cases.h"
#include "version_test.h"

namespace {

// Bytes above 127 and control characters are neither white space nor digits,
// and a program name is shown byte for byte.
TEST(EndToEnd, TakesAnyBytes) {
  const RunCase cases[] = {
      {{"sysver", "\00120", "30"}, "20.40", kDefaultNotice, "", 2040},  // 0x01
      {{"sysver", "\17720", "30"}, "20.40", kDefaultNotice, "", 2040},  // 0x7F
      {{"sysver", "\24020", "30"}, "20.40", kDefaultNotice, "", 2040},  // 0xA0
      {{"sysver", "\t\r\n 20\x1b[0m", "4\xe9"}, "20.40", "", "", 2040},
      {{"sysver", "20", "\xff\xfe"}, "20.40", "", "", 2040},
      {{"sys\x1bver\xff\t"}, "20.30", UsageText("sys\x1bver\xff\t") + kDefaultNotice, "", 0},
      {{"%s%n%x"}, "20.30", UsageText("%s%n%x") + kDefaultNotice, "", 0},
  };
  for (const RunCase& c : cases) {
    ExpectProcessRun(c);
  }
}

// 131,071 bytes is the longest single argument Linux passes to a program.
TEST(EndToEnd, TakesTheLongestArgument) {
  constexpr std::size_t kLongest = 131071;
  const std::string major = std::string(kLongest - 2, '0') + "21";
  const std::string verbose(kLongest, 'v');
  const std::string name(kLongest, 'n');
  ExpectProcessRun({{"sysver", major, "99"}, "20.40", "", "", 0});  // required 21.99
  ExpectProcessRun({{"sysver", "20", major, verbose}, "20.40", "", kDefaultReport, 2040});
  ExpectProcessRun({{name}, "20.30", UsageText(name) + kDefaultNotice, "", 0});
}

// The run's buffers are static, so it needs no more stack than /bin/true,
// which runs on 16 KiB. Where the stack begins moves with each run and with
// the size of the environment, and at 16 KiB even /bin/true fails now and
// then; at 20 KiB it never does, while an 8 KiB buffer on the stack fails
// one run in five: thirty runs.
TEST(EndToEnd, LinuxLayerRunsOnASmallStack) {
  ProcessRequest request = {SYSVER_BIN, {"sysver", "1", "0", "v"}};
  const ProcessResult plain = RunProcess(request);
  request.cbStackLimit = 20UL * 1024;
  for (int iRun = 0; iRun < 30; ++iRun) {
    const ProcessResult small = RunProcess(request);
    ASSERT_TRUE(small.fExited) << "signal " << small.iStatus << " in run " << iRun;
    EXPECT_EQ(small.iStatus, plain.iStatus);
    EXPECT_EQ(std::count(small.err.begin(), small.err.end(), '\n'), iQSV_MAX);
  }
}

// The whole-version test on this kernel, against its release as /proc
// tells it, read by strtoul: true and false at the running version itself
// and one step away in each component.
TEST(EndToEnd, VersionTestAgainstTheKernelsRelease) {
  std::ifstream file("/proc/sys/kernel/osrelease");
  std::string release;
  ASSERT_TRUE(std::getline(file, release)) << "no /proc/sys/kernel/osrelease";
  unsigned long aulRunning[3] = {0, 0, 0};
  const char* pch = release.c_str();
  for (unsigned long& ulNumber : aulRunning) {
    char* pchEnd = nullptr;
    ulNumber = std::strtoul(pch, &pchEnd, 10);
    if (*pchEnd != '.') {
      break;
    }
    pch = pchEnd + 1;
  }
  const auto uMajor = static_cast<unsigned>(aulRunning[0]);
  const auto uMinor = static_cast<unsigned>(aulRunning[1]);
  const auto uRevision = static_cast<unsigned>(aulRunning[2]);
  const auto version = [](unsigned a, unsigned b, unsigned c) {
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
  };
  const std::string running = version(uMajor, uMinor, uRevision);
  struct Case {
    std::string op;
    std::string required;
    int iStatus;
  } const cases[] = {
      {"-eq", running, iTEST_TRUE},
      {"-ne", running, iTEST_FALSE},
      {"-ge", running, iTEST_TRUE},
      {"-le", running, iTEST_TRUE},
      {"-gt", running, iTEST_FALSE},
      {"-lt", running, iTEST_FALSE},
      {"-lt", version(uMajor, uMinor, uRevision + 1), iTEST_TRUE},
      {"-ge", version(uMajor, uMinor, uRevision + 1), iTEST_FALSE},
      {"-lt", version(uMajor, uMinor + 1, 0), iTEST_TRUE},
      {"-lt", version(uMajor + 1, 0, 0), iTEST_TRUE},
      {"-gt", std::to_string(uMajor) + "." + std::to_string(uMinor), uRevision > 0 ? iTEST_TRUE : iTEST_FALSE},
      {"-ge", std::to_string(uMajor) + ".0", iTEST_TRUE},
      {"-lt", std::to_string(uMajor) + ".0", iTEST_FALSE},
      {"-ge", "4294967295.0", iTEST_FALSE},
      {"-gt", "0.0", iTEST_TRUE},
      // MAJOR alone is MAJOR.0.0, on either side of the running major.
      {"-ge", std::to_string(uMajor), iTEST_TRUE},
      {"-lt", std::to_string(uMajor), iTEST_FALSE},
      {"-lt", std::to_string(uMajor + 1), iTEST_TRUE},
      {"-ge", std::to_string(uMajor + 1), iTEST_FALSE},
      {"-gt", std::to_string(uMajor - 1), iTEST_TRUE},
      {"-le", std::to_string(uMajor - 1), iTEST_FALSE},
      {"-eq", std::to_string(uMajor), uMinor == 0 && uRevision == 0 ? iTEST_TRUE : iTEST_FALSE},
      {"-gt", std::to_string(uMajor), uMinor > 0 || uRevision > 0 ? iTEST_TRUE : iTEST_FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(release + ": sysver-test " + c.op + " " + c.required);
    const ProcessResult result = RunProcess({SYSVER_TEST_BIN, {"sysver-test", c.op, c.required}});
    EXPECT_TRUE(result.fExited);
    EXPECT_EQ(result.iStatus, c.iStatus);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }
}

}  // namespace
