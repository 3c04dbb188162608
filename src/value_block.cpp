#include "value_block.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sys_info.h"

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
