// Whole runs of the utility against the double's layer, as one table that
// the in-process driver tests and the end-to-end tests both walk: argv, the
// script, exact stdout and stderr, and the run's 32-bit result.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "capture.h"
#include "child_process.h"
#include "expected_output.h"
#include "host_text.h"
#include "platform/host_process.h"

struct RunCase {
  std::vector<std::string> argv;  // argv[0] included
  const char* pszScript;          // SYSVER_SCRIPT; "20.40" gives the default block
  std::string out;
  std::string err;
  int iResult;
};

inline std::string FailedQuery(const std::string& rc) { return "\nSystem Information unavailable:  RC=" + rc; }

// A block whose every field has a different width, as a script and as the
// report lists it.
inline const std::array<std::string, iQSV_MAX> kWideBlockFields = {
    "            0", "            1", "           10", "          100", "         1000", "        10000",
    "       100000", "      1000000", "     10000000", "    100000000", "           20", "           45",
    "   1000000000", "   4294967295", "   2147483648", "   4000000000", "            7", "          909",
    "         1010", "        20002", "      3000300", "     12345678", "    987654321", "            0",
    "           99", "           15"};

inline std::string ScriptOf(const std::array<std::string, iQSV_MAX>& fields) {
  std::string script;
  for (const std::string& field : fields) {
    if (!script.empty()) {
      script += ',';
    }
    script += field.substr(field.find_first_not_of(' '));
  }
  return script;
}

inline const std::string kWideBlockScript = ScriptOf(kWideBlockFields);
inline std::string kWideBlockReport() { return ReportText(kWideBlockFields); }

