// sysver-double as a script runs it, where only a real process shows the
// conduct: the exit status the host carries, argv as the kernel passes it,
// output that cannot be written, and the double's refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "capture.h"
#include "child_process.h"
#include "expected_output.h"
#include "gate_cases.h"
#include "host_text.h"
#include "platform/host_process.h"
#include "release_strings.h"
#include "run_cases.h"

namespace {

TEST(AsAProcess, RunsEveryCase) {
  for (const RunCase& c : kRunCases) {
    ExpectProcessRun(c);
  }
}

// The whole-version test's double as a real process: the status a script
// reads, and stdout only for --help and --version.
TEST(AsAProcess, RunsEveryGateCase) {
  for (const GateCase& c : kGateCases) {
    SCOPED_TRACE(testing::PrintToString(c.argv) + " with " + c.pszScript);
    const ProcessResult result = RunProcess({SYSVER_TEST_DOUBLE_BIN, c.argv, c.pszScript});
    EXPECT_TRUE(result.fExited);
    EXPECT_EQ(result.iStatus, c.iStatus);
    EXPECT_EQ(result.out, HostText(c.out));
    EXPECT_EQ(result.err, HostText(c.err));
  }
}

// Both doubles play a real release as the host layer reads it: the report's
// slots 11 to 13, and the whole version the test compares.
TEST(AsAProcess, BothDoublesPlayRealReleases) {
  const auto field = [](ULONG ulValue) {
    const std::string digits = std::to_string(ulValue);
    return std::string(13 - digits.size(), ' ') + digits;
  };
  for (const ReleaseString& release : kReleaseStrings) {
    SCOPED_TRACE(std::string(release.pszWhere) + ": " + release.pszRelease);
    const std::array<ULONG, 3>& v = release.aulVersion;
    const ProcessResult report = RunProcess({SYSVER_DOUBLE_BIN, {"sysver", "1", "0", "v"}, release.pszRelease});
    EXPECT_EQ(report.err, HostText(DefaultReportWithVersion(field(v[0]), field(v[1]), field(v[2]))));
    const std::string version = std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]);
    const ProcessResult test =
        RunProcess({SYSVER_TEST_DOUBLE_BIN, {"sysver-test", "-eq", version}, release.pszRelease});
    EXPECT_EQ(test.iStatus, iGATE_TRUE) << test.err;
    EXPECT_EQ(test.err, "");
  }
}

// A report file for SYSVER_SCRIPT=@FILE: its path, in the test's own folder.
std::string WriteReportFile(const std::string& name, const std::string& text) {
  std::string path = testing::TempDir() + "sysver-" + name;
  std::FILE* pFile = std::fopen(path.c_str(), "wb");
  EXPECT_NE(pFile, nullptr) << path;
  if (pFile != nullptr) {
    std::fwrite(text.data(), 1, text.size(), pFile);
    std::fclose(pFile);
  }
  return path;
}

// The default report with one line (slot n at line n + 1) replaced.
std::string WithLine(int iSlot, const std::string& line) {
  std::string report;
  for (int i = 0; i < iQSV_MAX; ++i) {
    report.append("\n");
    if (i + 1 == iSlot) {
      report.append(line);
    } else {
      report.append(kDefaultFields[static_cast<std::size_t>(i)]).append("=").append(kTitles[i]);
    }
  }
  return report;
}

