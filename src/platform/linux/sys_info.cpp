// The system values of a Linux host. Every value comes from a system call or
// libc where one gives it whole, else from one small file under /proc; nothing
// forks, loads a library or needs privileges. A value whose source is
// unavailable is 0; only a missing kernel version fails the query.

#include "platform/sys_info.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/linux/readers.h"
#include "slots.h"

static_assert(sizeof(time_t) == 8, "the clocks need a 64-bit time_t past 2038");
static_assert(sizeof(off_t) == 8, "64-bit file offsets go with a 64-bit time_t");

namespace {

// The whole text of a small file, NUL-terminated; empty when unreadable.
void ReadSmallFile(PSZ pszPath, char* pchBuf, std::size_t cbBuf) {
  std::size_t cchRead = 0;
  const int fd = open(pszPath, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    while (cchRead + 1 < cbBuf) {
      const ssize_t cch = read(fd, pchBuf + cchRead, cbBuf - 1 - cchRead);
      if (cch < 0 && errno == EINTR) {
        continue;
      }
      if (cch <= 0) {
        break;
      }
      cchRead += static_cast<std::size_t>(cch);
    }
    close(fd);
  }
  pchBuf[cchRead] = '\0';
}

// The number a one-number /proc file holds; FALSE without one.
BOOL ReadNumberFile(PSZ pszPath, std::uint64_t* pullValue) {
  char szText[32];
  ReadSmallFile(pszPath, szText, sizeof szText);
  return ReadLeadingDecimal(szText, pullValue);
}

// The number a one-number /proc file holds as a slot holds it, or
// ulFallback without one.
ULONG NumberFileOr(PSZ pszPath, ULONG ulFallback) {
  std::uint64_t ullValue = 0;
  return ReadNumberFile(pszPath, &ullValue) ? SaturateToSlot(ullValue) : ulFallback;
}

ULONG PositiveOrZero(long lValue) { return lValue > 0 ? SaturateToSlot(static_cast<std::uint64_t>(lValue)) : 0; }

// A clock's reading in milliseconds; 0 when the clock cannot be read.
std::uint64_t ClockMilliseconds(clockid_t clock) {
  timespec ts = {};
  return clock_gettime(clock, &ts) == 0 ? MillisecondsOf(ts) : 0;
}

// The kernel tick, by the resolution of the coarse clock, which advances
// once per tick; 0 units when it cannot be read.
std::uint64_t TickUnits(std::uint64_t cNsPerUnit) {
  timespec ts = {};
  return clock_getres(CLOCK_MONOTONIC_COARSE, &ts) == 0 ? RoundedUnits(ts, cNsPerUnit) : 0;
}

BOOL IsTimeSharingPolicy() {
  // A policy set with the reset-on-fork flag reports the flag with it.
  const int iPolicy = sched_getscheduler(0);
  if (iPolicy < 0) {
    return FALSE;
  }
  const int iBase = iPolicy & ~SCHED_RESET_ON_FORK;
  return iBase == SCHED_OTHER || iBase == SCHED_BATCH || iBase == SCHED_IDLE;
}

// The time-sharing slice the kernel reports, in ms; else one tick.
ULONG MinimumSliceMs(BOOL fTimeSharing) {
  timespec ts = {};
  if (fTimeSharing && sched_rr_get_interval(0, &ts) == 0 && (ts.tv_sec != 0 || ts.tv_nsec != 0)) {
    return SaturateToSlot(RoundedUnits(ts, 1000000));
  }
  return SaturateToSlot(TickUnits(1000000));
}

ULONG PhysicalMemory() {
  struct sysinfo info = {};
  return sysinfo(&info) == 0 ? SaturateToSlot(SaturatingMultiply(info.totalram, info.mem_unit)) : 0;
}

MemInfoFigures ReadMemInfo() {
  // Static, not on the stack: the run must fit a stack as small as the one
  // /bin/true gets by with.
  static char szMemInfo[8192];
  ReadSmallFile("/proc/meminfo", szMemInfo, sizeof szMemInfo);
  return ParseMemInfo(szMemInfo);
}

// The lower of the address-space and data-segment soft limits, either one
// where only one answers.
ULONG PrivateMemoryLimit() {
  rlimit limitAs = {};
  rlimit limitData = {};
  const BOOL fAs = getrlimit(RLIMIT_AS, &limitAs) == 0;
  const BOOL fData = getrlimit(RLIMIT_DATA, &limitData) == 0;
  if (!fAs && !fData) {
    return 0;
  }
  const rlim_t rlimAs = fAs ? limitAs.rlim_cur : RLIM_INFINITY;
  const rlim_t rlimData = fData ? limitData.rlim_cur : RLIM_INFINITY;
  return SaturateToSlot(rlimAs < rlimData ? rlimAs : rlimData);
}

// The lower of the largest segment and the system-wide total in bytes, read
// from the files, not from shmctl(IPC_INFO), which tells a 32-bit process
// on a 64-bit kernel no more than 2^31 - 1.
ULONG SharedMemoryLimit(std::uint64_t ullPageSize) {
  std::uint64_t ullMax = 0;
  std::uint64_t ullAllPages = 0;
  if (!ReadNumberFile("/proc/sys/kernel/shmmax", &ullMax) || !ReadNumberFile("/proc/sys/kernel/shmall", &ullAllPages)) {
    return 0;
  }
  return SharedMemoryLimitOf(ullMax, ullAllPages, ullPageSize);
}

struct Terminal {
  ULONG ulSession;
  ULONG ulForegroundGroup;
};

// A terminal counts only when it is this process's controlling terminal:
// a pseudo-terminal's master answers for its slave's session too.
BOOL AskTerminal(int fd, pid_t pidOwnSession, Terminal* pTerminal) {
  const pid_t pidSession = tcgetsid(fd);
  if (pidSession < 0 || pidSession != pidOwnSession) {
    return FALSE;
  }
  const pid_t pidGroup = tcgetpgrp(fd);
  pTerminal->ulSession = static_cast<ULONG>(pidSession);
  pTerminal->ulForegroundGroup = pidGroup > 0 ? static_cast<ULONG>(pidGroup) : 0;
  return TRUE;
}

// Asked through the standard descriptors first, so that /dev/tty is opened
// only when all three are redirected. Read-only, so a descriptor it borrows
// while stdout or stderr is closed can never receive output.
Terminal ControllingTerminal() {
  Terminal terminal = {0, 0};
  const pid_t pidOwnSession = getsid(0);
  for (int fd = 0; fd <= 2; ++fd) {
    if (AskTerminal(fd, pidOwnSession, &terminal)) {
      return terminal;
    }
  }
  const int fdTty = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fdTty >= 0) {
    AskTerminal(fdTty, pidOwnSession, &terminal);
    close(fdTty);
  }
  return terminal;
}

