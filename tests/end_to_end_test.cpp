// sysver-scripted as a script runs it, where only a real process shows the
// conduct: the exit status the host carries, argv as the kernel passes it,
// output that cannot be written, and the double's refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "capture.h"
#include "expected_output.h"
#include "platform/host_process.h"
#include "process.h"
#include "run_cases.h"

namespace {

TEST(EndToEnd, RunsEveryCase) {
  for (const RunCase& c : kRunCases) {
    ExpectProcessRun(c);
  }
}

TEST(EndToEnd, RefusesAScriptItCannotRead) {
  for (const char* pszScript : {"rc=0", "rc=", "rc=4294967296", "20", "20.", "20.30.1", "20,30", "abc", "-1.2",
                                "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25",
                                "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27",
                                "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,4294967296"}) {
    SCOPED_TRACE(pszScript);
    const ProcessResult result = RunProcess({SYSVER_SCRIPTED_BIN, {"sysver", "20", "30", "v"}, pszScript});
    EXPECT_TRUE(result.fExited);
    EXPECT_EQ(result.iStatus, 125);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, HostText(std::string("sysver-scripted: SYSVER_SCRIPT is not a script: ") + pszScript + "\n"));
  }
}

// Output that cannot be written changes neither the run nor its status.
TEST(EndToEnd, UnwritableOutputKeepsTheStatus) {
  struct Where {
    Sink out;
    Sink err;
    const char* pszName;
  } const wheres[] = {
      {Sink::kDevFull, Sink::kCapture, "stdout to /dev/full"},
      {Sink::kClosed, Sink::kCapture, "stdout closed"},
      {Sink::kGonePipe, Sink::kCapture, "stdout into a pipe with no reader"},
      {Sink::kCapture, Sink::kDevFull, "stderr to /dev/full"},
      {Sink::kCapture, Sink::kClosed, "stderr closed"},
      {Sink::kCapture, Sink::kGonePipe, "stderr into a pipe with no reader"},
      {Sink::kGonePipe, Sink::kGonePipe, "both into a pipe with no reader"},
  };
  const RunCase runs[] = {
      {{"sysver"}, nullptr, UsageText("sysver") + kDefaultNotice, "", 2040},
      {{"sysver", "0", "30", "v"}, nullptr, kDefaultNotice, kDefaultReport, 2040},
      {{"sysver", "20", "30", "v"}, "rc=111", FailedQuery("0x6F=111"), "", -1},
      {{"sysver", "20", "30", "v"}, "nomem", kNoMemory, "", -1},
  };
  for (const Where& where : wheres) {
    for (const RunCase& run : runs) {
      SCOPED_TRACE(std::string(where.pszName) + ", " + Describe(run));
      const ProcessResult result = RunProcess({SYSVER_SCRIPTED_BIN, run.argv, run.pszScript, where.out, where.err});
      EXPECT_TRUE(result.fExited) << "signal " << result.iStatus;
      EXPECT_EQ(result.iStatus, HostExitStatus(run.iResult));
      if (where.out == Sink::kCapture) {
        EXPECT_EQ(result.out, HostText(run.out));
      }
      if (where.err == Sink::kCapture) {
        EXPECT_EQ(result.err, HostText(run.err));
      }
    }
  }
}

// With stdout and stderr one file, as "sysver 0 5 v >f 2>&1" makes them, the
// output keeps the order of the run: the notice is flushed before the report.
TEST(EndToEnd, KeepsTheOrderOfTheRunInOneFile) {
  const RunCase c = {{"sysver", "0", "5", "v"}, nullptr, kDefaultNotice + kDefaultReport, "", 2040};
  const ProcessResult result = RunProcess({SYSVER_SCRIPTED_BIN, c.argv, c.pszScript, Sink::kCapture, Sink::kOutFile});
  EXPECT_TRUE(result.fExited);
  EXPECT_EQ(result.iStatus, HostExitStatus(c.iResult));
  EXPECT_EQ(result.out, HostText(c.out));
}

// The host's layer opens files while stdout or stderr may be closed, so its
// descriptors can take their numbers; the run must not notice.
TEST(EndToEnd, HostLayerKeepsTheStatusWhateverTheOutput) {
  const ProcessResult plain = RunProcess({SYSVER_BIN, {"sysver", "1", "0", "v"}});
  ASSERT_TRUE(plain.fExited);
  EXPECT_EQ(std::count(plain.err.begin(), plain.err.end(), '\n'), iQSV_MAX);
  for (const Sink sink : {Sink::kClosed, Sink::kDevFull, Sink::kGonePipe}) {
    SCOPED_TRACE(static_cast<int>(sink));
    const ProcessResult noOut = RunProcess({SYSVER_BIN, {"sysver", "1", "0", "v"}, nullptr, sink, Sink::kCapture});
    EXPECT_TRUE(noOut.fExited);
    EXPECT_EQ(noOut.iStatus, plain.iStatus);
    EXPECT_EQ(std::count(noOut.err.begin(), noOut.err.end(), '\n'), iQSV_MAX);
    const ProcessResult noErr = RunProcess({SYSVER_BIN, {"sysver", "1", "0", "v"}, nullptr, Sink::kCapture, sink});
    EXPECT_TRUE(noErr.fExited);
    EXPECT_EQ(noErr.iStatus, plain.iStatus);
    EXPECT_EQ(noErr.out, "");
  }
}

}  // namespace
