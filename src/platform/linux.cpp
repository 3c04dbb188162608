// The system values of a Linux host. Every value comes from a system call or
// libc where one gives it, else from one small /proc file; nothing forks,
// loads a library or needs privileges. A value whose source is unavailable
// is 0; only a missing kernel version fails the query.

#include <fcntl.h>
#include <sched.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "platform/linux_host.h"
#include "platform/sys_info_service.h"

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b) {
  return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

ULONG SaturateToSlot(std::uint64_t ullValue) {
  return ullValue > UINT32_MAX ? UINT32_MAX : static_cast<ULONG>(ullValue);
}

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads the digits at *ppch, saturating, and leaves *ppch behind them.
std::uint64_t ReadDigits(const char** ppch) {
  std::uint64_t ullValue = 0;
  for (; IsDigit(**ppch); ++*ppch) {
    ullValue = SaturatingAdd(SaturatingMultiply(ullValue, 10), static_cast<std::uint64_t>(**ppch - '0'));
  }
  return ullValue;
}

// Finds "Key:   1234 kB" at the start of a line; the figure in kB.
bool FindMemInfoKb(const char* pszMemInfo, const char* pszKey, std::uint64_t* pullKb) {
  const std::size_t cchKey = std::strlen(pszKey);
  for (const char* pszLine = pszMemInfo; pszLine != nullptr && *pszLine != '\0';) {
    if (std::strncmp(pszLine, pszKey, cchKey) == 0 && pszLine[cchKey] == ':') {
      const char* pch = pszLine + cchKey + 1;
      while (*pch == ' ' || *pch == '\t') {
        ++pch;
      }
      if (!IsDigit(*pch)) {
        return false;
      }
      *pullKb = ReadDigits(&pch);
      return true;
    }
    pszLine = std::strchr(pszLine, '\n');
    if (pszLine != nullptr) {
      ++pszLine;
    }
  }
  return false;
}

std::uint64_t KbToBytes(std::uint64_t ullKb) { return SaturatingMultiply(ullKb, 1024); }

}  // namespace

void ParseKernelRelease(const char* pszRelease, ULONG aulVersion[3]) {
  aulVersion[0] = aulVersion[1] = aulVersion[2] = 0;
  const char* pch = pszRelease;
  for (int iField = 0; iField < 3; ++iField) {
    aulVersion[iField] = SaturateToSlot(ReadDigits(&pch));
    if (*pch != '.') {
      break;
    }
    ++pch;
  }
}

MemInfoFigures ParseMemInfo(const char* pszMemInfo) {
  MemInfoFigures figures = {0, 0};
  std::uint64_t ullKb = 0;
  if (FindMemInfoKb(pszMemInfo, "Unevictable", &ullKb)) {
    figures.ulResident = SaturateToSlot(KbToBytes(ullKb));
  }
  if (FindMemInfoKb(pszMemInfo, "MemAvailable", &ullKb)) {
    std::uint64_t ullSwapKb = 0;
    if (!FindMemInfoKb(pszMemInfo, "SwapFree", &ullSwapKb)) {
      ullSwapKb = 0;  // a kernel without swap support
    }
    figures.ulAvailable = SaturateToSlot(SaturatingAdd(KbToBytes(ullKb), KbToBytes(ullSwapKb)));
  }
  return figures;
}