// Every script and report the double refuses, and the one line it says why:
// status 125, nothing on stdout, no report.
TEST(AsAProcess, RefusesABadScriptWithOneLine) {
  const std::string kHowToSet =
      ": set it to the running version to play (SYSVER_SCRIPT=6.1), rc=N, nomem, 26 values or @FILE";
  const std::string kSwapped = WithLine(1, std::string("          240=") + kTitles[1]);
  const std::string kLong(300, 'x');
  struct Case {
    const char* pszScript;  // nullptr: unset; "@" alone: the report file below
    std::string report;
    std::string problem;  // after "sysver double: ", and the file's path where there is one
  } const cases[] = {
      {nullptr, "", "SYSVER_SCRIPT is not set" + kHowToSet},
      {"", "", "SYSVER_SCRIPT is not set" + kHowToSet},
      {"bogus", "", "SYSVER_SCRIPT is not a script: bogus"},
      {"20", "", "SYSVER_SCRIPT is not a script: 20"},
      {"20.", "", "SYSVER_SCRIPT is not a script: 20."},
      {".40", "", "SYSVER_SCRIPT is not a script: .40"},
      {"1,2", "", "SYSVER_SCRIPT is not a script: 1,2"},
      {"-1.2", "", "SYSVER_SCRIPT is not a script: -1.2"},
      {"0x6.1", "", "SYSVER_SCRIPT is not a script: 0x6.1"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,0x1A", "",
       "SYSVER_SCRIPT is not a script: 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,0x1A"},
      {"6.18.", "", "SYSVER_SCRIPT is not a script: 6.18."},
      {"6.18.44.", "", "SYSVER_SCRIPT is not a script: 6.18.44."},
      {"5.15.167.4.", "", "SYSVER_SCRIPT is not a script: 5.15.167.4."},
      {"6.18..44", "", "SYSVER_SCRIPT is not a script: 6.18..44"},
      {"5.15.167.4294967296", "", "SYSVER_SCRIPT is not a script: 5.15.167.4294967296"},
      {"6.18x.1", "", ""},  // accepted: a suffix may hold anything after its first character
      {"4294967296.0", "", "SYSVER_SCRIPT is not a script: 4294967296.0"},
      {"rc=0", "", "SYSVER_SCRIPT is not a script: rc=0"},
      {"rc=", "", "SYSVER_SCRIPT is not a script: rc="},
      {"rc=4294967296", "", "SYSVER_SCRIPT is not a script: rc=4294967296"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25", "",
       "SYSVER_SCRIPT is not a script: 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27", "",
       "SYSVER_SCRIPT is not a script: 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,4294967296", "",
       "SYSVER_SCRIPT is not a script: 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,4294967296"},
      // Shown as sysver-test shows an argument: control characters as "?",
      // and shortened beyond 256 bytes.
      {"bogus\x01\x1F\x7F\xC3\xA9", "", "SYSVER_SCRIPT is not a script: bogus???\xC3\xA9"},
      {"\t5.10", "", "SYSVER_SCRIPT is not a script: ?5.10"},
      {kLong.c_str(), "", "SYSVER_SCRIPT is not a script: " + kLong.substr(0, 256) + "... (300 bytes)"},
      {"@", "", ":1: empty: no report (sysver 1 0 v 2>FILE records one)"},
      {"@", kDefaultReport.substr(1), ":1: text before the report, whose first byte is a line break"},
      {"@", std::string("x").append(kDefaultReport), ":1: text before the report, whose first byte is a line break"},
      {"@", kDefaultReport.substr(0, kDefaultReport.rfind('\n')),
       ":27: the report ends before slot 26, \"Number of Processors in Machine\""},
      {"@", WithLine(5, std::string("            1=") + kTitles[5]),
       ":6: the title of slot 6, out of order: \"Boot Drive (3=C:)\" belongs here"},
      {"@", kSwapped, ":2: the title of slot 2, out of order: \"Maximum Path Length (bytes)\" belongs here"},
      {"@", WithLine(3, "           16=Maximum PM sessions"), ":4: not the title of slot 3, \"Maximum PM Sessions\""},
      {"@", WithLine(3, "           16="), ":4: not the title of slot 3, \"Maximum PM Sessions\""},
      {"@", WithLine(11, std::string("   4294967296=") + kTitles[10]),
       ":12: the value of slot 11 is out of range: above 4294967295"},
      {"@", WithLine(11, std::string("  99999999999999999999=") + kTitles[10]),
       ":12: the value of slot 11 is out of range: above 4294967295"},
      {"@", WithLine(11, std::string("          20x=") + kTitles[10]), ":12: text after the value of slot 11"},
      {"@", WithLine(11, std::string("        20 1=") + kTitles[10]), ":12: text after the value of slot 11"},
      {"@", WithLine(26, std::string("            2=") + kTitles[25] + " "), ":27: text after the title of slot 26"},
      {"@", WithLine(1, std::string("             =") + kTitles[0]), ":2: no value for slot 1"},
      {"@", WithLine(1, std::string("260=") + kTitles[0]),
       ":2: the value of slot 1 is not right-aligned in 13 columns without leading zeros"},
      {"@", WithLine(1, std::string("0000000000260=") + kTitles[0]),
       ":2: the value of slot 1 is not right-aligned in 13 columns without leading zeros"},
      {"@", WithLine(1, "          260"), ":2: no \"=\" and title after the value of slot 1"},
      {"@", kDefaultReport + "\n\n", ":28: text after the report"},
      {"@", kDefaultReport + "\nmore", ":28: text after the report"},
      {"@", CrLf(kDefaultReport) + "\n", ":27: an LF line break where line 1 has CR LF"},
      {"@", CrLf(kDefaultReport) + "\r", ":27: text after the title of slot 26"},
      {"@", std::string("\r\n").append(kDefaultReport, 1), ":2: an LF line break where line 1 has CR LF"},
      {"@", WithLine(4, kDefaultFields[3] + "=" + kTitles[3] + "\r"), ":5: a CR LF line break where line 1 has LF"},
      {"@", kDefaultReport + std::string(4096, ' '), ": longer than any report"},
  };
  int iCase = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszScript != nullptr ? c.pszScript : "(unset)") + " " + c.problem);
    std::string script = c.pszScript != nullptr ? c.pszScript : "";

    std::string expected = c.problem;
    if (script == "@") {
      const std::string path = WriteReportFile("refused-" + std::to_string(iCase++), c.report);
      script += path;
      expected.insert(0, path);
    }
    const ProcessResult result =
        RunProcess({SYSVER_DOUBLE_BIN, {"sysver", "20", "30", "v"}, c.pszScript != nullptr ? script.c_str() : nullptr});
    EXPECT_TRUE(result.fExited);
    if (expected.empty()) {
      EXPECT_NE(result.iStatus, 125);
      continue;
    }
    EXPECT_EQ(result.iStatus, 125);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, HostText("sysver double: " + expected + "\n"));
  }
  // A file that cannot be opened: the system's own reason.
  const std::string missing = testing::TempDir() + "sysver-no-such-report";
  const std::string script = std::string("@").append(missing);
  const ProcessResult result = RunProcess({SYSVER_DOUBLE_BIN, {"sysver", "20", "30"}, script.c_str()});
  EXPECT_EQ(result.iStatus, 125);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, HostText("sysver double: " + missing + ": cannot read it: No such file or directory\n"));
  // sysver-test's double refuses alike, even for the options that never
  // ask for the running version.
  for (const char* pszOption : {"--help", "--version"}) {
    const ProcessResult test = RunProcess({SYSVER_TEST_DOUBLE_BIN, {"sysver-test", pszOption}, "bogus"});
    EXPECT_EQ(test.iStatus, 125) << pszOption;
    EXPECT_EQ(test.out, "") << pszOption;
    EXPECT_EQ(test.err, HostText("sysver double: SYSVER_SCRIPT is not a script: bogus\n")) << pszOption;
  }
}

