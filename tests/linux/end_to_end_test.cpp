// sysver and sysver-test as a Linux script runs them, where Linux alone
// shows the conduct: the bytes of any argv as the kernel passes it, the
// longest argument, a small stack, and lines that programs running at once
// write into one pipe.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "expected_output.h"
#include "gate.h"
#include "one_pipe.h"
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
constexpr std::size_t kLongest = 131071;

TEST(EndToEnd, TakesTheLongestArgument) {
  const std::string major = std::string(kLongest - 2, '0') + "21";
  const std::string verbose(kLongest, 'v');
  const std::string name(kLongest, 'n');
  ExpectProcessRun({{"sysver", major, "99"}, "20.40", "", "", 0});  // required 21.99
  ExpectProcessRun({{"sysver", "20", major, verbose}, "20.40", "", kDefaultReport, 2040});
  ExpectProcessRun({{name}, "20.30", UsageText(name) + kDefaultNotice, "", 0});
}

// sysver-test's line for refused arguments of up to the longest: shortened,
// so that it always fits in one write that a pipe keeps whole (PIPE_BUF,
// 4096 bytes).
struct LongRefusal {
  std::vector<std::string> argv;
  std::string err;
};

std::vector<LongRefusal> LongRefusals() {
  const std::string nines = "1." + std::string(kLongest - 2, '9');
  const std::string dashes(kLongest, '-');
  std::string accents = "5";
  while (accents.size() < 100000) {
    accents += "\xC3\xA9";  // the 256th byte begins a character: 255 shown
  }
  const std::string tail = "; write MAJOR, MAJOR.MINOR or MAJOR.MINOR.REVISION, each 0 to 4294967295\n";
  return {
      {{"sysver-test", "-ge", nines},
       "sysver-test: not a version: " + nines.substr(0, 256) + "... (131071 bytes)" + tail},
      {{"sysver-test", dashes, "5.10"},
       "sysver-test: not an operator: " + dashes.substr(0, 256) +
           "... (131071 bytes); use -eq, -ne, -lt, -le, -gt or -ge\n"},
      {{"sysver-test", "-lt", accents},
       "sysver-test: not a version: " + accents.substr(0, 255) + "... (100001 bytes)" + tail},
      {{"sysver-test", "-eq", "6.x"}, "sysver-test: not a version: 6.x" + tail},
  };
}

TEST(EndToEnd, GateShowsTheLongestArgumentShortened) {
  for (const LongRefusal& refusal : LongRefusals()) {
    SCOPED_TRACE(refusal.argv[1].substr(0, 8) + " " + refusal.argv[2].substr(0, 8));
    const ProcessResult result = RunProcess({SYSVER_TEST_BIN, refusal.argv});
    EXPECT_TRUE(result.fExited);
    EXPECT_EQ(result.iStatus, iGATE_CANNOT_TELL);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, refusal.err);
    EXPECT_LE(result.err.size(), 4096U);
  }
}

// The double's refusal of the longest SYSVER_SCRIPT Linux passes (with
// "SYSVER_SCRIPT=" and its NUL, 131,072 bytes), and of a report file whose
// path is nearly as long: shortened as sysver-test's arguments are.
TEST(EndToEnd, DoubleShowsTheLongestScriptShortened) {
  const std::string script(kLongest + 1 - sizeof "SYSVER_SCRIPT=", '9');
  std::string path = testing::TempDir() + "sysver-no-such-folder";
  while (path.size() < 100000) {
    path += "/a";
  }
  const std::string fileScript = "@" + path;
  const RunCase cases[] = {
      {{"sysver", "20", "30"},
       script.c_str(),
       "",
       "sysver double: SYSVER_SCRIPT is not a script: " + script.substr(0, 256) + "... (131057 bytes)\n",
       125},
      {{"sysver", "20", "30"},
       fileScript.c_str(),
       "",
       "sysver double: " + path.substr(0, 256) + "... (" + std::to_string(path.size()) +
           " bytes): cannot read it: File name too long\n",
       125},
  };
  for (const RunCase& c : cases) {
    ExpectProcessRun(c);
  }
}