namespace {

// Slot numbers of the values this layer fills (1-based, as the service counts).
enum Slot : int {
  kMaxPathLength = 1,
  kMaxTextSessions,
  kMaxGraphicalSessions,
  kMaxDosSessions,
  kBootDrive,
  kDynamicPriority,
  kMaxWait,
  kMinTimeSlice,
  kMaxTimeSlice,
  kPageSize,
  kVersionMajor,
  kVersionMinor,
  kVersionRevision,
  kMsSinceBoot,
  kTimeLow,
  kTimeHigh,
  kPhysicalMemory,
  kResidentMemory,
  kAvailableMemory,
  kPrivateMemory,
  kSharedMemory,
  kTimerInterval,
  kMaxNameLength,
  kForegroundSession,
  kForegroundProcess,
  kProcessors,
};

constexpr int kSlotCount = kProcessors;

// The whole text of a small file, NUL-terminated; empty when unreadable.
void ReadSmallFile(const char* pszPath, char* pchBuf, std::size_t cbBuf) {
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

// The number a one-number /proc file holds, or ulFallback without one.
ULONG ReadNumberFile(const char* pszPath, ULONG ulFallback) {
  char szText[32];
  ReadSmallFile(pszPath, szText, sizeof szText);
  const char* pch = szText;
  return IsDigit(*pch) ? SaturateToSlot(ReadDigits(&pch)) : ulFallback;
}

ULONG PositiveOrZero(long lValue) { return lValue > 0 ? SaturateToSlot(static_cast<std::uint64_t>(lValue)) : 0; }

std::uint64_t Milliseconds(const timespec& ts) {
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000U + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000U;
}

// Rounded to the nearest unit of cNsPerUnit nanoseconds, but never a
// non-zero span to 0.
std::uint64_t RoundedUnits(const timespec& ts, std::uint64_t cNsPerUnit) {
  const std::uint64_t ullNs =
      static_cast<std::uint64_t>(ts.tv_sec) * 1000000000U + static_cast<std::uint64_t>(ts.tv_nsec);
  const std::uint64_t ullUnits = (ullNs + cNsPerUnit / 2) / cNsPerUnit;
  return ullUnits == 0 && ullNs != 0 ? 1 : ullUnits;
}

bool IsTimeSharing(int iPolicy) { return iPolicy == SCHED_OTHER || iPolicy == SCHED_BATCH || iPolicy == SCHED_IDLE; }

void FillScheduling(ULONG aulSlots[]) {
  // The coarse clock advances once per kernel tick.
  timespec tsTick = {0, 0};
  const bool fTick = clock_getres(CLOCK_MONOTONIC_COARSE, &tsTick) == 0;
  aulSlots[kTimerInterval] = fTick ? SaturateToSlot(RoundedUnits(tsTick, 100000)) : 0;
  const ULONG ulTickMs = fTick ? SaturateToSlot(RoundedUnits(tsTick, 1000000)) : 0;

  const int iPolicy = sched_getscheduler(0);
  const bool fTimeSharing = iPolicy >= 0 && IsTimeSharing(iPolicy & ~SCHED_RESET_ON_FORK);
  aulSlots[kDynamicPriority] = fTimeSharing ? 1 : 0;

  timespec tsSlice = {0, 0};
  const bool fSlice =
      fTimeSharing && sched_rr_get_interval(0, &tsSlice) == 0 && (tsSlice.tv_sec | tsSlice.tv_nsec) != 0;
  aulSlots[kMinTimeSlice] = fSlice ? SaturateToSlot(RoundedUnits(tsSlice, 1000000)) : ulTickMs;
  aulSlots[kMaxTimeSlice] = ReadNumberFile("/proc/sys/kernel/sched_rr_timeslice_ms", 100);
}

void FillClocks(ULONG aulSlots[]) {
  timespec ts = {0, 0};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) {
    aulSlots[kMsSinceBoot] = static_cast<ULONG>(Milliseconds(ts));  // a 32-bit counter that wraps
  }
  if (clock_gettime(CLOCK_REALTIME, &ts) == 0) {
    const std::uint64_t ullMs = Milliseconds(ts);
    aulSlots[kTimeLow] = static_cast<ULONG>(ullMs);
    aulSlots[kTimeHigh] = static_cast<ULONG>(ullMs >> 32);
  }
}

void FillMemory(ULONG aulSlots[], std::uint64_t ullPageSize) {
  struct sysinfo info = {};
  if (sysinfo(&info) == 0) {
    aulSlots[kPhysicalMemory] = SaturateToSlot(SaturatingMultiply(info.totalram, info.mem_unit));
  }

  char szMemInfo[8192];
  ReadSmallFile("/proc/meminfo", szMemInfo, sizeof szMemInfo);
  const MemInfoFigures figures = ParseMemInfo(szMemInfo);
  aulSlots[kResidentMemory] = figures.ulResident;
  aulSlots[kAvailableMemory] = figures.ulAvailable;

  rlimit limitAs = {};
  rlimit limitData = {};
  const bool fAs = getrlimit(RLIMIT_AS, &limitAs) == 0;
  const bool fData = getrlimit(RLIMIT_DATA, &limitData) == 0;
  if (fAs || fData) {
    const rlim_t rlimAs = fAs ? limitAs.rlim_cur : RLIM_INFINITY;
    const rlim_t rlimData = fData ? limitData.rlim_cur : RLIM_INFINITY;
    aulSlots[kPrivateMemory] = SaturateToSlot(rlimAs < rlimData ? rlimAs : rlimData);
  }

  struct shminfo shm = {};
  // IPC_INFO hands back the system-wide limits in a struct shminfo.
  if (shmctl(0, IPC_INFO, reinterpret_cast<shmid_ds*>(&shm)) >= 0) {
    const std::uint64_t ullAllPages = SaturatingMultiply(shm.shmall, ullPageSize);
    aulSlots[kSharedMemory] = SaturateToSlot(shm.shmmax < ullAllPages ? shm.shmmax : ullAllPages);
  }
}

bool AskTerminal(int fd, ULONG aulSlots[]) {
  const pid_t pidSession = tcgetsid(fd);
  if (pidSession < 0) {
    return false;
  }
  const pid_t pidGroup = tcgetpgrp(fd);
  aulSlots[kForegroundSession] = static_cast<ULONG>(pidSession);
  aulSlots[kForegroundProcess] = pidGroup > 0 ? static_cast<ULONG>(pidGroup) : 0;
  return true;
}

// The controlling terminal's session and foreground process group, asked
// through the standard descriptors first, so that /dev/tty is opened only
// when all three are redirected. Read-only, so a descriptor it borrows can
// never receive output.
void FillForeground(ULONG aulSlots[]) {
  for (int fd = 0; fd <= 2; ++fd) {
    if (AskTerminal(fd, aulSlots)) {
      return;
    }
  }
  const int fdTty = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fdTty >= 0) {
    AskTerminal(fdTty, aulSlots);
    close(fdTty);
  }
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

