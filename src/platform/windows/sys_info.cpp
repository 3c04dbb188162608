// The system values of a Windows host, from the Win32 API. A quantity that
// does not fit 32 bits saturates; a value whose source is unavailable is 0;
// only a version that cannot be read fails the query.

#include "platform/sys_info.h"

#include <cstring>

#include "platform/windows/figures.h"
#include "platform/windows/readings.h"

namespace {

constexpr APIRET ulERROR_INVALID_PARAMETER = 87;

}  // namespace

APIRET DosQuerySysInfo(ULONG ulFirst, ULONG ulLast, PULONG pBuf, ULONG cbBuf) {
  if (!SysInfoRequestFits(ulFirst, ulLast, cbBuf)) {
    return ulERROR_INVALID_PARAMETER;
  }
  WindowsReadings host = {};
  if (const APIRET ulError = ReadWindowsHost(&host); ulError != 0) {
    return ulError;
  }
  const std::uint64_t ullNowMs = MillisecondsSince1970(host.ullFileTime);
  const std::uint64_t cCommitLeftPages = CommitLeftPages(host.cCommitLimitPages, host.cCommitTotalPages);

  ULONG aulSlot[1 + iQSV_MAX] = {};                              // by slot number; [0] unused
  aulSlot[QSV_MAX_PATH_LENGTH] = host.fLongPaths ? 32767 : 260;  // MAX_PATH unless long paths are on
  aulSlot[QSV_MAX_TEXT_SESSIONS] = 0;                            // no counterpart: no cap on console sessions
  aulSlot[QSV_MAX_PM_SESSIONS] = 0;                              // no counterpart: no cap on graphical sessions
  aulSlot[QSV_MAX_VDM_SESSIONS] = 0;                             // no counterpart: no DOS sessions on 64-bit Windows
  aulSlot[QSV_BOOT_DRIVE] = host.ulBootDrive;                    // the Windows folder's drive, C: = 3
  aulSlot[QSV_DYN_PRI_VARIATION] = host.fPriorityBoost;
  aulSlot[QSV_MAX_WAIT] = 0;                 // no counterpart: no starvation wait is reported
  aulSlot[QSV_MIN_SLICE] = 0;                // no counterpart: no API reports the quantum
  aulSlot[QSV_MAX_SLICE] = 0;                // no counterpart: no API reports the quantum
  aulSlot[QSV_PAGE_SIZE] = host.ulPageSize;  // not the 64 KiB allocation granularity
  aulSlot[QSV_VERSION_MAJOR] = host.aulVersion[0];
  aulSlot[QSV_VERSION_MINOR] = host.aulVersion[1];
  aulSlot[QSV_VERSION_REVISION] = host.aulVersion[2];  // the build number
  aulSlot[QSV_MS_COUNT] = host.ulTickCount;            // wraps every 49.7 days
  aulSlot[QSV_TIME_LOW] = static_cast<ULONG>(ullNowMs);
  aulSlot[QSV_TIME_HIGH] = static_cast<ULONG>(ullNowMs >> 32);
  aulSlot[QSV_TOTPHYSMEM] = SaturateToSlot(host.ullTotalPhysical);
  aulSlot[QSV_TOTRESMEM] = SlotOfPages(host.cNonpagedPages, host.cbPerfPage);        // never paged out
  aulSlot[QSV_TOTAVAILMEM] = SlotOfPages(cCommitLeftPages, host.cbPerfPage);         // the commit still free
  aulSlot[QSV_MAXPRMEM] = SlotOfLower(host.ullAvailPageFile, host.ullAvailVirtual);  // what we can still commit
  aulSlot[QSV_MAXSHMEM] = SlotOfPages(cCommitLeftPages, host.cbPerfPage);            // sections draw on it too
  aulSlot[QSV_TIMER_INTERVAL] = TenthsOfMs(host.ulTimeIncrement);
  aulSlot[QSV_MAX_COMP_LENGTH] = host.ulMaxComponent;
  aulSlot[QSV_FOREGROUND_FS_SESSION] = host.ulConsoleSession;
  aulSlot[QSV_FOREGROUND_PROCESS] = host.ulForegroundPid;
  aulSlot[QSV_NUMPROCESSORS] = host.ulProcessors;

  std::memcpy(pBuf, &aulSlot[ulFirst], (ulLast - ulFirst + 1) * sizeof(ULONG));
  return 0;
}