// Four refusals at once into one pipe, as a parallel job or xargs -P makes
// them: each line comes through whole, as the line that run writes alone,
// however the runs interleave. A message written in pieces tears here.
TEST(EndToEnd, GateLinesStayWholeInOneSharedPipe) {
  const std::vector<LongRefusal> refusals = LongRefusals();
  std::vector<ProcessRequest> requests;
  std::vector<std::string> expected;
  for (const LongRefusal& refusal : refusals) {
    requests.push_back({SYSVER_TEST_BIN, refusal.argv});
    expected.push_back(refusal.err);
  }
  std::sort(expected.begin(), expected.end());
  int cTorn = 0;
  for (int iRound = 0; iRound < 1000; ++iRound) {
    const OnePipeResult result = RunIntoOnePipe(requests);
    std::vector<std::string> lines;
    for (std::size_t ich = 0; ich < result.err.size();) {
      const std::size_t ichBreak = result.err.find('\n', ich);
      const std::size_t ichEnd = ichBreak == std::string::npos ? result.err.size() : ichBreak + 1;
      lines.push_back(result.err.substr(ich, ichEnd - ich));
      ich = ichEnd;
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(result.aiStatus, std::vector<int>(requests.size(), iGATE_CANNOT_TELL)) << "round " << iRound;
    if (lines != expected && ++cTorn <= 3) {
      ADD_FAILURE() << "round " << iRound << ": the lines came through as " << testing::PrintToString(lines);
    }
  }
  EXPECT_EQ(cTorn, 0) << "rounds of 1000 with a line torn or missing";
}

// Whether a child of this process gets the stack limit it sets: qemu-user
// keeps the limit to itself (so that it does not bind qemu), and gives a
// program no stack smaller than 128 KiB anyway.
bool ChildGetsAStackLimit(rlim_t cbLimit) {
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit limit = {cbLimit, cbLimit};
    rlimit got = {};
    _exit(setrlimit(RLIMIT_STACK, &limit) == 0 && getrlimit(RLIMIT_STACK, &got) == 0 && got.rlim_cur == cbLimit ? 0
                                                                                                                : 1);
  }
  int iWait = 0;
  return pid > 0 && waitpid(pid, &iWait, 0) == pid && WIFEXITED(iWait) && WEXITSTATUS(iWait) == 0;
}

