// The system values of a Windows host, from the Win32 API. A quantity that
// does not fit 32 bits saturates; a value whose source is unavailable is 0;
// only a version that cannot be read fails the query. Each source is read
// only when one of its slots is asked for.

#include "platform/sys_info.h"

#include <cstdio>

#include "platform/windows/figures.h"
#include "platform/windows/readings.h"
#include "slots.h"

namespace {

constexpr APIRET ulERROR_INVALID_PARAMETER = 87;

// The readings that feed more than one slot, each made when one of its
// slots is asked for, and then once.
struct SharedReadings {
  ULONG aulVersion[3];
  ULONG ulBootDrive;
  std::uint64_t ullNowMs;
  MemoryStatus memory;
  PerformanceFigures performance;
};

SharedReadings ReadShared(const ULONG aulVersion[3], ULONG ulFirst, ULONG ulLast) {
  const auto Asked = [=](ULONG ulSlot) { return SlotAsked(ulFirst, ulLast, ulSlot); };
  SharedReadings shared = {{aulVersion[0], aulVersion[1], aulVersion[2]}, 0, 0, {0, 0, 0}, {0, 0, 0, 0}};
  shared.ulBootDrive = Asked(QSV_BOOT_DRIVE) || Asked(QSV_MAX_COMP_LENGTH) ? ReadBootDrive() : 0;
  shared.ullNowMs = Asked(QSV_TIME_LOW) || Asked(QSV_TIME_HIGH) ? MillisecondsSince1970(ReadFileTime()) : 0;
  shared.memory = Asked(QSV_TOTPHYSMEM) || Asked(QSV_MAXPRMEM) ? ReadMemoryStatus() : MemoryStatus{0, 0, 0};
  shared.performance = Asked(QSV_TOTRESMEM) || Asked(QSV_TOTAVAILMEM) || Asked(QSV_MAXSHMEM)
                           ? ReadPerformance()
                           : PerformanceFigures{0, 0, 0, 0};
  return shared;
}

// The commit still free, in bytes as a slot holds them.
ULONG CommitLeft(const PerformanceFigures& performance) {
  return SlotOfPages(CommitLeftPages(performance.cCommitLimitPages, performance.cCommitTotalPages), performance.cbPage);
}

// One slot's value, from its own source or the shared readings.
ULONG SlotValue(ULONG ulSlot, const SharedReadings& shared) {
  switch (ulSlot) {
    case QSV_MAX_PATH_LENGTH:
      return ReadLongPathsEnabled() ? 32767 : 260;  // MAX_PATH unless long paths are on
    case QSV_MAX_TEXT_SESSIONS:                     // no counterpart: no cap on console sessions
    case QSV_MAX_PM_SESSIONS:                       // no counterpart: no cap on graphical sessions
    case QSV_MAX_VDM_SESSIONS:                      // no counterpart: no DOS sessions on 64-bit Windows
      return 0;
    case QSV_BOOT_DRIVE:
      return shared.ulBootDrive;  // the Windows folder's drive, C: = 3
    case QSV_DYN_PRI_VARIATION:
      return ReadPriorityBoost();
    case QSV_MAX_WAIT:   // no counterpart: no starvation wait is reported
    case QSV_MIN_SLICE:  // no counterpart: no API reports the quantum
    case QSV_MAX_SLICE:  // no counterpart: no API reports the quantum
      return 0;
    case QSV_PAGE_SIZE:
      return ReadPageSize();  // not the 64 KiB allocation granularity
    case QSV_VERSION_MAJOR:
      return shared.aulVersion[0];
    case QSV_VERSION_MINOR:
      return shared.aulVersion[1];
    case QSV_VERSION_REVISION:
      return shared.aulVersion[2];  // the build number
    case QSV_MS_COUNT:
      return ReadTickCount();  // wraps every 49.7 days
    case QSV_TIME_LOW:
      return static_cast<ULONG>(shared.ullNowMs);
    case QSV_TIME_HIGH:
      return static_cast<ULONG>(shared.ullNowMs >> 32);
    case QSV_TOTPHYSMEM:
      return SaturateToSlot(shared.memory.ullTotalPhysical);
    case QSV_TOTRESMEM:
      return SlotOfPages(shared.performance.cNonpagedPages, shared.performance.cbPage);  // never paged out
    case QSV_TOTAVAILMEM:
      return CommitLeft(shared.performance);  // the commit still free
    case QSV_MAXPRMEM:
      return SlotOfLower(shared.memory.ullAvailPageFile, shared.memory.ullAvailVirtual);  // what we can still commit
    case QSV_MAXSHMEM:
      return CommitLeft(shared.performance);  // sections draw on it too
    case QSV_TIMER_INTERVAL:
      return TenthsOfMs(ReadTimeIncrement());
    case QSV_MAX_COMP_LENGTH:
      return ReadMaxComponentLength(shared.ulBootDrive);
    case QSV_FOREGROUND_FS_SESSION:
      return ReadConsoleSession();
    case QSV_FOREGROUND_PROCESS:
      return ReadForegroundProcess();  // the only reading that loads user32
    case QSV_NUMPROCESSORS:
      return ReadProcessorCount();
    default:
      return 0;
  }
}

}  // namespace

void QueryReleaseText(char achText[cbRELEASE_TEXT]) {
  ULONG aulVersion[3] = {0, 0, 0};
  achText[0] = '\0';
  if (ReadVersion(aulVersion) == 0) {
    std::snprintf(achText, cbRELEASE_TEXT, "%lu.%lu.%lu", static_cast<unsigned long>(aulVersion[0]),
                  static_cast<unsigned long>(aulVersion[1]), static_cast<unsigned long>(aulVersion[2]));
  }
}

// RtlGetVersion is asked whatever the range: without the version, every
// query fails, as it always has.
APIRET DosQuerySysInfo(ULONG ulFirst, ULONG ulLast, PULONG pBuf, ULONG cbBuf) {
  if (!SysInfoRequestFits(ulFirst, ulLast, cbBuf)) {
    return ulERROR_INVALID_PARAMETER;
  }
  ULONG aulVersion[3] = {0, 0, 0};
  if (const APIRET ulError = ReadVersion(aulVersion); ulError != 0) {
    return ulError;
  }
  const SharedReadings shared = ReadShared(aulVersion, ulFirst, ulLast);
  for (ULONG ulSlot = ulFirst; ulSlot <= ulLast; ++ulSlot) {
    pBuf[ulSlot - ulFirst] = SlotValue(ulSlot, shared);
  }
  return 0;
}
