// The block of system values: its filling by the host, sysver's acquisition
// of it, and its release.
#pragma once

#include "slots.h"

// The block's size in bytes. The double's layer fails an allocation of
// exactly this size when it plays a host without memory for the block.
constexpr ULONG cbSYS_INFO = iQSV_MAX * sizeof(ULONG);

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
