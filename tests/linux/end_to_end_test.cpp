// sysver and sysver-test as a Linux script runs them, where Linux alone
// shows the conduct: the bytes of any argv as the kernel passes it, the
// longest argument, a small stack, and lines that programs running at once
// write into one pipe.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "expected_output.h"
#include "gate.h"
#include "gate_lines.h"
#include "one_pipe.h"
#include "platform/host_process.h"
#include "run_cases.h"

namespace {

// Bytes above 127 and control characters are neither white space nor digits,
// and a program name is shown byte for byte.
TEST(AsALinuxProcess, TakesAnyBytes) {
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

TEST(AsALinuxProcess, TakesTheLongestArgument) {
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
  return {
      {{"sysver-test", "-ge", nines}, NotAVersion(nines.substr(0, 256) + "... (131071 bytes)")},
      {{"sysver-test", dashes, "5.10"}, NotAnOperator(dashes.substr(0, 256) + "... (131071 bytes)")},
      {{"sysver-test", "-lt", accents}, NotAVersion(accents.substr(0, 255) + "... (100001 bytes)")},
      {{"sysver-test", "-eq", "6.x"}, NotAVersion("6.x")},
  };
}

TEST(AsALinuxProcess, GateShowsTheLongestArgumentShortened) {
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
TEST(AsALinuxProcess, DoubleShowsTheLongestScriptShortened) {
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

// Writes text in two pieces with a pause between, as a program that records
// a report into a pipe writes it: the reader must wait for the second.
[[noreturn]] void WriteInPieces(int fd, const std::string& text) {
  alarm(60);  // a writer whose reader never comes must not outlive the test
  const std::size_t cbFirst = text.size() / 2;
  const bool fWritten =
      write(fd, text.data(), cbFirst) == static_cast<ssize_t>(cbFirst) && usleep(200000) == 0 &&
      write(fd, text.data() + cbFirst, text.size() - cbFirst) == static_cast<ssize_t>(text.size() - cbFirst);
  close(fd);
  _exit(fWritten ? 0 : 1);
}

// A child that writes text into the FIFO in pieces, returned once it has the
// FIFO open, as the writer of "sysver 1 0 v 2>FIFO" has when the double
// starts: a reader that never reads, *pfdKeeper, lets it open at once, and
// its first piece shows that it has.
pid_t StartFifoWriter(const std::string& fifo, const std::string& text, int* pfdKeeper) {
  *pfdKeeper = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const pid_t pid = fork();
  if (pid == 0) {
    WriteInPieces(open(fifo.c_str(), O_WRONLY), text);
  }
  pollfd first = {*pfdKeeper, POLLIN, 0};
  poll(&first, 1, 10000);
  return pid;
}

// The double reads its script's file once, as it starts, from a file or
// from a pipe that another process writes (a shell's <(...), a FIFO), to
// the writer's end. What would wait for ever is not waited for: a FIFO
// without a writer reads as empty, a pipe that the run itself writes to and
// a device are refused.
TEST(AsALinuxProcess, DoubleReadsItsScriptFromAFileOrAPipe) {
  const std::string fifo = testing::TempDir() + "sysver-report-fifo";
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << fifo;
  const RunCase played = {{"sysver", "20", "30", "v"}, "", "", kDefaultReport, 2040};
  const std::string fifoScript = "@" + fifo;

  // With stdout closed, the FIFO takes its descriptor.
  for (const Sink out : {Sink::kCapture, Sink::kClosed}) {
    int fdKeeper = -1;
    const pid_t pidWriter = StartFifoWriter(fifo, kDefaultReport, &fdKeeper);
    const ProcessResult result = RunProcess({SYSVER_DOUBLE_BIN, played.argv, fifoScript.c_str(), out});
    close(fdKeeper);
    waitpid(pidWriter, nullptr, 0);
    EXPECT_TRUE(result.fExited) << "signal " << result.iStatus;
    EXPECT_EQ(result.iStatus, HostExitStatus(played.iResult));
    EXPECT_EQ(result.err, played.err);
  }

  // An anonymous pipe, as bash's <(...) hands it over: only its reading end,
  // as /dev/fd/N.
  int afd[2];
  ASSERT_EQ(pipe2(afd, O_CLOEXEC), 0);
  fcntl(afd[0], F_SETFD, 0);
  const pid_t pidWriter = fork();
  if (pidWriter == 0) {
    WriteInPieces(afd[1], kDefaultReport);
  }
  close(afd[1]);
  const std::string pipeScript = "@/dev/fd/" + std::to_string(afd[0]);
  const ProcessResult fromPipe =
      RunProcess({SYSVER_TEST_DOUBLE_BIN, {"sysver-test", "-eq", "20.40"}, pipeScript.c_str()});
  close(afd[0]);
  waitpid(pidWriter, nullptr, 0);
  EXPECT_EQ(fromPipe.iStatus, iGATE_TRUE) << fromPipe.err;
  EXPECT_EQ(fromPipe.err, "");

  const std::string folderScript = "@" + testing::TempDir();
  struct Refusal {
    std::string script;
    Sink out;
    std::string problem;  // after "sysver double: " and the file's name
  } const refusals[] = {
      {fifoScript, Sink::kCapture, ":1: empty: no report (sysver 1 0 v 2>FILE records one)"},
      {"@/dev/stdout", Sink::kGonePipe, ": a pipe that this run writes to itself, which never ends"},
      {"@/dev/null", Sink::kCapture, ": neither a file nor a pipe, as a recorded report is"},
      {folderScript, Sink::kCapture, ": cannot read it: Is a directory"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.script);
    const ProcessResult result = RunProcess({SYSVER_DOUBLE_BIN, played.argv, refusal.script.c_str(), refusal.out});
    EXPECT_TRUE(result.fExited) << "signal " << result.iStatus;
    EXPECT_EQ(result.iStatus, 125);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "sysver double: " + refusal.script.substr(1) + refusal.problem + "\n");
  }
  unlink(fifo.c_str());
}

// Four refusals at once into one pipe, as a parallel job or xargs -P makes
// them: each line comes through whole, as the line that run writes alone,
// however the runs interleave. A message written in two pieces tears here,
// on the machine itself, in a quarter of the rounds on 15 processors, 1 in
// 40 on two and 1 in 30 on one: 300 rounds miss it with a chance of 1 in
// 2,400 on two processors, of 1 in 37,000 on one. Under qemu-user a round
// costs 20 times as much, and the same message tears in 1 round in 7 on two
// idle processors, where it tears least (on one, on more, or with the
// processors busy, in half the rounds or more): 80 rounds miss it with a
// chance of 1 in 250,000.
TEST(AsALinuxProcess, GateLinesStayWholeInOneSharedPipe) {
  const std::vector<LongRefusal> refusals = LongRefusals();
  std::vector<ProcessRequest> requests;
  std::vector<std::string> expected;
  for (const LongRefusal& refusal : refusals) {
    requests.push_back({SYSVER_TEST_BIN, refusal.argv});
    expected.push_back(refusal.err);
  }
  std::sort(expected.begin(), expected.end());
  const int cRounds = ProgramsRunUnderAnEmulator() ? 80 : 300;
  int cTorn = 0;
  for (int iRound = 0; iRound < cRounds; ++iRound) {
    const OnePipeResult result = RunIntoOnePipe(requests, STDERR_FILENO);
    std::vector<std::string> lines;
    for (std::size_t ich = 0; ich < result.carried.size();) {
      const std::size_t ichBreak = result.carried.find('\n', ich);
      const std::size_t ichEnd = ichBreak == std::string::npos ? result.carried.size() : ichBreak + 1;
      lines.push_back(result.carried.substr(ich, ichEnd - ich));
      ich = ichEnd;
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(result.aiStatus, std::vector<int>(requests.size(), iGATE_CANNOT_TELL)) << "round " << iRound;
    if (lines != expected && ++cTorn <= 3) {
      ADD_FAILURE() << "round " << iRound << ": the lines came through as " << testing::PrintToString(lines);
    }
  }
  EXPECT_EQ(cTorn, 0) << "rounds of " << cRounds << " with a line torn or missing";
}

// A script that logs with >> under a file-size limit, as a build sandbox or
// a CI runner sets one: a write past the limit raises SIGXFSZ, whose default
// ends the process with a status of its own. Every program and double keeps
// its status, and writes what fits: its output cut at the limit. The real
// programs' reports hold the clock, so of them only the length is compared.
TEST(AsALinuxProcess, FileSizeLimitKeepsTheStatus) {
  const ProcessRequest requests[] = {
      {SYSVER_BIN, {"sysver", "1", "0", "v"}},
      {SYSVER_BIN, {"sysver"}},
      {SYSVER_TEST_BIN, {"sysver-test", "-ge", "1.0"}},
      {SYSVER_TEST_BIN, {"sysver-test", "-x", "5"}},
      {SYSVER_TEST_BIN, {"sysver-test", "--help"}},
      {SYSVER_DOUBLE_BIN, {"sysver", "0", "30", "v"}, "20.40"},
      {SYSVER_DOUBLE_BIN, {"sysver", "20", "30", "v"}, "rc=111"},
      {SYSVER_DOUBLE_BIN, {"sysver", "20", "30", "v"}, "nomem"},
      {SYSVER_DOUBLE_BIN, {"sysver", "20", "30", "v"}, "bogus"},
      {SYSVER_TEST_DOUBLE_BIN, {"sysver-test", "-ge", "5"}, "6.1"},
      {SYSVER_TEST_DOUBLE_BIN, {"sysver-test", "-lt", "5"}, "6.1"},
      {SYSVER_TEST_DOUBLE_BIN, {"sysver-test", "-ge", "5"}, "rc=111"},
      {SYSVER_TEST_DOUBLE_BIN, {"sysver-test", "-ge", "5"}, "bogus"},
  };
  for (ProcessRequest request : requests) {
    request.out = Sink::kAppend;
    request.err = Sink::kAppend;
    const ProcessResult plain = RunProcess(request);
    ASSERT_TRUE(plain.fExited);
    for (const long long cbLimit : {0LL, 1LL, 1024LL}) {
      SCOPED_TRACE(testing::PrintToString(request.argv) + " with " +
                   (request.pszScript != nullptr ? request.pszScript : "no script") + ", limit " +
                   std::to_string(cbLimit));
      request.cbFileSizeLimit = cbLimit;
      const ProcessResult limited = RunProcess(request);
      EXPECT_TRUE(limited.fExited) << "signal " << limited.iStatus;
      EXPECT_EQ(limited.iStatus, plain.iStatus);
      const auto cb = static_cast<std::size_t>(cbLimit);
      EXPECT_EQ(limited.out, plain.out.substr(0, cb));
      if (request.path == SYSVER_BIN) {
        EXPECT_EQ(limited.err.size(), std::min(plain.err.size(), cb));
      } else {
        EXPECT_EQ(limited.err, plain.err.substr(0, cb));
      }
    }
  }
}

// sysver's usage text shows the program's name twice: with a long name it is
// longer than a pipe keeps whole in pieces (PIPE_BUF), so it goes out in one
// write. Four runs at once into one pipe: what comes through is the four
// texts, each whole, in some order. Under qemu-user, where a round costs 20
// times as much, a text written in two pieces tears in 1 round in 5 on two
// idle processors, and more often elsewhere: 60 rounds miss it with a
// chance below 1 in 50,000.
TEST(AsALinuxProcess, UsageStaysWholeInOneSharedPipe) {
  std::vector<ProcessRequest> requests;
  std::vector<std::string> texts;
  for (const char ch : {'a', 'b', 'c', 'd'}) {
    const std::string name = "/" + std::string(3000, ch);
    requests.push_back({SYSVER_BIN, {name}});
    texts.push_back(UsageText(name) + kDefaultNotice);
  }
  const int cRounds = ProgramsRunUnderAnEmulator() ? 60 : 200;
  int cTorn = 0;
  for (int iRound = 0; iRound < cRounds; ++iRound) {
    const OnePipeResult result = RunIntoOnePipe(requests, STDOUT_FILENO);
    EXPECT_EQ(result.aiStatus, std::vector<int>(requests.size(), 0)) << "round " << iRound;
    // Each text begins "\n/" and its own letter: which one comes next is
    // told by the byte after them.
    std::vector<std::string> left = texts;
    std::size_t ich = 0;
    while (!left.empty() && ich + 2 < result.carried.size()) {
      const auto itNext = std::find_if(left.begin(), left.end(),
                                       [&](const std::string& text) { return text[2] == result.carried[ich + 2]; });
      if (itNext == left.end() || result.carried.compare(ich, itNext->size(), *itNext) != 0) {
        break;
      }
      ich += itNext->size();
      left.erase(itNext);
    }
    if ((!left.empty() || ich != result.carried.size()) && ++cTorn <= 3) {
      ADD_FAILURE() << "round " << iRound << ": a text torn at byte " << ich << " of " << result.carried.size();
    }
  }
  EXPECT_EQ(cTorn, 0) << "rounds of " << cRounds << " with a text torn";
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

// Why a child of this process cannot start its stack where it would without
// address randomization: a seccomp filter (a container's) may refuse
// personality(2). Empty when it can.
std::string WhyNoFixedStackStart() {
  const pid_t pid = fork();
  if (pid == 0) {
    const int iPersona = personality(0xffffffff);  // asks without changing it
    _exit(iPersona != -1 && personality(static_cast<unsigned long>(iPersona) | ADDR_NO_RANDOMIZE) != -1 &&
                  (personality(0xffffffff) & ADDR_NO_RANDOMIZE) != 0
              ? 0
              : 1);
  }
  int iWait = 0;
  if (pid > 0 && waitpid(pid, &iWait, 0) == pid && WIFEXITED(iWait) && WEXITSTATUS(iWait) == 0) {
    return "";
  }
  return "personality(ADDR_NO_RANDOMIZE) is refused here: where the stack begins moves with each run";
}

// AddressSanitizer's runtime runs on the program's stack too (its
// interceptors, its reports), so that a sanitized program needs more than
// /bin/true whatever its own buffers.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kfSanitized = true;
#elif defined(__has_feature)
constexpr bool kfSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kfSanitized = false;
#endif

constexpr rlim_t kcbSmallStack = 20UL * 1024;
constexpr char kTruePath[] = "/bin/true";

// The request's program on the small stack, its start fixed, with nothing
// in its environment but SYSVER_SCRIPT, as the request gives it, and
// cchPadding bytes of padding: the same layout in every run.
ProcessRequest OnTheSmallStack(ProcessRequest request, std::size_t cchPadding) {
  request.environment = {{"SYSVER_PADDING=" + std::string(cchPadding, 'x')}};
  request.cbStackLimit = kcbSmallStack;
  request.fFixedStackStart = true;
  return request;
}

// The most padding with which /bin/true, given the request's argv and
// SYSVER_SCRIPT, still runs on the small stack: the room it leaves between
// what the kernel puts on the stack and what /bin/true itself needs, to the
// byte, as every run is laid out alike. 0 when it does not run at all.
std::size_t MostPaddingForTrue(const ProcessRequest& request) {
  ProcessRequest truth = request;
  truth.path = kTruePath;
  const auto fRuns = [&](std::size_t cchPadding) {
    const ProcessResult result = RunProcess(OnTheSmallStack(truth, cchPadding));
    return result.fExited && result.iStatus == 0;
  };
  std::size_t cchRuns = 0;              // runs
  std::size_t cchDies = kcbSmallStack;  // more than the stack holds: dies, or is not even started
  if (!fRuns(cchRuns)) {
    return 0;
  }
  while (cchDies - cchRuns > 1) {
    const std::size_t cchMiddle = cchRuns + (cchDies - cchRuns) / 2;
    (fRuns(cchMiddle) ? cchRuns : cchDies) = cchMiddle;
  }
  return cchRuns;
}

// The runs' buffers are static, so that they need no more stack than
// /bin/true: sysver's report and every one-line message of sysver-test and
// of the doubles. Where the stack begins would move with each run by up to
// 8 KiB, and what the kernel puts at its top (the path, the arguments and
// the environment) takes room too; so the stack's start is fixed, the
// environment is SYSVER_SCRIPT and a padding variable alone, and the padding
// is sized from /bin/true's own run with the same argv: each program gets
// 256 bytes of stack more than /bin/true needs (the programs take up to 70
// more), and must give the bytes and status of a run on the usual stack.
// The loader's start-up is deeper than the programs' own calls, so a buffer
// on the stack shows only by what it takes beyond that: fprintf on the
// unbuffered stderr (glibc 2.36 keeps an 8 KiB buffer on the stack for the
// call) by several KiB, the gate's 4 KiB MessageLine by about 400 bytes.
TEST(AsALinuxProcess, RunsOnASmallStack) {
  if (!ChildGetsAStackLimit(kcbSmallStack)) {
    // As every limit the emulator keeps to itself, under CI too.
    GTEST_SKIP() << "the emulator keeps the stack limit to itself";
  }
  if (kfSanitized) {
    // What the runtime needs is not the program's to save, under CI too.
    GTEST_SKIP() << "the sanitizers' runtime takes stack of its own";
  }
  if (const std::string why = WhyNoFixedStackStart(); !why.empty()) {
    if (std::getenv("CI") != nullptr) {
      FAIL() << "under CI the fixture must run: " << why;
    }
    GTEST_SKIP() << why;
  }
  constexpr std::size_t kcbSpare = 256;
  const std::string missing = testing::TempDir() + "sysver-no-such-report";
  const std::string noReport = testing::TempDir() + "sysver-not-a-report";
  std::ofstream(noReport) << "not a report";
  const std::string missingScript = "@" + missing;
  const std::string noReportScript = "@" + noReport;
  // Shortened, but not the longest: the arguments share the small stack.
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
  for (const ProcessRequest& request : requests) {
    SCOPED_TRACE(testing::PrintToString(request.argv).substr(0, 80) + " with " +
                 std::string(request.pszScript != nullptr ? request.pszScript : "no script").substr(0, 40));
    const std::size_t cchTruePadding = MostPaddingForTrue(request);
    // The kernel puts the program's path at the stack's top too.
    const std::size_t cchTaken = request.path.size() - (sizeof kTruePath - 1) + kcbSpare;
    ASSERT_GT(cchTruePadding, cchTaken) << "/bin/true leaves too little room on a stack of " << kcbSmallStack;
    const ProcessRequest small = OnTheSmallStack(request, cchTruePadding - cchTaken);
    ProcessRequest usual = small;
    usual.cbStackLimit = 0;
    usual.fFixedStackStart = false;
    const ProcessResult plain = RunProcess(usual);
    ASSERT_TRUE(plain.fExited);
    const ProcessResult tight = RunProcess(small);
    if (!tight.fExited) {
      ADD_FAILURE() << "signal " << tight.iStatus << " with " << kcbSpare
                    << " bytes of stack more than /bin/true needs";
      continue;
    }
    EXPECT_EQ(tight.iStatus, plain.iStatus);
    EXPECT_EQ(tight.out, plain.out);
    if (request.path == SYSVER_BIN) {
      EXPECT_EQ(std::count(tight.err.begin(), tight.err.end(), '\n'), iQSV_MAX);
    } else {
      EXPECT_EQ(tight.err, plain.err);
    }
  }
}

// The whole-version test on this kernel, against its release as /proc
// tells it, read by strtoul: true and false at the running version itself
// and one step away in each component.
TEST(AsALinuxProcess, GateAgainstTheKernelsRelease) {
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
