// The verbose listing of the value block on stderr.
#pragma once

#include "types.h"

// Writes one line per slot, in slot order, to stderr; leaves the block as it is.
void ReportSysInfo(const ULONG* aulSysInfo);
