#include "value_block.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sys_info_service.h"

const PSZ aszTitles[iQSV_MAX] = {
    "Maximum Path Length (bytes)",
    "Maximum Text Sessions",
    "Maximum PM Sessions",
    "Maximum VDM Sessions",
    "Boot Drive (3=C:)",
    "Dynamic Priority (0=Absolute, 1=Dynamic)",
    "Maximum Wait Seconds",
    "Minimum Time Slice (milliseconds)",
    "Maximum Time Slice (milliseconds)",
    "Page Size (bytes)",
    "OS Version Major (20=2 or Warp (see Minor))",
    "OS Version Minor (30=Warp)",
    "OS Version Revision",
    "Milliseconds Since System Startup",
    "Current Time in Milliseconds ( low, since 1/1/70 0:0:0)",
    "Current Time in Milliseconds (high, since 1/1/70 0:0:0)",
    "Bytes of Physical Memory",
    "Bytes of Resident Memory",
    "Bytes of Available Memory (varies)",
    "Private Memory Allocation (bytes)",
    "Shared Memory Allocation (bytes)",
    "Time Interval (10ths of milliseconds)",
    "Maximum Filename Length in Path (bytes)",
    "Foreground Full-Screen Session ID",
    "Process ID of Current Foreground Session",
    "Number of Processors in Machine",
};

PULONG AcquireSysInfo() {
  constexpr ULONG cbSysInfo = iQSV_MAX * sizeof(ULONG);
  auto aulSysInfo = static_cast<PULONG>(std::malloc(cbSysInfo));
  if (aulSysInfo == nullptr) {
    std::fprintf(stdout, "\nNo memory available.");
    std::fflush(stdout);
    return nullptr;
  }
  const APIRET ulRetVal = DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, aulSysInfo, cbSysInfo);
  if (ulRetVal != 0) {
    std::fprintf(stdout, "\nSystem Information unavailable:  RC=0x%lX=%lu", static_cast<unsigned long>(ulRetVal),
                 static_cast<unsigned long>(ulRetVal));
    std::fflush(stdout);
    std::free(aulSysInfo);
    return nullptr;
  }
  return aulSysInfo;
}

void ReleaseSysInfo(PULONG aulSysInfo) { std::free(aulSysInfo); }
