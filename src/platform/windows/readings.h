// What the Windows layer asks of the Win32 API, as plain figures, which
// sys_info.cpp turns into slots with figures.cpp's arithmetic. Only
// readings.cpp calls the host; it alone includes <windows.h>, whose ULONG,
// BOOL, TRUE and FALSE differ from the slots' types, hence <cstdint> here.
#pragma once

#include <cstdint>

struct WindowsReadings {
  std::uint32_t fLongPaths;         // RtlAreLongPathsEnabled, where it exists
  std::uint32_t ulBootDrive;        // 1 for A: and so on; 0 unless the Windows folder is on a lettered drive
  std::uint32_t fPriorityBoost;     // boosting is on and the class is not real-time
  std::uint32_t ulPageSize;         // GetSystemInfo
  std::uint32_t aulVersion[3];      // RtlGetVersion: major, minor, build
  std::uint32_t ulTickCount;        // GetTickCount, ms
  std::uint64_t ullFileTime;        // GetSystemTimeAsFileTime: 100 ns since 1601
  std::uint64_t ullTotalPhysical;   // GlobalMemoryStatusEx, bytes; 0 without an answer
  std::uint64_t ullAvailPageFile;   // bytes this process can still commit
  std::uint64_t ullAvailVirtual;    // bytes of its address space still free
  std::uint64_t cNonpagedPages;     // GetPerformanceInfo: kernel memory never paged out
  std::uint64_t cCommitLimitPages;  // GetPerformanceInfo: what the system can commit
  std::uint64_t cCommitTotalPages;  // GetPerformanceInfo: what is committed now
  std::uint64_t cbPerfPage;         // GetPerformanceInfo: the size of the pages above
  std::uint32_t ulTimeIncrement;    // the clock's tick in 100 ns units; 0 without an answer
  std::uint32_t ulMaxComponent;     // GetVolumeInformationW of the boot drive's root
  std::uint32_t ulConsoleSession;   // WTSGetActiveConsoleSessionId; 0 with none attached
  std::uint32_t ulForegroundPid;    // the foreground window's process; 0 without one
  std::uint32_t ulProcessors;       // GetActiveProcessorCount over all groups
};

// Fills the readings from the host. Returns 0, or the Windows error code
// when the version cannot be read; every other figure is 0 when its source
// does not answer.
std::uint32_t ReadWindowsHost(WindowsReadings* pReadings);