// The readings that feed more than one slot, each made when one of its
// slots is asked for, and then once.
struct SharedReadings {
  ULONG aulVersion[3];
  long lPageSize;
  BOOL fTimeSharing;
  std::uint64_t ullNowMs;
  MemInfoFigures memInfo;
  Terminal terminal;
};

SharedReadings ReadShared(const utsname& names, ULONG ulFirst, ULONG ulLast) {
  const auto Asked = [=](ULONG ulSlot) { return SlotAsked(ulFirst, ulLast, ulSlot); };
  SharedReadings shared = {};
  ParseKernelRelease(names.release, shared.aulVersion);
  shared.lPageSize = Asked(QSV_PAGE_SIZE) || Asked(QSV_MAXSHMEM) ? sysconf(_SC_PAGESIZE) : 0;
  shared.fTimeSharing = Asked(QSV_DYN_PRI_VARIATION) || Asked(QSV_MIN_SLICE) ? IsTimeSharingPolicy() : FALSE;
  shared.ullNowMs = Asked(QSV_TIME_LOW) || Asked(QSV_TIME_HIGH) ? ClockMilliseconds(CLOCK_REALTIME) : 0;
  shared.memInfo = Asked(QSV_TOTRESMEM) || Asked(QSV_TOTAVAILMEM) ? ReadMemInfo() : MemInfoFigures{0, 0};
  shared.terminal =
      Asked(QSV_FOREGROUND_FS_SESSION) || Asked(QSV_FOREGROUND_PROCESS) ? ControllingTerminal() : Terminal{0, 0};
  return shared;
}