  // Indexed by slot number, [0] unused. The graphical and DOS session caps,
  // the boot drive and the wait boost have no Linux counterpart and stay 0.
  ULONG aulSlots[kSlotCount + 1] = {};
  ParseKernelRelease(names.release, &aulSlots[kVersionMajor]);

  const long lPageSize = sysconf(_SC_PAGESIZE);
  aulSlots[kMaxPathLength] = PositiveOrZero(pathconf("/", _PC_PATH_MAX));
  aulSlots[kMaxTextSessions] = ReadNumberFile("/proc/sys/kernel/pty/max", 0);
  aulSlots[kPageSize] = PositiveOrZero(lPageSize);
  aulSlots[kMaxNameLength] = PositiveOrZero(pathconf("/", _PC_NAME_MAX));
  aulSlots[kProcessors] = PositiveOrZero(sysconf(_SC_NPROCESSORS_ONLN));
  FillScheduling(aulSlots);
  FillClocks(aulSlots);
  FillMemory(aulSlots, lPageSize > 0 ? static_cast<std::uint64_t>(lPageSize) : 0);
  FillForeground(aulSlots);

  std::memcpy(pBuf, &aulSlots[ulFirst], (ulLast - ulFirst + 1) * sizeof(ULONG));
  return 0;
}
