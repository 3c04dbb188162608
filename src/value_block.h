// The block of system values: its acquisition from the host and its release.
#pragma once

#include "types.h"

// The filled block of iQSV_MAX values, owned by the caller; or a null pointer
// once the failure message is written and stdout flushed, with nothing left
// to release.
PULONG AcquireSysInfo();

void ReleaseSysInfo(PULONG aulSysInfo);
