/*
 * Allocates the block, has the host fill a range of it, and turns either kind of failure into a
 * message on stdout and a null pointer.
 */
#include "value_block.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sys_info.h"
#include "slots.h"

SysInfoQuery QuerySysInfo(ULONG ulFirst, ULONG ulLast) {
  auto aulSysInfo = static_cast<PULONG>(std::malloc(cbSYS_INFO));
  if (aulSysInfo == nullptr) {
    return {nullptr, 0};
  }
  // Slots 11 to 13 start at element 10 and pass 12 bytes; ulFirst must be at least 1 and ulLast at
  // most iQSV_MAX.
  const APIRET ulRetVal = DosQuerySysInfo(ulFirst, ulLast, &aulSysInfo[SlotPosition(ulFirst)],
                                          (ulLast - ulFirst + 1) * static_cast<ULONG>(sizeof(ULONG)));
  if (ulRetVal != 0) {
    std::free(aulSysInfo);
    return {nullptr, ulRetVal};
  }
  return {aulSysInfo, 0};
}

PULONG AcquireSysInfo() {
  const SysInfoQuery query = QuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS);
  // A null block with code 0 can only mean that malloc failed.
  if (query.aulSysInfo == nullptr && query.ulRetVal == 0) {
    std::fprintf(stdout, "\nNo memory available.");
    std::fflush(stdout);
  } else if (query.aulSysInfo == nullptr) {
    std::fprintf(stdout, "\nSystem Information unavailable:  RC=0x%lX=%lu", static_cast<unsigned long>(query.ulRetVal),
                 static_cast<unsigned long>(query.ulRetVal));
    std::fflush(stdout);
  }
  return query.aulSysInfo;
}

void ReleaseSysInfo(PULONG aulSysInfo) { std::free(aulSysInfo); }
