#include "report.h"

#include <cstdio>
#include <cstring>

constexpr PSZ aszTitles[iQSV_MAX] = {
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

namespace {

constexpr std::size_t cchFIELD = 13;

// The value in decimal, right-aligned in 13 columns filled with blanks on the
// left: a zero-padded 13-digit field with its leading zeros blanked, the last
// column always a digit. Returns the end of the field.
char* PutValueField(char* pchField, ULONG ulValue) {
  std::memset(pchField, ' ', cchFIELD);
  char* pchDigit = pchField + cchFIELD;
  do {
    *--pchDigit = static_cast<char>('0' + ulValue % 10);
    ulValue /= 10;
  } while (ulValue != 0);
  return pchField + cchFIELD;
}

constexpr std::size_t cchREPORT_LINE = 80;

constexpr std::size_t LongestTitle() {
  std::size_t cchLongest = 0;
  for (PSZ pszTitle : aszTitles) {
    std::size_t cch = 0;
    while (pszTitle[cch] != '\0') {
      ++cch;
    }
    cchLongest = cch > cchLongest ? cch : cchLongest;
  }
  return cchLongest;
}

// A newline, the field, "=" and the title.
static_assert(1 + cchFIELD + 1 + LongestTitle() <= cchREPORT_LINE, "a report line outgrows its buffer");

// Static, not on the stack: the run must fit a stack as small as the one
// /bin/true gets by with.
char achReport[iQSV_MAX * cchREPORT_LINE];

}  // namespace

// The report is formatted by hand and written in one call: a formatted write
// per line to unbuffered stderr costs a system call each, and even formatting
// each line with snprintf costs the whole run about a fifth more instructions.
void ReportSysInfo(const ULONG* aulSysInfo) {
  char* pch = achReport;
  for (int i = 0; i < iQSV_MAX; ++i) {
    *pch++ = '\n';
    pch = PutValueField(pch, aulSysInfo[i]);
    *pch++ = '=';
    const std::size_t cchTitle = std::strlen(aszTitles[i]);
    std::memcpy(pch, aszTitles[i], cchTitle);
    pch += cchTitle;
  }
  std::fwrite(achReport, 1, static_cast<std::size_t>(pch - achReport), stderr);
}