inline const std::vector<RunCase> kRunCases = {
    // The usage text and the default version; MAJOR alone is not read.
    {{"sysver"}, "20.40", UsageText("sysver") + kDefaultNotice, "", 2040},
    {{"sysver"}, "20.30", UsageText("sysver") + kDefaultNotice, "", 0},
    {{"sysver", "99"}, "20.31", UsageText("sysver") + kDefaultNotice, "", 2031},
    {{"/usr/local/bin/sysver"}, "20.30", UsageText("/usr/local/bin/sysver") + kDefaultNotice, "", 0},
    {{""}, "20.30", UsageText("") + kDefaultNotice, "", 0},
    // A MAJOR that reads as 0 gives the notice, and MINOR is dropped with it.
    {{"sysver", "0", "0"}, "20.31", kDefaultNotice, "", 2031},
    {{"sysver", "0", "99"}, "20.40", kDefaultNotice, "", 2040},
    {{"sysver", "abc", "99"}, "20.30", kDefaultNotice, "", 0},
    {{"sysver", "0x5", "30"}, "20.40", kDefaultNotice, "", 2040},  // decimal: 0, then "x"
    {{"sysver", "4294967296", "99"}, "20.30", kDefaultNotice, "", 0},
    // Each component is compared on its own.
    {{"sysver", "20", "40"}, "20.40", "", "", 0},     // equal
    {{"sysver", "20", "30"}, "20.40", "", "", 2040},  // only the minor above
    {{"sysver", "20", "40"}, "30.0", "", "", 3000},   // only the major above
    {{"sysver", "20", "99"}, "21.0", "", "", 2100},   // major above, minor below
    {{"sysver", "30", "0"}, "20.40", "", "", 2040},   // minor above, major below
    {{"sysver", "30", "50"}, "20.40", "", "", 0},     // both below
    {{"sysver", "20", "31"}, "20.31", "", "", 0},
    {{"sysver", "20", "abc"}, "20.40", "", "", 2040},   // required 20.0
    {{"sysver", "20", "0x50"}, "20.40", "", "", 2040},  // required 20.0, not 20.80
    {{"sysver", "-1", "-1"}, "20.40", "", "", 0},
    {{"sysver", "-1", "-1"}, "4294967295.4294967295", "", "", 0},
    {{"sysver", "-1", "0"}, "0.1", "", "", 1},
    {{"sysver", "1", "1"}, "0.1", "", "", 0},
    {{"sysver", "1", "0"}, "0.1", "", "", 1},
    {{"sysver", "1", "1"}, "0.0", "", "", 0},
    {{"sysver", "1", "0"}, "42949672.96", "", "", 0},   // above, but the code wraps to 0
    {{"sysver", "1", "0"}, "42949672.95", "", "", -1},  // above, and the code is all ones
    {{"sysver", "20", "30"}, "25.60", "", "", 2560},    // a code whose low byte is 0
    {{"sysver", "1", "1"}, "2.55", "", "", 255},        // and one whose low byte is 255
    // A running version as uname -r or Windows prints it fills slots 11 to 13.
    {{"sysver", "5", "10", "v"},
     "6.18.44",
     "",
     DefaultReportWithVersion("            6", "           18", "           44"),
     618},
    {{"sysver", "5", "10", "v"},
     "4.19.0-27-amd64",
     "",
     DefaultReportWithVersion("            4", "           19", "            0"),
     419},
    {{"sysver", "10", "0", "v"},
     "10.0.19045",
     "",
     DefaultReportWithVersion("           10", "            0", "        19045"),
     0},
    {{"sysver", "6", "17", "v"},
     "6.18-rc1",
     "",
     DefaultReportWithVersion("            6", "           18", "            0"),
     618},
    {{"sysver", "6", "18", "v"},
     "6.18.4294967295+",
     "",
     DefaultReportWithVersion("            6", "           18", "   4294967295"),
     0},
    // A third argument, whatever it holds, lists the block; later ones are ignored.
    {{"sysver", "20", "30", "v"}, "20.40", "", kDefaultReport, 2040},
    {{"sysver", "20", "30", ""}, "20.40", "", kDefaultReport, 2040},
    {{"sysver", "20", "30", "v", "more", "and more"}, "20.40", "", kDefaultReport, 2040},
    {{"sysver", "0", "30", "v"}, "20.40", kDefaultNotice, kDefaultReport, 2040},
    {{"sysver", "20", "45", "v"}, kWideBlockScript.c_str(), "", ReportText(kWideBlockFields), 0},
    {{"sysver", "20", "30", "v"}, kWideBlockScript.c_str(), "", ReportText(kWideBlockFields), 2045},
    {{"sysver", "21", "45"}, kWideBlockScript.c_str(), "", "", 0},
    // A block that cannot be had: its message, no report, and -1.
    {{"sysver", "20", "30"}, "rc=111", FailedQuery("0x6F=111"), "", -1},
    {{"sysver", "20", "30", "v"}, "rc=111", FailedQuery("0x6F=111"), "", -1},
    {{"sysver", "20", "30", "v"}, "rc=2147483649", FailedQuery("0x80000001=2147483649"), "", -1},
    {{"sysver", "20", "30"}, "rc=4294967295", FailedQuery("0xFFFFFFFF=4294967295"), "", -1},
    {{"sysver"}, "rc=1", UsageText("sysver") + kDefaultNotice + FailedQuery("0x1=1"), "", -1},
    {{"sysver", "20", "30"}, "nomem", kNoMemory, "", -1},
    {{"sysver", "20", "30", "v"}, "nomem", kNoMemory, "", -1},
    {{"sysver", "0", "30"}, "nomem", kDefaultNotice + kNoMemory, "", -1},
    {{"sysver", "0", "0", "v"}, "nomem", kDefaultNotice + kNoMemory, "", -1},
};

inline std::string Describe(const RunCase& c) {
  return testing::PrintToString(c.argv) + " with " + (c.pszScript != nullptr ? c.pszScript : "(no script)");
}

// The case as a real process of sysver-double: exact output, and the
// status the run's result reaches a script as on this host.
inline void ExpectProcessRun(const RunCase& c) {
  SCOPED_TRACE(Describe(c));
  const ProcessResult result = RunProcess({SYSVER_DOUBLE_BIN, c.argv, c.pszScript});
  EXPECT_TRUE(result.fExited);
  EXPECT_EQ(result.iStatus, HostExitStatus(c.iResult));
  EXPECT_EQ(result.out, HostText(c.out));
  EXPECT_EQ(result.err, HostText(c.err));
}
