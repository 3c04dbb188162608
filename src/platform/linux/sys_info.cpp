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
#include <cstring>

#include "platform/linux/readers.h"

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

// The lower of the largest segment and the system-wide total in bytes. Read
// from the files, not from shmctl(IPC_INFO), which tells a 32-bit process
// on a 64-bit kernel no more than 2^31 - 1.
ULONG SharedMemoryLimit(std::uint64_t ullPageSize) {
  std::uint64_t ullMax = 0;
  std::uint64_t ullAllPages = 0;
  if (!ReadNumberFile("/proc/sys/kernel/shmmax", &ullMax) || !ReadNumberFile("/proc/sys/kernel/shmall", &ullAllPages)) {
    return 0;
  }
  const std::uint64_t ullAll = SaturatingMultiply(ullAllPages, ullPageSize);
  return SaturateToSlot(ullMax < ullAll ? ullMax : ullAll);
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

}  // namespace

APIRET DosQuerySysInfo(ULONG ulFirst, ULONG ulLast, PULONG pBuf, ULONG cbBuf) {
  if (!SysInfoRequestFits(ulFirst, ulLast, cbBuf)) {
    return EINVAL;
  }
  utsname names = {};
  if (uname(&names) != 0) {
    return errno != 0 ? static_cast<APIRET>(errno) : EIO;
  }

  // The readings that feed more than one slot.
  ULONG aulVersion[3] = {};
  ParseKernelRelease(names.release, aulVersion);
  const long lPageSize = sysconf(_SC_PAGESIZE);
  const BOOL fTimeSharing = IsTimeSharingPolicy();
  const std::uint64_t ullNowMs = ClockMilliseconds(CLOCK_REALTIME);
  const MemInfoFigures memInfo = ReadMemInfo();
  const Terminal terminal = ControllingTerminal();

  ULONG aulSlot[1 + iQSV_MAX] = {};  // by slot number; [0] unused
  aulSlot[QSV_MAX_PATH_LENGTH] = PositiveOrZero(pathconf("/", _PC_PATH_MAX));
  aulSlot[QSV_MAX_TEXT_SESSIONS] = NumberFileOr("/proc/sys/kernel/pty/max", 0);
  aulSlot[QSV_MAX_PM_SESSIONS] = 0;   // no counterpart: no cap on graphical sessions
  aulSlot[QSV_MAX_VDM_SESSIONS] = 0;  // no counterpart: no DOS sessions
  aulSlot[QSV_BOOT_DRIVE] = 0;        // no counterpart: no drive letters
  aulSlot[QSV_DYN_PRI_VARIATION] = fTimeSharing ? 1 : 0;
  aulSlot[QSV_MAX_WAIT] = 0;  // no counterpart: no boost after a long wait
  aulSlot[QSV_MIN_SLICE] = MinimumSliceMs(fTimeSharing);
  // 100 ms is the kernel's own default when the file cannot be read.
  aulSlot[QSV_MAX_SLICE] = NumberFileOr("/proc/sys/kernel/sched_rr_timeslice_ms", 100);
  aulSlot[QSV_PAGE_SIZE] = PositiveOrZero(lPageSize);
  aulSlot[QSV_VERSION_MAJOR] = aulVersion[0];
  aulSlot[QSV_VERSION_MINOR] = aulVersion[1];
  aulSlot[QSV_VERSION_REVISION] = aulVersion[2];
  aulSlot[QSV_MS_COUNT] = static_cast<ULONG>(ClockMilliseconds(CLOCK_BOOTTIME));  // wraps every 49.7 days
  aulSlot[QSV_TIME_LOW] = static_cast<ULONG>(ullNowMs);
  aulSlot[QSV_TIME_HIGH] = static_cast<ULONG>(ullNowMs >> 32);
  aulSlot[QSV_TOTPHYSMEM] = PhysicalMemory();
  aulSlot[QSV_TOTRESMEM] = memInfo.ulResident;
  aulSlot[QSV_TOTAVAILMEM] = memInfo.ulAvailable;
  aulSlot[QSV_MAXPRMEM] = PrivateMemoryLimit();
  aulSlot[QSV_MAXSHMEM] = SharedMemoryLimit(lPageSize > 0 ? static_cast<std::uint64_t>(lPageSize) : 0);
  aulSlot[QSV_TIMER_INTERVAL] = SaturateToSlot(TickUnits(100000));  // tenths of ms
  aulSlot[QSV_MAX_COMP_LENGTH] = PositiveOrZero(pathconf("/", _PC_NAME_MAX));
  aulSlot[QSV_FOREGROUND_FS_SESSION] = terminal.ulSession;
  aulSlot[QSV_FOREGROUND_PROCESS] = terminal.ulForegroundGroup;
  aulSlot[QSV_NUMPROCESSORS] = PositiveOrZero(sysconf(_SC_NPROCESSORS_ONLN));

  std::memcpy(pBuf, &aulSlot[ulFirst], (ulLast - ulFirst + 1) * sizeof(ULONG));
  return 0;
}