// The runs' buffers are static, so that they need no more stack than
// /bin/true, which runs on 16 KiB: sysver's report and every one-line
// message of sysver-test and of the doubles (fprintf on the unbuffered
// stderr keeps an 8 KiB buffer on the stack). Where the stack begins moves
// with each run and with the size of the environment, and at 16 KiB even
// /bin/true fails now and then; at 20 KiB it never does, while an 8 KiB
// buffer on the stack fails one run in five: thirty runs each, every one
// with the bytes and status of a run on the usual stack.
TEST(EndToEnd, RunsOnASmallStack) {
  constexpr rlim_t kSmall = 20UL * 1024;
  if (!ChildGetsAStackLimit(kSmall)) {
    // As every limit the emulator keeps to itself, under CI too.
    GTEST_SKIP() << "the emulator keeps the stack limit to itself";
  }
  const std::string missing = testing::TempDir() + "sysver-no-such-report";
  const std::string noReport = testing::TempDir() + "sysver-not-a-report";
  std::ofstream(noReport) << "not a report";
  const std::string missingScript = "@" + missing;
  const std::string noReportScript = "@" + noReport;
  // Linux passes arguments and environment of up to a quarter of the stack
  // limit, 5 KiB here: shortened, but not the longest.
  const std::string longVersion = "1." + std::string(1000, '9');
  const std::string longScript(1000, '9');
  // The first's report holds the clock: of it, only its lines are compared.
  const ProcessRequest requests[] = {
      {SYSVER_BIN, {"sysver", "1", "0", "v"}},
      {SYSVER_TEST_BIN, {"sysver-test", "-ge", "1.0"}},
      {SYSVER_TEST_BIN, {"sysver-test"}},
      {SYSVER_TEST_BIN, {"sysver-test", "-x", "5"}},
      {SYSVER_TEST_BIN, {"sysver-test", "-ge", longVersion}},
      {SYSVER_TEST_BIN, {"sysver-test", "--help"}},
      {SYSVER_TEST_BIN, {"sysver-test", "--version"}},
      {SYSVER_TEST_DOUBLE_BIN, {"sysver-test", "-ge", "5.10"}, "rc=111"},
      {SYSVER_TEST_DOUBLE_BIN, {"sysver-test", "-ge", "5.10"}, "nomem"},
      {SYSVER_TEST_DOUBLE_BIN, {"sysver-test", "-ge", "5.10"}},
      {SYSVER_DOUBLE_BIN, {"sysver", "20", "30", "v"}, "bogus"},
      {SYSVER_DOUBLE_BIN, {"sysver", "20", "30", "v"}, longScript.c_str()},
      {SYSVER_DOUBLE_BIN, {"sysver", "20", "30", "v"}, missingScript.c_str()},
      {SYSVER_DOUBLE_BIN, {"sysver", "20", "30", "v"}, noReportScript.c_str()},
  };
  for (ProcessRequest request : requests) {
    SCOPED_TRACE(testing::PrintToString(request.argv).substr(0, 80) + " with " +
                 std::string(request.pszScript != nullptr ? request.pszScript : "no script").substr(0, 40));
    const ProcessResult plain = RunProcess(request);
    ASSERT_TRUE(plain.fExited);
    const bool fReport = request.path == SYSVER_BIN;
    request.cbStackLimit = kSmall;
    for (int iRun = 0; iRun < 30; ++iRun) {
      const ProcessResult small = RunProcess(request);
      if (!small.fExited) {
        ADD_FAILURE() << "signal " << small.iStatus << " in run " << iRun;
        break;
      }
      EXPECT_EQ(small.iStatus, plain.iStatus);
      EXPECT_EQ(small.out, plain.out);
      if (fReport) {
        EXPECT_EQ(std::count(small.err.begin(), small.err.end(), '\n'), iQSV_MAX);
      } else {
        EXPECT_EQ(small.err, plain.err);
      }
    }
  }
}

// The whole-version test on this kernel, against its release as /proc
// tells it, read by strtoul: true and false at the running version itself
// and one step away in each component.
TEST(EndToEnd, GateAgainstTheKernelsRelease) {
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
      {"-eq", running, iGATE_TRUE},
      {"-ne", running, iGATE_FALSE},
      {"-ge", running, iGATE_TRUE},
      {"-le", running, iGATE_TRUE},
      {"-gt", running, iGATE_FALSE},
      {"-lt", running, iGATE_FALSE},
      {"-lt", version(uMajor, uMinor, uRevision + 1), iGATE_TRUE},
      {"-ge", version(uMajor, uMinor, uRevision + 1), iGATE_FALSE},
      {"-lt", version(uMajor, uMinor + 1, 0), iGATE_TRUE},
      {"-lt", version(uMajor + 1, 0, 0), iGATE_TRUE},
      {"-gt", std::to_string(uMajor) + "." + std::to_string(uMinor), uRevision > 0 ? iGATE_TRUE : iGATE_FALSE},
      {"-ge", std::to_string(uMajor) + ".0", iGATE_TRUE},
      {"-lt", std::to_string(uMajor) + ".0", iGATE_FALSE},
      {"-ge", "4294967295.0", iGATE_FALSE},
      {"-gt", "0.0", iGATE_TRUE},
      // MAJOR alone is MAJOR.0.0, on either side of the running major.
      {"-ge", std::to_string(uMajor), iGATE_TRUE},
      {"-lt", std::to_string(uMajor), iGATE_FALSE},
      {"-lt", std::to_string(uMajor + 1), iGATE_TRUE},
      {"-ge", std::to_string(uMajor + 1), iGATE_FALSE},
      {"-gt", std::to_string(uMajor - 1), iGATE_TRUE},
      {"-le", std::to_string(uMajor - 1), iGATE_FALSE},
      {"-eq", std::to_string(uMajor), uMinor == 0 && uRevision == 0 ? iGATE_TRUE : iGATE_FALSE},
      {"-gt", std::to_string(uMajor), uMinor > 0 || uRevision > 0 ? iGATE_TRUE : iGATE_FALSE},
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
