// The block of system values: its filling by the host, sysver's acquisition
// of it, and its release.
#pragma once

#include "types.h"

// The block as the host filled it, owned by the caller; or no block, and
// why: ulRetVal is the query's failure code, or 0 when there was no memory
// for the block, and nothing is left to release.
struct SysInfoQuery {
  PULONG aulSysInfo;
  APIRET ulRetVal;
};

// The whole block, taken from the heap, with slots ulFirst..ulLast filled
// by the host in their places; the others are not to be read.
SysInfoQuery QuerySysInfo(ULONG ulFirst, ULONG ulLast);

// sysver's: the filled block, owned by the caller; or a null pointer once
// the failure message is written and stdout flushed, with nothing left to
// release.
PULONG AcquireSysInfo();

void ReleaseSysInfo(PULONG aulSysInfo);