// A report file plays back as the block it lists: the report again, in the
// host's line breaks, and the status that block gives.
TEST(AsAProcess, PlaysBackARecordedReport) {
  const std::array<std::string, iQSV_MAX> kWindowsFields = {
      "          260", "            0", "            0", "            0", "            3", "            1",
      "            0", "            0", "            0", "         4096", "           10", "            0",
      "        19045", "     12345678", "   1234567890", "          394", "   4294967295", "            0",
      "   4294967295", "   4294967295", "   4294967295", "          156", "          255", "            1",
      "         1234", "           16"};
  const std::string kWindows = ReportText(kWindowsFields);
  struct Case {
    std::string file;
    std::vector<std::string> argv;
    std::string report;  // as the double writes it, before the host's line breaks
    int iResult;
  } const cases[] = {
      {kWideBlockReport(), {"sysver", "20", "30", "v"}, kWideBlockReport(), 2045},
      {kWideBlockReport(), {"sysver", "20", "45", "v"}, kWideBlockReport(), 0},
      {kWideBlockReport() + "\n", {"sysver", "20", "30", "v"}, kWideBlockReport(), 2045},  // an editor's line break
      {CrLf(kWindows), {"sysver", "6", "2", "v"}, kWindows, 1000},
      {CrLf(kWindows) + "\r\n", {"sysver", "10", "0", "v"}, kWindows, 0},
      {CrLf(kWindows), {"sysver", "6", "2"}, "", 1000},
  };
  int iCase = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(iCase);
    const std::string script = std::string("@").append(WriteReportFile("played-" + std::to_string(iCase++), c.file));
    const ProcessResult result = RunProcess({SYSVER_DOUBLE_BIN, c.argv, script.c_str()});
    EXPECT_TRUE(result.fExited);
    EXPECT_EQ(result.iStatus, HostExitStatus(c.iResult));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, HostText(c.report));
  }
}

