// The functions through which sysver asks the host for its system values
// and for the running version as the host words it. Each host's folder
// beside this file implements them; the build links exactly one.
#pragma once

#include <cstddef>

#include "slots.h"

// Fills pBuf with the values of indexes ulFirst..ulLast, one ULONG each, in
// index order from the buffer's start. Returns 0 when all of them are filled,
// and a non-zero failure code otherwise, after which pBuf is not to be used.
// A host reads only the sources of the slots asked for: a caller that needs
// three slots pays for three.
APIRET DosQuerySysInfo(ULONG ulFirst, ULONG ulLast, PULONG pBuf, ULONG cbBuf);

// The running version as the host words it, NUL-terminated: the kernel's
// release on Linux (uname -r), MAJOR.MINOR.BUILD on Windows. Empty when the
// host gives none; what does not fit is left out. 65 bytes is the size of
// the release that Linux's uname gives.
constexpr std::size_t cbRELEASE_TEXT = 65;
void QueryReleaseText(char achText[cbRELEASE_TEXT]);

// Whether a request names a range of known indexes that fits its buffer.
inline BOOL SysInfoRequestFits(ULONG ulFirst, ULONG ulLast, ULONG cbBuf) {
  return QSV_MAX_PATH_LENGTH <= ulFirst && ulFirst <= ulLast && ulLast <= QSV_NUMPROCESSORS &&
         cbBuf / sizeof(ULONG) >= ulLast - ulFirst + 1;
}

// Whether a query of ulFirst..ulLast asks for slot ulSlot.
inline BOOL SlotAsked(ULONG ulFirst, ULONG ulLast, ULONG ulSlot) { return ulFirst <= ulSlot && ulSlot <= ulLast; }
