// sysver-scripted as a script runs it: exact stdout, stderr and exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "expected_output.h"
#include "process.h"

namespace {

std::string FailedQuery(const std::string& rc) { return "\nSystem Information unavailable:  RC=" + rc; }

struct Case {
  std::vector<std::string> argv;
  const char* pszScript;
  std::string out;
  std::string err;
  int iStatus;
};

void ExpectRun(const Case& c) {
  SCOPED_TRACE(testing::PrintToString(c.argv) + " with " + (c.pszScript ? c.pszScript : "(no script)"));
  const ProcessResult result = RunProcess({SYSVER_SCRIPTED_BIN, c.argv, c.pszScript});
  EXPECT_TRUE(result.fExited);
  EXPECT_EQ(result.iStatus, c.iStatus);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.err, c.err);
}

TEST(EndToEnd, CommandLineCases) {
  const std::string usage = UsageText("sysver");
  const Case cases[] = {
      {{"sysver"}, nullptr, usage + kDefaultNotice, "", 248},  // 2040 & 0xFF
      {{"sysver", "20"}, nullptr, usage + kDefaultNotice, "", 248},
      {{"/usr/local/bin/sysver"}, "20.30", UsageText("/usr/local/bin/sysver") + kDefaultNotice, "", 0},
      {{"sysver", "20", "30"}, nullptr, "", "", 248},
      {{"sysver", "20", "40"}, nullptr, "", "", 0},
      {{"sysver", "0", "99"}, nullptr, kDefaultNotice, "", 248},
      {{"sysver", "abc", "99"}, "20.30", kDefaultNotice, "", 0},
      {{"sysver", "4294967296", "99"}, "20.30", kDefaultNotice, "", 0},
      {{"sysver", "20", "abc"}, nullptr, "", "", 248},
      {{"sysver", "-1", "-1"}, nullptr, "", "", 0},
      {{"sysver", "20", "30", "v"}, nullptr, "", kDefaultReport, 248},
      {{"sysver", "20", "30", "", "ignored", "too"}, nullptr, "", kDefaultReport, 248},
      {{"sysver", "0", "30", "v"}, nullptr, kDefaultNotice, kDefaultReport, 248},
      {{"sysver", "20", "99"}, "21.0", "", "", 52},    // 2100
      {{"sysver", "20", "40"}, "30.0", "", "", 184},   // 3000
      {{"sysver", "30", "0"}, "20.40", "", "", 248},   // the minor alone counts
      {{"sysver", "20", "30"}, "25.60", "", "", 254},  // 2560: low byte 0
      {{"sysver", "1", "1"}, "2.55", "", "", 254},     // 255: low byte 255
      {{"sysver", "1", "1"}, "0.1", "", "", 0},
      {{"sysver", "1", "0"}, "0.1", "", "", 1},
  };
  for (const Case& c : cases) {
    ExpectRun(c);
  }
}

// Bytes above 127 and control characters are neither white space nor digits,
// and a program name is shown byte for byte.
TEST(EndToEnd, TakesAnyBytes) {
  const Case cases[] = {
      {{"sysver", "\00120", "30"}, nullptr, kDefaultNotice, "", 248},  // 0x01
      {{"sysver", "\17720", "30"}, nullptr, kDefaultNotice, "", 248},  // 0x7F
      {{"sysver", "\24020", "30"}, nullptr, kDefaultNotice, "", 248},  // 0xA0
      {{"sysver", "\t\r\n 20\x1b[0m", "4\xe9"}, nullptr, "", "", 248},
      {{"sysver", "20", "\xff\xfe"}, nullptr, "", "", 248},
      {{"sys\x1bver\xff\t"}, "20.30", UsageText("sys\x1bver\xff\t") + kDefaultNotice, "", 0},
      {{"%s%n%x"}, "20.30", UsageText("%s%n%x") + kDefaultNotice, "", 0},
  };
  for (const Case& c : cases) {
    ExpectRun(c);
  }
}

// 131,071 bytes is the longest single argument Linux passes to a program.
TEST(EndToEnd, TakesTheLongestArgument) {
  constexpr std::size_t kLongest = 131071;
  const std::string major = std::string(kLongest - 2, '0') + "21";
  const std::string verbose(kLongest, 'v');
  const std::string name(kLongest, 'n');
  ExpectRun({{"sysver", major, "99"}, "20.40", "", "", 0});  // required 21.99
  ExpectRun({{"sysver", "20", major, verbose}, "20.40", "", kDefaultReport, 248});
  ExpectRun({{name}, "20.30", UsageText(name) + kDefaultNotice, "", 0});
}