// One slot's value, from its own source or the shared readings.
ULONG SlotValue(ULONG ulSlot, const SharedReadings& shared) {
  switch (ulSlot) {
    case QSV_MAX_PATH_LENGTH:
      return PositiveOrZero(pathconf("/", _PC_PATH_MAX));
    case QSV_MAX_TEXT_SESSIONS:
      return NumberFileOr("/proc/sys/kernel/pty/max", 0);
    case QSV_MAX_PM_SESSIONS:   // no counterpart: no cap on graphical sessions
    case QSV_MAX_VDM_SESSIONS:  // no counterpart: no DOS sessions
    case QSV_BOOT_DRIVE:        // no counterpart: no drive letters
      return 0;
    case QSV_DYN_PRI_VARIATION:
      return shared.fTimeSharing ? 1 : 0;
    case QSV_MAX_WAIT:
      return 0;  // no counterpart: no boost after a long wait
    case QSV_MIN_SLICE:
      return MinimumSliceMs(shared.fTimeSharing);
    case QSV_MAX_SLICE:
      // 100 ms is the kernel's own default when the file cannot be read.
      return NumberFileOr("/proc/sys/kernel/sched_rr_timeslice_ms", 100);
    case QSV_PAGE_SIZE:
      return PositiveOrZero(shared.lPageSize);
    case QSV_VERSION_MAJOR:
      return shared.aulVersion[0];
    case QSV_VERSION_MINOR:
      return shared.aulVersion[1];
    case QSV_VERSION_REVISION:
      return shared.aulVersion[2];
    case QSV_MS_COUNT:
      return static_cast<ULONG>(ClockMilliseconds(CLOCK_BOOTTIME));  // wraps every 49.7 days
    case QSV_TIME_LOW:
      return static_cast<ULONG>(shared.ullNowMs);
    case QSV_TIME_HIGH:
      return static_cast<ULONG>(shared.ullNowMs >> 32);
    case QSV_TOTPHYSMEM:
      return PhysicalMemory();
    case QSV_TOTRESMEM:
      return shared.memInfo.ulResident;
    case QSV_TOTAVAILMEM:
      return shared.memInfo.ulAvailable;
    case QSV_MAXPRMEM:
      return PrivateMemoryLimit();
    case QSV_MAXSHMEM:
      return SharedMemoryLimit(shared.lPageSize > 0 ? static_cast<std::uint64_t>(shared.lPageSize) : 0);
    case QSV_TIMER_INTERVAL:
      return SaturateToSlot(TickUnits(100000));  // tenths of ms
    case QSV_MAX_COMP_LENGTH:
      return PositiveOrZero(pathconf("/", _PC_NAME_MAX));
    case QSV_FOREGROUND_FS_SESSION:
      return shared.terminal.ulSession;
    case QSV_FOREGROUND_PROCESS:
      return shared.terminal.ulForegroundGroup;
    case QSV_NUMPROCESSORS:
      return PositiveOrZero(sysconf(_SC_NPROCESSORS_ONLN));
    default:
      return 0;
  }
}

}  // namespace

void QueryReleaseText(char achText[cbRELEASE_TEXT]) {
  utsname names = {};
  achText[0] = '\0';
  if (uname(&names) == 0) {
    std::snprintf(achText, cbRELEASE_TEXT, "%s", names.release);
  }
}

// uname is asked whatever the range: without the kernel's version, every
// query fails, as it always has.
APIRET DosQuerySysInfo(ULONG ulFirst, ULONG ulLast, PULONG pBuf, ULONG cbBuf) {
  if (!SysInfoRequestFits(ulFirst, ulLast, cbBuf)) {
    return EINVAL;
  }
  utsname names = {};
  if (uname(&names) != 0) {
    return errno != 0 ? static_cast<APIRET>(errno) : EIO;
  }
  const SharedReadings shared = ReadShared(names, ulFirst, ulLast);
  for (ULONG ulSlot = ulFirst; ulSlot <= ulLast; ++ulSlot) {
    pBuf[ulSlot - ulFirst] = SlotValue(ulSlot, shared);
  }
  return 0;
}
