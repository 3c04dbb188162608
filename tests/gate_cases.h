// Whole runs of the whole-version test against the double's layer, as one
// table that the in-process tests and the end-to-end tests both walk: argv,
// the script (the running version), exact stderr, the exit status and exact
// stdout, which only --help and --version write to.
#pragma once

#include <string>
#include <vector>

#include "gate.h"
#include "gate_lines.h"

struct GateCase {
  std::vector<std::string> argv;  // argv[0] included
  const char* pszScript;          // SYSVER_SCRIPT
  std::string err;
  int iStatus;
  std::string out = {};
};

// The help's every byte, as a copy of the tests' own: no document carries the
// whole text, and a script or a user may read any of it.
inline const std::string kTestHelp =
    "Usage: sysver-test -eq|-ne|-lt|-le|-gt|-ge VERSION\n"
    "  or:  sysver-test --help|--version|--facts\n"
    "Compares the running system's version with VERSION and answers by the exit\n"
    "status alone, as test(1) compares numbers; the running version is on the left:\n"
    "  -eq  equal to VERSION      -ne  not equal to it\n"
    "  -lt  below it              -le  below it or equal to it\n"
    "  -gt  above it              -ge  above it or equal to it\n"
    "\n"
    "VERSION is MAJOR, MAJOR.MINOR or MAJOR.MINOR.REVISION, each a decimal number\n"
    "from 0 to 4294967295 (leading zeros allowed), and nothing else. A component\n"
    "left out is 0: 5 is 5.0.0, and on 6.1.5 -eq 6.1 is false. The running version\n"
    "is the kernel release's first three numbers on Linux, and Windows' major,\n"
    "minor and build on Windows.\n"
    "\n"
    "Exit status:\n"
    "  0  the comparison holds\n"
    "  1  it does not\n"
    "  2  sysver-test cannot tell, and one line on standard error says why\n"
    "\n"
    "--help prints this text, --version the version, and --facts the running\n"
    "version and the system values as JSON, each on standard output with status 0,\n"
    "when it is the only argument.\n";

// The project's version, as the build gives it to the tests.
inline const std::string kTestVersion =
    std::string("sysver-test (sysver) ") + SYSVER_PROJECT_VERSION +
    "\nCopyright The sysver authors; released under the MIT licence, without warranty.\n";

// --facts' every byte for a release text and a block, with the slots'
// names copied here: a renamed slot changes every inventory built on them.
inline std::string FactsJson(const std::string& release, const std::vector<std::string>& values) {
  static const char* const kNames[] = {
      "QSV_MAX_PATH_LENGTH",    "QSV_MAX_TEXT_SESSIONS", "QSV_MAX_PM_SESSIONS", "QSV_MAX_VDM_SESSIONS",
      "QSV_BOOT_DRIVE",         "QSV_DYN_PRI_VARIATION", "QSV_MAX_WAIT",        "QSV_MIN_SLICE",
      "QSV_MAX_SLICE",          "QSV_PAGE_SIZE",         "QSV_VERSION_MAJOR",   "QSV_VERSION_MINOR",
      "QSV_VERSION_REVISION",   "QSV_MS_COUNT",          "QSV_TIME_LOW",        "QSV_TIME_HIGH",
      "QSV_TOTPHYSMEM",         "QSV_TOTRESMEM",         "QSV_TOTAVAILMEM",     "QSV_MAXPRMEM",
      "QSV_MAXSHMEM",           "QSV_TIMER_INTERVAL",    "QSV_MAX_COMP_LENGTH", "QSV_FOREGROUND_FS_SESSION",
      "QSV_FOREGROUND_PROCESS", "QSV_NUMPROCESSORS"};
  std::string json = "{\n  \"release\": \"" + release + "\",\n  \"version\": {\"major\": " + values.at(10) +
                     ", \"minor\": " + values.at(11) + ", \"revision\": " + values.at(12) + "},\n  \"values\": {";
  for (std::size_t i = 0; i < 26; ++i) {
    json += std::string(i == 0 ? "\n    \"" : ",\n    \"") + kNames[i] + "\": " + values.at(i);
  }
  return json + "\n  }\n}\n";
}

