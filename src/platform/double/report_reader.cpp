/*
 * Turns a recorded report back into its block of values, refusing text that the report would not
 * have written. ReadReport learns the line ending from the opening break, cuts the text into lines
 * and hands each to ReadValueLine with the slot expected there. The first problem ends the reading
 * and carries its line number, counted from 1. Values gather in a local block, so a refused text
 * leaves the caller's block untouched.
 */
#include "platform/double/report_reader.h"

#include <cstdio>
#include <cstring>

#include "decimal.h"
#include "slots.h"

namespace {

// The text of one line, without its line break.
struct Line {
  const char* pch;
  std::size_t cch;
};

ReportReading Problem(int iLine, PSZ pszProblem) {
  ReportReading reading = {FALSE, iLine, {}};
  std::snprintf(reading.szProblem, sizeof reading.szProblem, "%s", pszProblem);
  return reading;
}

// A problem with a slot: pszFormat takes the slot's number, then a title.
ReportReading SlotProblem(int iLine, PSZ pszFormat, int iSlot, PSZ pszTitle = "") {
  ReportReading reading = {FALSE, iLine, {}};
  // A format that names only the slot leaves the title unused, which printf formatting permits.
  std::snprintf(reading.szProblem, sizeof reading.szProblem, pszFormat, iSlot, pszTitle);
  return reading;
}

BOOL IsTitle(Line text, PSZ pszTitle) {
  return text.cch == std::strlen(pszTitle) && std::memcmp(text.pch, pszTitle, text.cch) == 0;
}

// The slot (1 to 26) whose title the text is, or 0.
int SlotOfTitle(Line text) {
  for (int i = 0; i < iQSV_MAX; ++i) {
    if (IsTitle(text, aszTitles[i])) {
      return i + 1;
    }
  }
  return 0;
}

// One report line: the value field as the report writes it, "=", and the
// title of slot iSlot.
ReportReading ReadValueLine(Line line, int iLine, int iSlot, ULONG* pulValue) {
  std::size_t ich = 0;
  while (ich < line.cch && line.pch[ich] == ' ') {
    ++ich;
  }
  const std::size_t ichDigits = ich;
  const char* pchDigits = line.pch + ichDigits;
  ULONG ulValue = 0;
  // The line has no NUL of its own, so its end is passed as the bound; otherwise digits could be
  // read past it.
  switch (ReadDecimal(&pchDigits, line.pch + line.cch, &ulValue)) {
    case DECIMAL_TOO_LARGE:
      return SlotProblem(iLine, "the value of slot %d is out of range: above 4294967295", iSlot);
    case DECIMAL_NONE:
      return SlotProblem(iLine, "no value for slot %d", iSlot);
    case DECIMAL_READ:
      break;
  }
  ich = static_cast<std::size_t>(pchDigits - line.pch);
  if (ich < line.cch && line.pch[ich] != '=') {
    return SlotProblem(iLine, "text after the value of slot %d", iSlot);
  }
  // The digits must end exactly where the field does: 20 needs eleven blanks before it. A lone 0
  // passes, but 007 is refused because it has more than one digit and starts with 0.
  if (ich != cchVALUE_FIELD || (ich - ichDigits > 1 && line.pch[ichDigits] == '0')) {
    return SlotProblem(iLine, "the value of slot %d is not right-aligned in 13 columns without leading zeros", iSlot);
  }
  // Past this test the byte at ich is known to be "=", so the title's length below cannot wrap
  // under zero.
  if (ich == line.cch) {
    return SlotProblem(iLine, "no \"=\" and title after the value of slot %d", iSlot);
  }
  const Line title = {line.pch + ich + 1, line.cch - ich - 1};
  PSZ pszTitle = aszTitles[SlotPosition(static_cast<ULONG>(iSlot))];
  if (!IsTitle(title, pszTitle)) {
    // The title is known to be wrong here; the tests run from the closest match to none, so that
    // the message names the likeliest slip: extra text, then another slot's title, then an unknown
    // one.
    const std::size_t cchTitle = std::strlen(pszTitle);
    if (title.cch > cchTitle && std::memcmp(title.pch, pszTitle, cchTitle) == 0) {
      return SlotProblem(iLine, "text after the title of slot %d", iSlot);
    }
    const int iFound = SlotOfTitle(title);
    if (iFound != 0) {
      return SlotProblem(iLine, "the title of slot %d, out of order: \"%s\" belongs here", iFound, pszTitle);
    }
    return SlotProblem(iLine, "not the title of slot %d, \"%s\"", iSlot, pszTitle);
  }
  *pulValue = ulValue;
  return {TRUE, iLine, {}};
}

}  // namespace

ReportReading ReadReport(const char* pchText, std::size_t cchText, ULONG aulBlock[iQSV_MAX]) {
  if (cchText == 0) {
    return Problem(1, "empty: no report (sysver 1 0 v 2>FILE records one)");
  }
  // The report's first line break is its first byte; it sets the file's line
  // ending.
  std::size_t cchBreak = 0;
  if (pchText[0] == '\n') {
    cchBreak = 1;
  } else if (cchText > 1 && pchText[0] == '\r' && pchText[1] == '\n') {
    cchBreak = 2;
  } else {
    return Problem(1, "text before the report, whose first byte is a line break");
  }
  std::size_t ich = cchBreak;
  ULONG aulRead[iQSV_MAX] = {};
  for (int i = 0; i < iQSV_MAX; ++i) {
    const int iLine = i + 2;
    if (ich == cchText) {
      return SlotProblem(iLine, "the report ends before slot %d, \"%s\"", i + 1, aszTitles[i]);
    }
    const char* pchStart = pchText + ich;
    const void* pvNewline = std::memchr(pchStart, '\n', cchText - ich);
    const char* pchEnd = pvNewline != nullptr ? static_cast<const char*>(pvNewline) : pchText + cchText;
    Line line = {pchStart, static_cast<std::size_t>(pchEnd - pchStart)};
    if (pvNewline != nullptr) {
      // Each break must match the first one. A last line without a break skips this test, and a CR
      // at its end then counts as part of the title and is refused there.
      const BOOL fCr = line.cch > 0 && line.pch[line.cch - 1] == '\r';
      if (fCr != (cchBreak == 2)) {
        return Problem(iLine,
                       fCr ? "a CR LF line break where line 1 has LF" : "an LF line break where line 1 has CR LF");
      }
      // Takes off the CR of a CR LF pair, and nothing when the break is a lone LF.
      line.cch -= cchBreak - 1;
    }
    const ReportReading reading = ReadValueLine(line, iLine, i + 1, &aulRead[i]);
    if (!reading.fRead) {
      return reading;
    }
    // Without a line break this lands on the end of the text, so the next turn, if slots remain,
    // reports that the report ends early.
    ich = static_cast<std::size_t>(pchEnd - pchText) + (pvNewline != nullptr ? 1 : 0);
    // An editor's line break after the last line is no part of the report.
    if (i + 1 == iQSV_MAX && ich < cchText) {
      return Problem(iQSV_MAX + 2, "text after the report");
    }
  }
  // Reached only when every slot has been read.
  std::memcpy(aulBlock, aulRead, sizeof aulRead);
  return {TRUE, 0, {}};
}
