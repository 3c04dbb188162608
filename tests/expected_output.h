// The texts the utility writes, spelled out once for all tests.
#pragma once

#include <array>
#include <string>

#include "slots.h"

// Builds the exact texts that tests compare with the utility's output: usage, notices and the
// 26-line report. Each text starts with a newline and ends without one, so texts can be joined
// without blank lines between them. The report pairs kTitles with an array of value fields by
// index, so both must keep the same slot order. A variant report starts from the default fields
// and replaces just the version slots.
inline std::string UsageText(const std::string& name) {
  return "\n" + name + " usage:  " + name + " MAJOR MINOR VERBOSE" +
         "\n\tMAJOR=OS/2 Major Version (e.g., 20=Version 2 or Warp)"
         "\n\tMINOR=OS/2 Minor Version (e.g., 30 for Warp)"
         "\n\tVERBOSE=any value (prints information to stderr)";
}

// The 20 30 here is fixed text and is independent of kDefaultFields, whose version slots hold 20
// and 40.
inline const std::string kDefaultNotice = "\nUsing values for OS/2 Warp (20 30)";
inline const std::string kNoMemory = "\nNo memory available.";

// The report's titles, slot 1 first.
inline const char* const kTitles[iQSV_MAX] = {
    "Maximum Path Length (bytes)",
    "Maximum Text Sessions",
    "Maximum PM Sessions",
    "Maximum VDM Sessions",
    "Boot Drive (3=C:)",
    "Dynamic Priority (0=Absolute, 1=Dynamic)",
    "Maximum Wait Seconds",
    "Minimum Time Slice (milliseconds)",
    "Maximum Time Slice (milliseconds)",
    "Page Size (bytes)",
    "OS Version Major (20=2 or Warp (see Minor))",
    "OS Version Minor (30=Warp)",
    "OS Version Revision",
    "Milliseconds Since System Startup",
    "Current Time in Milliseconds ( low, since 1/1/70 0:0:0)",
    "Current Time in Milliseconds (high, since 1/1/70 0:0:0)",
    "Bytes of Physical Memory",
    "Bytes of Resident Memory",
    "Bytes of Available Memory (varies)",
    "Private Memory Allocation (bytes)",
    "Shared Memory Allocation (bytes)",
    "Time Interval (10ths of milliseconds)",
    "Maximum Filename Length in Path (bytes)",
    "Foreground Full-Screen Session ID",
    "Process ID of Current Foreground Session",
    "Number of Processors in Machine",
};

// The report of 26 value fields, each already 13 columns wide.
inline std::string ReportText(const std::array<std::string, iQSV_MAX>& fields) {
  std::string report;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Nothing is padded here, so a field of another width shows up unaligned; i = 4 with the
    // default fields gives a newline, twelve spaces and "3=Boot Drive (3=C:)".
    report += "\n" + fields[i] + "=" + kTitles[i];
  }
  return report;
}

// The double's layer's default block, each field as the report lists it.
inline const std::array<std::string, iQSV_MAX> kDefaultFields = {
    "          260", "          240", "           16", "          240", "            3", "            1",
    "            3", "           32", "          248", "         4096", "           20", "           40",
    "            0", "      3600000", "   2147483648", "          394", "     16777216", "      1048576",
    "      8388608", "   4294967295", "       524288", "          320", "          255", "            1",
    "           77", "            2",
};

// Built during static initialisation, so it must stay below kDefaultFields, which has to be
// constructed first.
inline const std::string kDefaultReport = ReportText(kDefaultFields);

// The default block's report with another running version in slots 11 to 13.
inline std::string DefaultReportWithVersion(const std::string& major, const std::string& minor,
                                            const std::string& revision) {
  // A copy, so the shared defaults stay unchanged for other tests.
  std::array<std::string, iQSV_MAX> fields = kDefaultFields;
  // Slots count from 1 and indexes from 0, so slot 11 is index 10. Callers pad each argument to 13
  // columns themselves: major 6 is twelve spaces, then "6".
  fields[10] = major;
  fields[11] = minor;
  fields[12] = revision;
  return ReportText(fields);
}