// The round trip a script author makes: the real sysver's report on this
// host, recorded from its stderr, played back through the double.
TEST(AsAProcess, PlaysBackTheHostsOwnReport) {
  const ProcessResult recorded = RunProcess({SYSVER_BIN, {"sysver", "1", "0", "v"}});
  ASSERT_TRUE(recorded.fExited);
  const std::string script = std::string("@").append(WriteReportFile("host", recorded.err));
  const ProcessResult played = RunProcess({SYSVER_DOUBLE_BIN, {"sysver", "1", "0", "v"}, script.c_str()});
  EXPECT_TRUE(played.fExited);
  EXPECT_EQ(played.iStatus, recorded.iStatus);
  EXPECT_EQ(played.out, recorded.out);
  EXPECT_EQ(played.err, recorded.err);
}

// Output that cannot be written changes neither the run nor its status.
TEST(AsAProcess, UnwritableOutputKeepsTheStatus) {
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
      {{"sysver"}, "20.40", UsageText("sysver") + kDefaultNotice, "", 2040},
      {{"sysver", "0", "30", "v"}, "20.40", kDefaultNotice, kDefaultReport, 2040},
      {{"sysver", "20", "30", "v"}, "rc=111", FailedQuery("0x6F=111"), "", -1},
      {{"sysver", "20", "30", "v"}, "nomem", kNoMemory, "", -1},
      // The double's refusal, written before the utility runs.
      {{"sysver", "20", "30", "v"}, "bogus", "", "sysver double: SYSVER_SCRIPT is not a script: bogus\n", 125},
  };
  for (const Where& where : wheres) {
    for (const RunCase& run : runs) {
      SCOPED_TRACE(std::string(where.pszName) + ", " + Describe(run));
      const ProcessResult result = RunProcess({SYSVER_DOUBLE_BIN, run.argv, run.pszScript, where.out, where.err});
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
  // sysver-test's too: the status of its answer, its line or its help.
  const GateCase tests[] = {
      {{"sysver-test", "-ge", "5.x"}, "6.1", NotAVersion("5.x"), kCannotTell},
      {{"sysver-test", "-ge", "5.10"}, "rc=111", CannotBeRead("0x6F=111"), kCannotTell},
      {{"sysver-test", "-ge", "5"}, "6.1", "", kYes},
      {{"sysver-test", "--help"}, "6.1", "", iGATE_OPTION_PRINTED, kTestHelp},
      {{"sysver-test", "-ge", "5"}, "bogus", "sysver double: SYSVER_SCRIPT is not a script: bogus\n", 125},
  };
  for (const Where& where : wheres) {
    for (const GateCase& test : tests) {
      SCOPED_TRACE(std::string(where.pszName) + ", " + testing::PrintToString(test.argv) + " with " + test.pszScript);
      const ProcessResult result =
          RunProcess({SYSVER_TEST_DOUBLE_BIN, test.argv, test.pszScript, where.out, where.err});
      EXPECT_TRUE(result.fExited) << "signal " << result.iStatus;
      EXPECT_EQ(result.iStatus, test.iStatus);
      if (where.out == Sink::kCapture) {
        EXPECT_EQ(result.out, HostText(test.out));
      }
      if (where.err == Sink::kCapture) {
        EXPECT_EQ(result.err, HostText(test.err));
      }
    }
  }
}

// With stdout and stderr one file, as "sysver 0 5 v >f 2>&1" makes them, the
// output keeps the order of the run: the notice is flushed before the report.
TEST(AsAProcess, KeepsTheOrderOfTheRunInOneFile) {
  const RunCase c = {{"sysver", "0", "5", "v"}, "20.40", kDefaultNotice + kDefaultReport, "", 2040};
  const ProcessResult result = RunProcess({SYSVER_DOUBLE_BIN, c.argv, c.pszScript, Sink::kCapture, Sink::kOutFile});
  EXPECT_TRUE(result.fExited);
  EXPECT_EQ(result.iStatus, HostExitStatus(c.iResult));
  EXPECT_EQ(result.out, HostText(c.out));
}

// The host's layer opens files while stdout or stderr may be closed, so its
// descriptors can take their numbers; the run must not notice.
TEST(AsAProcess, HostLayerKeepsTheStatusWhateverTheOutput) {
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
