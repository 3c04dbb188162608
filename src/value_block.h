// The block of 26 system values, its slot titles, and its lifetime.
#pragma once

#include "types.h"

constexpr int iQSV_MAX = 26;

// Slot numbers (1-based) of the running version.
constexpr int iSLOT_VERSION_MAJOR = 11;
constexpr int iSLOT_VERSION_MINOR = 12;

// The title of the slot at position i (slot i + 1).
extern const PSZ aszTitles[iQSV_MAX];

// The filled block, owned by the caller; or a null pointer once the failure
// message is written and stdout flushed, with nothing left to release.
PULONG AcquireSysInfo();

void ReleaseSysInfo(PULONG aulSysInfo);
