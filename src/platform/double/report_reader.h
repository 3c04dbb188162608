// Reading back a verbose report as sysver wrote it on stderr, so that the
// double can replay a recorded host.
#pragma once

#include <cstddef>

#include "slots.h"

// The outcome of a reading: the block, or the line at fault and why.
struct ReportReading {
  BOOL fRead;
  int iLine;  // 1 is the file's first line, the empty one the report begins with
  char szProblem[160];
};

// Fills aulBlock from the cchText bytes at pchText. Accepts exactly what
// sysver writes, so that reporting the block gives the same bytes again:
// a line break, then 26 lines of a 13-column value field, "=" and the slot's
// title, with LF or CR LF line breaks (the first decides), the last line
// unterminated or ended by one more line break, as an editor adds.
ReportReading ReadReport(const char* pchText, std::size_t cchText, ULONG aulBlock[iQSV_MAX]);
