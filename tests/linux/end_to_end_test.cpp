// sysver as a Linux script runs it, where Linux alone shows the conduct: the
// bytes of any argv as the kernel passes it, the longest argument, and a
// small stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "expected_output.h"
#include "platform/host_process.h"
#include "process.h"
#include "run_cases.h"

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

}  // namespace
