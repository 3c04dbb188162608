#include "report.h"

#include <cstdio>
#include <cstring>

#include "value_block.h"

namespace {

constexpr int iFIELD_WIDTH = 13;

// The value in decimal, right-aligned in 13 columns filled with blanks on the
// left: a zero-padded 13-digit field with its leading zeros blanked, the last
// column always a digit. Returns the end of the field.
char* PutValueField(char* pchField, ULONG ulValue) {
  std::memset(pchField, ' ', iFIELD_WIDTH);
  char* pchDigit = pchField + iFIELD_WIDTH;
  do {
    *--pchDigit = static_cast<char>('0' + ulValue % 10);
    ulValue /= 10;
  } while (ulValue != 0);
  return pchField + iFIELD_WIDTH;
}

}  // namespace

void ReportSysInfo(const ULONG* aulSysInfo) {
  // The whole report goes out in one write: unbuffered stderr would otherwise
  // cost a system call per line. Titles are short; 80 bytes a line is ample.
  char achReport[iQSV_MAX * 80];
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