TEST(EndToEnd, FailurePathsEndWith255AndNoReport) {
  const Case cases[] = {
      {{"sysver", "20", "30"}, "rc=111", FailedQuery("0x6F=111"), "", 255},
      {{"sysver", "20", "30", "v"}, "rc=111", FailedQuery("0x6F=111"), "", 255},
      {{"sysver", "20", "30", "v"}, "rc=4294967295", FailedQuery("0xFFFFFFFF=4294967295"), "", 255},
      {{"sysver"}, "rc=2", UsageText("sysver") + kDefaultNotice + FailedQuery("0x2=2"), "", 255},
      {{"sysver", "20", "30"}, "nomem", kNoMemory, "", 255},
      {{"sysver", "20", "30", "v"}, "nomem", kNoMemory, "", 255},
      {{"sysver", "0", "0", "v"}, "nomem", kDefaultNotice + kNoMemory, "", 255},
  };
  for (const Case& c : cases) {
    ExpectRun(c);
  }
}

TEST(EndToEnd, ListsAWholeScriptedBlock) {
  const std::array<std::string, 26> fields = {
      "            0", "            1", "           10", "          100", "         1000", "        10000",
      "       100000", "      1000000", "     10000000", "    100000000", "           20", "           45",
      "   1000000000", "   4294967295", "   2147483648", "   4000000000", "            7", "          909",
      "         1010", "        20002", "      3000300", "     12345678", "    987654321", "            0",
      "           99", "           15"};
  std::string script;
  for (const std::string& field : fields) {
    if (!script.empty()) {
      script += ',';
    }
    script += field.substr(field.find_first_not_of(' '));
  }
  const std::string report = ReportText(fields);
  ExpectRun({{"sysver", "20", "45", "v"}, script.c_str(), "", report, 0});
  ExpectRun({{"sysver", "21", "45"}, script.c_str(), "", "", 0});
  ExpectRun({{"sysver", "20", "30", "v"}, script.c_str(), "", report, 253});  // 2045 & 0xFF
}

TEST(EndToEnd, RefusesAScriptItCannotRead) {
  for (const char* pszScript : {"rc=0", "rc=", "rc=4294967296", "20", "20.", "20.30.1", "20,30", "abc", "-1.2",
                                "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25",
                                "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27",
                                "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,4294967296"}) {
    ExpectRun({{"sysver", "20", "30", "v"},
               pszScript,
               "",
               std::string("sysver-scripted: SYSVER_SCRIPT is not a script: ") + pszScript + "\n",
               125});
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
  const Case runs[] = {
      {{"sysver"}, nullptr, UsageText("sysver") + kDefaultNotice, "", 248},
      {{"sysver", "0", "30", "v"}, nullptr, kDefaultNotice, kDefaultReport, 248},
      {{"sysver", "20", "30", "v"}, "rc=111", FailedQuery("0x6F=111"), "", 255},
      {{"sysver", "20", "30", "v"}, "nomem", kNoMemory, "", 255},
  };
  for (const Where& where : wheres) {
    for (const Case& run : runs) {
      SCOPED_TRACE(std::string(where.pszName) + ", " + testing::PrintToString(run.argv) + " with " +
                   (run.pszScript ? run.pszScript : "(no script)"));
      const ProcessResult result = RunProcess({SYSVER_SCRIPTED_BIN, run.argv, run.pszScript, where.out, where.err});
      EXPECT_TRUE(result.fExited) << "signal " << result.iStatus;
      EXPECT_EQ(result.iStatus, run.iStatus);
      EXPECT_EQ(result.out, where.out == Sink::kCapture ? run.out : "");
      EXPECT_EQ(result.err, where.err == Sink::kCapture ? run.err : "");
    }
  }
}

// The Linux layer opens files while stdout or stderr may be closed, so its
// descriptors can take their numbers; the run must not notice.
TEST(EndToEnd, LinuxLayerKeepsTheStatusWhateverTheOutput) {
  const ProcessResult plain = RunProcess({SYSVER_BIN, {"sysver", "1", "0", "v"}});
  ASSERT_TRUE(plain.fExited);
  EXPECT_EQ(std::count(plain.err.begin(), plain.err.end(), '\n'), 26);
  for (const Sink sink : {Sink::kClosed, Sink::kDevFull, Sink::kGonePipe}) {
    SCOPED_TRACE(static_cast<int>(sink));
    const ProcessResult noOut = RunProcess({SYSVER_BIN, {"sysver", "1", "0", "v"}, nullptr, sink, Sink::kCapture});
    EXPECT_TRUE(noOut.fExited);
    EXPECT_EQ(noOut.iStatus, plain.iStatus);
    EXPECT_EQ(std::count(noOut.err.begin(), noOut.err.end(), '\n'), 26);
    const ProcessResult noErr = RunProcess({SYSVER_BIN, {"sysver", "1", "0", "v"}, nullptr, Sink::kCapture, sink});
    EXPECT_TRUE(noErr.fExited);
    EXPECT_EQ(noErr.iStatus, plain.iStatus);
    EXPECT_EQ(noErr.out, "");
  }
}

}  // namespace
