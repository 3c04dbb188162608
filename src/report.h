// The verbose listing of the value block on stderr.
#pragma once

#include "platform/sys_info.h"

// The title of the slot at position i (slot i + 1).
extern const PSZ aszTitles[iQSV_MAX];

// Writes one line per slot, in slot order, to stderr; leaves the block as it is.
void ReportSysInfo(const ULONG* aulSysInfo);
