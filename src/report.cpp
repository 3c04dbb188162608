#include "report.h"

#include <cstdio>

#include "value_block.h"

void ReportSysInfo(const ULONG* aulSysInfo) {
  for (int i = 0; i < iQSV_MAX; ++i) {
    // Thirteen digits with leading zeros, the zeros then blanked: the value
    // right-aligned in 13 columns, the last column always a digit.
    char szTitle[14];
    std::snprintf(szTitle, sizeof szTitle, "%-13.13lu", static_cast<unsigned long>(aulSysInfo[i]));
    for (USHORT usTemp = 0; usTemp < 12 && szTitle[usTemp] == '0'; ++usTemp) {
      szTitle[usTemp] = ' ';
    }
    std::fprintf(stderr, "\n%s=%s", szTitle, aszTitles[i]);
  }
}
