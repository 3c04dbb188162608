#include "report.h"

#include <cstdio>
#include <cstring>

#include "slots.h"

namespace {

// The value in decimal, right-aligned in 13 columns filled with blanks on the
// left: a zero-padded 13-digit field with its leading zeros blanked, the last
// column always a digit. Returns the end of the field.
char* PutValueField(char* pchField, ULONG ulValue) {
  std::memset(pchField, ' ', cchVALUE_FIELD);
  char* pchDigit = pchField + cchVALUE_FIELD;
  do {
    *--pchDigit = static_cast<char>('0' + ulValue % 10);
    ulValue /= 10;
  } while (ulValue != 0);
  return pchField + cchVALUE_FIELD;
}

constexpr std::size_t cchREPORT_LINE = 80;

// A newline, the field, "=" and the title.
static_assert(1 + cchVALUE_FIELD + 1 + cchLONGEST_TITLE <= cchREPORT_LINE, "a report line outgrows its buffer");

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