// The double's default block with a running version in slots 11 to 13.
inline std::vector<std::string> DefaultBlock(const char* pszMajor, const char* pszMinor, const char* pszRevision) {
  return {"260",     "240",        "16",     "240",       "3",       "1",          "3",   "32",       "248",
          "4096",    pszMajor,     pszMinor, pszRevision, "3600000", "2147483648", "394", "16777216", "1048576",
          "8388608", "4294967295", "524288", "320",       "255",     "1",          "77",  "2"};
}

constexpr int kYes = iGATE_TRUE;
constexpr int kNo = iGATE_FALSE;
constexpr int kCannotTell = iGATE_CANNOT_TELL;

inline const std::vector<GateCase> kGateCases = [] {
  std::vector<GateCase> cases = {
      // The gates scripts write, on both sides of each threshold.
      {{"sysver-test", "-ge", "4.15"}, "4.15.0-213-generic", "", kYes},
      {{"sysver-test", "-ge", "4.15"}, "4.14.336", "", kNo},
      {{"sysver-test", "-ge", "5.0"}, "5.4.0-150-generic", "", kYes},  // "above 4.-1" by hand took this wrong
      {{"sysver-test", "-ge", "5.0"}, "4.19.0-27-amd64", "", kNo},
      {{"sysver-test", "-ge", "5.0"}, "5.0", "", kYes},
      {{"sysver-test", "-lt", "5.8"}, "5.7.19", "", kYes},
      {{"sysver-test", "-lt", "5.8"}, "5.8.0", "", kNo},
      {{"sysver-test", "-lt", "3.14"}, "3.13.11", "", kYes},  // "3.13 or older" as a series
      {{"sysver-test", "-lt", "3.14"}, "3.14.0", "", kNo},
      {{"sysver-test", "-le", "3.13"}, "3.13.11", "", kNo},  // 3.13.11 is above 3.13.0
      {{"sysver-test", "-le", "3.13"}, "3.13", "", kYes},
      {{"sysver-test", "-lt", "5.12"}, "5.11.22", "", kYes},
      {{"sysver-test", "-lt", "5.12"}, "5.12.0-rc1", "", kNo},
      {{"sysver-test", "-lt", "4.14.0"}, "4.13.16", "", kYes},
      {{"sysver-test", "-lt", "4.14.0"}, "4.14", "", kNo},
      {{"sysver-test", "-lt", "6.1.28"}, "6.1.27", "", kYes},
      {{"sysver-test", "-lt", "6.1.28"}, "6.1.28", "", kNo},
      {{"sysver-test", "-lt", "6.1.28"}, "6.1.0-27-amd64", "", kYes},  // Debian's ABI name, not its upstream revision
      {{"sysver-test", "-ge", "4.14.120"}, "4.14.120", "", kYes},
      {{"sysver-test", "-ge", "4.14.120"}, "4.14.119", "", kNo},
      {{"sysver-test", "-ge", "4.14.120"}, "4.15", "", kYes},
      // A higher major wins whatever the minor, and the other way round.
      {{"sysver-test", "-ge", "5.99"}, "6.18.44", "", kYes},
      {{"sysver-test", "-ge", "6.1"}, "5.99", "", kNo},
      {{"sysver-test", "-gt", "6.1.99"}, "6.2.0", "", kYes},
      // Where a loose version test (Ansible's) disagrees, as docs/ansible.md
      // shows: the suffix and the ABI number are no part of the version.
      {{"sysver-test", "-eq", "6.12.43"}, "6.12.43+deb13-amd64", "", kYes},
      {{"sysver-test", "-eq", "5.10"}, "5.10.0-32-amd64", "", kYes},
      {{"sysver-test", "-gt", "6.1"}, "6.1.0-18-amd64", "", kNo},
      // Windows: the build is the revision, and tells 11 from 10.
      {{"sysver-test", "-ge", "10.0.22000"}, "10.0.22000", "", kYes},
      {{"sysver-test", "-ge", "10.0.22000"}, "10.0.22631.4602", "", kYes},
      {{"sysver-test", "-ge", "10.0.22000"}, "10.0.19045.3803", "", kNo},
      {{"sysver-test", "-ge", "10.0"}, "6.3.9600", "", kNo},
      {{"sysver-test", "-ge", "6.2"}, "6.3.9600", "", kYes},
      // Four numbers: the fourth is not part of the running version.
      {{"sysver-test", "-ge", "5.15.167"}, "5.15.167.4-microsoft-standard-WSL2", "", kYes},
      {{"sysver-test", "-gt", "5.15.167"}, "5.15.167.4-microsoft-standard-WSL2", "", kNo},
      // A component left out is 0.
      {{"sysver-test", "-eq", "6.1"}, "6.1.5", "", kNo},
      {{"sysver-test", "-ne", "6.1"}, "6.1.5", "", kYes},
      {{"sysver-test", "-gt", "5.10"}, "5.10.1", "", kYes},
      {{"sysver-test", "-gt", "5.10"}, "5.10", "", kNo},
      {{"sysver-test", "-eq", "5.10.0"}, "5.10-rc7", "", kYes},
      {{"sysver-test", "-le", "5.10.0"}, "5.10", "", kYes},
      // MAJOR alone is MAJOR.0.0: "major below 5" is -lt 5.
      {{"sysver-test", "-lt", "5"}, "4.19.0-27-amd64", "", kYes},
      {{"sysver-test", "-lt", "5"}, "5.0", "", kNo},
      {{"sysver-test", "-lt", "5"}, "5.4.0-150-generic", "", kNo},
      {{"sysver-test", "-ge", "5"}, "5.0", "", kYes},
      {{"sysver-test", "-ge", "5"}, "4.99.99", "", kNo},
      {{"sysver-test", "-ge", "5"}, "6.1", "", kYes},
      {{"sysver-test", "-eq", "5"}, "5.0.0", "", kYes},
      {{"sysver-test", "-eq", "5"}, "5.0.1", "", kNo},
      {{"sysver-test", "-gt", "10"}, "10.0.22000", "", kYes},
      {{"sysver-test", "-eq", "0"}, "0.0", "", kYes},
      // Major 1 and 0, and the largest numbers.
      {{"sysver-test", "-ge", "1.0"}, "1.0", "", kYes},
      {{"sysver-test", "-ge", "1.0"}, "0.99", "", kNo},
      {{"sysver-test", "-lt", "1.0"}, "0.0", "", kYes},
      {{"sysver-test", "-eq", "0.0.0"}, "0.0", "", kYes},
      {{"sysver-test", "-eq", "4294967295.4294967295.4294967295"}, "4294967295.4294967295.4294967295", "", kYes},
      {{"sysver-test", "-gt", "4294967294.4294967295.4294967295"}, "4294967295.0", "", kYes},
      {{"sysver-test", "-ge", "007.01.0002"}, "7.1.2", "", kYes},
      {{"sysver-test", "-eq", "007.01"}, "7.1", "", kYes},
      // More than 20 digits: leading zeros are still nothing, and a value of
      // more than 32 bits is refused however far it is beyond, even where a
      // 64-bit reader would wrap to a small one (2^64 + 5, 2^65 + 5).
      {{"sysver-test", "-eq", "0000000000000000000000000005.00000000000000000000000000"}, "5.0", "", kYes},
      {{"sysver-test", "-eq", "000000000000000000000004294967295.0.0000000000000000000000000001"},
       "4294967295.0.1",
       "",
       kYes},
      {{"sysver-test", "-eq", "18446744073709551621.0"}, "5.0", NotAVersion("18446744073709551621.0"), kCannotTell},
      {{"sysver-test", "-eq", "5.18446744073709551621"}, "5.5", NotAVersion("5.18446744073709551621"), kCannotTell},
      {{"sysver-test", "-eq", "5.0.36893488147419103237"},
       "5.0.5",
       NotAVersion("5.0.36893488147419103237"),
       kCannotTell},
      {{"sysver-test", "-eq", "4294967301.0"}, "5.0", NotAVersion("4294967301.0"), kCannotTell},  // 2^32 + 5
      {{"sysver-test", "-eq", "100000000000000000000000000000.0"},
       "0.0",
       NotAVersion("100000000000000000000000000000.0"),
       kCannotTell},
      // Components 2^31 and more apart, each way and in each place: a
      // difference taken as a signed 32-bit number has the wrong sign there.
      {{"sysver-test", "-gt", "0.0"}, "2147483648.0", "", kYes},
      {{"sysver-test", "-gt", "1.0"}, "3000000000.0", "", kYes},
      {{"sysver-test", "-lt", "4294967295.0"}, "0.0", "", kYes},
      {{"sysver-test", "-lt", "3000000001.0"}, "1.0", "", kYes},
      {{"sysver-test", "-gt", "7.0"}, "7.2147483648", "", kYes},
      {{"sysver-test", "-lt", "7.4294967295"}, "7.0", "", kYes},
      {{"sysver-test", "-gt", "7.1.0"}, "7.1.2147483648", "", kYes},
      {{"sysver-test", "-lt", "7.1.4294967294"}, "7.1.0", "", kYes},
      {{"sysver-test", "-ge", "4294967295.0"}, "0.4294967295.4294967295", "", kNo},
      // Each operator on the same pair.
      {{"sysver-test", "-eq", "1.2.3"}, "1.2.3", "", kYes},
      {{"sysver-test", "-ne", "1.2.3"}, "1.2.3", "", kNo},
      {{"sysver-test", "-lt", "1.2.3"}, "1.2.3", "", kNo},
      {{"sysver-test", "-le", "1.2.3"}, "1.2.3", "", kYes},
      {{"sysver-test", "-gt", "1.2.3"}, "1.2.3", "", kNo},
      {{"sysver-test", "-ge", "1.2.3"}, "1.2.3", "", kYes},
      // A block the double gives whole: slots 11 to 13 are 20, 45 and 1000000000.
      {{"sysver-test", "-eq", "20.45.1000000000"},
       "0,1,10,100,1000,10000,100000,1000000,10000000,100000000,20,45,1000000000,4294967295,2147483648,4000000000,7,"
       "909,1010,20002,3000300,12345678,987654321,0,99,15",
       "",
       kYes},
      // Arguments it cannot use: the usage, or why.
      {{"sysver-test"}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "-ge"}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "5.10"}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "-ge", "5.10", "v"}, "6.1", kTestUsage, kCannotTell},
      {{""}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "-gte", "5.10"}, "6.1", NotAnOperator("-gte"), kCannotTell},
      {{"sysver-test", "ge", "5.10"}, "6.1", NotAnOperator("ge"), kCannotTell},
      {{"sysver-test", ">=", "5.10"}, "6.1", NotAnOperator(">="), kCannotTell},
      {{"sysver-test", "", "5.10"}, "6.1", NotAnOperator(""), kCannotTell},
      {{"sysver-test", "-GE", "5.10"}, "6.1", NotAnOperator("-GE"), kCannotTell},
      {{"sysver-test", "5.10", "-ge"}, "6.1", NotAnOperator("5.10"), kCannotTell},
      {{"sysver-test", "-x", "bogus"}, "6.1", NotAnOperator("-x"), kCannotTell},
      {{"sysver-test", "-ge", "5."}, "6.1", NotAVersion("5."), kCannotTell},
      {{"sysver-test", "-ge", ".10"}, "6.1", NotAVersion(".10"), kCannotTell},
      {{"sysver-test", "-ge", "5.10."}, "6.1", NotAVersion("5.10."), kCannotTell},
      {{"sysver-test", "-ge", "5..10"}, "6.1", NotAVersion("5..10"), kCannotTell},
      {{"sysver-test", "-ge", "5.10.1.2"}, "6.1", NotAVersion("5.10.1.2"), kCannotTell},
      {{"sysver-test", "-ge", "5,10"}, "6.1", NotAVersion("5,10"), kCannotTell},
      {{"sysver-test", "-ge", "5.10-rc1"}, "6.1", NotAVersion("5.10-rc1"), kCannotTell},
      {{"sysver-test", "-ge", " 5.10"}, "6.1", NotAVersion(" 5.10"), kCannotTell},
      {{"sysver-test", "-ge", "5.10 "}, "6.1", NotAVersion("5.10 "), kCannotTell},
      {{"sysver-test", "-ge", "+5.10"}, "6.1", NotAVersion("+5.10"), kCannotTell},
      // Decimal alone: no prefix makes a number hexadecimal or octal.
      {{"sysver-test", "-ge", "0x5"}, "6.1", NotAVersion("0x5"), kCannotTell},
      {{"sysver-test", "-lt", "6.0x10"}, "6.1", NotAVersion("6.0x10"), kCannotTell},
      {{"sysver-test", "-eq", "6.01"}, "6.1", "", kYes},
      {{"sysver-test", "-ge", "-1.0"}, "6.1", NotAVersion("-1.0"), kCannotTell},
      {{"sysver-test", "-ge", ""}, "6.1", NotAVersion(""), kCannotTell},
      {{"sysver-test", "-ge", "4294967296.0"}, "6.1", NotAVersion("4294967296.0"), kCannotTell},
      {{"sysver-test", "-ge", "5.4294967296"}, "6.1", NotAVersion("5.4294967296"), kCannotTell},
      {{"sysver-test", "-ge", "1.0.42949672950"}, "6.1", NotAVersion("1.0.42949672950"), kCannotTell},
      // Options: --help and --version, each alone, on stdout with status 0,
      // without asking the host; anything else that looks like an option is
      // an operator or a version, and refused as one.
      {{"sysver-test", "--help"}, "6.1", "", iGATE_OPTION_PRINTED, kTestHelp},
      {{"sysver-test", "--version"}, "6.1", "", iGATE_OPTION_PRINTED, kTestVersion},
      {{"sysver-test", "--help"}, "rc=111", "", iGATE_OPTION_PRINTED, kTestHelp},
      {{"sysver-test", "--version"}, "nomem", "", iGATE_OPTION_PRINTED, kTestVersion},
      // --facts, alone: the release as the host words it, the version as
      // the gate reads it, every slot. Debian's ABI number (the 18 of
      // 6.1.0-18-amd64) is not the revision: -gt 6.1 is false there.
      {{"sysver-test", "--facts"},
       "6.1.0-18-amd64",
       "",
       iGATE_OPTION_PRINTED,
       FactsJson("6.1.0-18-amd64", DefaultBlock("6", "1", "0"))},
      {{"sysver-test", "--facts"},
       "6.12.43+deb13-amd64",
       "",
       iGATE_OPTION_PRINTED,
       FactsJson("6.12.43+deb13-amd64", DefaultBlock("6", "12", "43"))},
      {{"sysver-test", "--facts"},
       "10.0.22631.4602",
       "",
       iGATE_OPTION_PRINTED,
       FactsJson("10.0.22631.4602", DefaultBlock("10", "0", "22631"))},
      // A release's quote, backslash and bytes outside printable ASCII are
      // escaped, so that a JSON parser takes any release.
      {{"sysver-test", "--facts"},
       "6.1-\"a\\b\x01\xC3\xA9",
       "",
       iGATE_OPTION_PRINTED,
       FactsJson("6.1-\\\"a\\\\b\\u0001\\u00C3\\u00A9", DefaultBlock("6", "1", "0"))},
      // A block given whole has no release of its own: its version slots
      // stand for it. Numbers are unsigned 32-bit, the largest as it is.
      {{"sysver-test", "--facts"},
       "0,1,10,100,1000,10000,100000,1000000,10000000,100000000,20,45,4294967295,4294967295,2147483648,4000000000,7,"
       "909,1010,20002,3000300,12345678,987654321,0,99,15",
       "",
       iGATE_OPTION_PRINTED,
       FactsJson("20.45.4294967295",
                 {"0",          "1",          "10",        "100", "1000", "10000",      "100000",
                  "1000000",    "10000000",   "100000000", "20",  "45",   "4294967295", "4294967295",
                  "2147483648", "4000000000", "7",         "909", "1010", "20002",      "3000300",
                  "12345678",   "987654321",  "0",         "99",  "15"})},
      // A failed query and no memory: the gate's own line and status, and
      // nothing on stdout, so that a fact is never half written.
      {{"sysver-test", "--facts"}, "rc=111", CannotBeRead("0x6F=111"), kCannotTell},
      {{"sysver-test", "--facts"}, "nomem", "sysver-test: no memory available\n", kCannotTell},
      {{"sysver-test", "--facts", "-ge"}, "6.1", NotAnOperator("--facts"), kCannotTell},
      {{"sysver-test", "-ge", "--facts"}, "6.1", NotAVersion("--facts"), kCannotTell},
      {{"sysver-test", "--help", "5.10"}, "6.1", NotAnOperator("--help"), kCannotTell},
      {{"sysver-test", "-ge", "--help"}, "6.1", NotAVersion("--help"), kCannotTell},
      {{"sysver-test", "-ge", "--version"}, "6.1", NotAVersion("--version"), kCannotTell},
      {{"sysver-test", "--version", "-ge", "5"}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "--help", "--version"}, "6.1", NotAnOperator("--help"), kCannotTell},
      {{"sysver-test", "-h"}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "--hel"}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "--HELP"}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "-"}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "-", "5.10"}, "6.1", NotAnOperator("-"), kCannotTell},
      {{"sysver-test", "-ge", "-"}, "6.1", NotAVersion("-"), kCannotTell},
      {{"sysver-test", "--", "-ge", "5.10"}, "6.1", kTestUsage, kCannotTell},
      {{"sysver-test", "--", "5.10"}, "6.1", NotAnOperator("--"), kCannotTell},
      // Control characters would break the one line (all from 0x01 to 0x1F
      // and 0x7F below): each stands as "?".
      {{"sysver-test", "-g\te", "5.10"}, "6.1", NotAnOperator("-g?e"), kCannotTell},
      {{"sysver-test", "\x1B[31m-ge", "5.10"}, "6.1", NotAnOperator("?[31m-ge"), kCannotTell},
      // A byte above 127 is shown as it is.
      {{"sysver-test", "-ge", "5.\xC3\xA9"}, "6.1", NotAVersion("5.\xC3\xA9"), kCannotTell},
      {{"sysver-test", "-ge", "\x80\xA0\xFF"}, "6.1", NotAVersion("\x80\xA0\xFF"), kCannotTell},
      {{"sysver-test", "\xC3\xA9q", "5.10"}, "6.1", NotAnOperator("\xC3\xA9q"), kCannotTell},
      // A long argument is shown shortened, to its first 256 bytes, fewer so
      // as not to cut a UTF-8 character, then its length.
      {{"sysver-test", "-ge", std::string(256, '7')}, "6.1", NotAVersion(std::string(256, '7')), kCannotTell},
      {{"sysver-test", "-ge", std::string(257, '7')},
       "6.1",
       NotAVersion(Shortened(std::string(257, '7'), 256)),
       kCannotTell},
      {{"sysver-test", std::string(1000, '-'), "5.10"},
       "6.1",
       NotAnOperator(Shortened(std::string(1000, '-'), 256)),
       kCannotTell},
      {{"sysver-test", "-ge", std::string(255, 'x') + "\xC3\xA9"},
       "6.1",
       NotAVersion(Shortened(std::string(255, 'x') + "\xC3\xA9", 255)),
       kCannotTell},
      {{"sysver-test", "-ge", std::string(254, 'x') + "\xF0\x9F\x98\x80"},
       "6.1",
       NotAVersion(Shortened(std::string(254, 'x') + "\xF0\x9F\x98\x80", 254)),
       kCannotTell},
      {{"sysver-test", "-ge", std::string(300, '\x80')},
       "6.1",
       NotAVersion(Shortened(std::string(300, '\x80'), 253)),
       kCannotTell},
      {{"sysver-test", "-ge", std::string(300, '\n')},
       "6.1",
       NotAVersion(Shortened(std::string(300, '?'), 256)),
       kCannotTell},
      // A running version that cannot be had.
      {{"sysver-test", "-ge", "5.10"}, "rc=111", CannotBeRead("0x6F=111"), kCannotTell},
      {{"sysver-test", "-lt", "5.10"}, "rc=4294967295", CannotBeRead("0xFFFFFFFF=4294967295"), kCannotTell},
      {{"sysver-test", "-ge", "5.10"}, "nomem", "sysver-test: no memory available\n", kCannotTell},
      // Bad arguments are told before the host is asked.
      {{"sysver-test", "-ge", "5."}, "rc=111", NotAVersion("5."), kCannotTell},
      {{"sysver-test"}, "nomem", kTestUsage, kCannotTell},
  };
  for (char ch = '\x01'; ch <= '\x1F'; ++ch) {
    cases.push_back({{"sysver-test", "-ge", std::string("5.1") + ch + "0"}, "6.1", NotAVersion("5.1?0"), kCannotTell});
  }
  cases.push_back({{"sysver-test", "-ge",
                    "5.1\x7F"
                    "0"},
                   "6.1",
                   NotAVersion("5.1?0"),
                   kCannotTell});
  return cases;
}();
