// What the Windows layer asks of the Win32 API, as plain figures, which
// sys_info.cpp turns into slots with figures.cpp's arithmetic. Each reading
// is its own call, made only for the slots that need it. Only readings.cpp
// calls the host; it alone includes <windows.h>, whose ULONG, BOOL, TRUE and
// FALSE differ from the slots' types, hence <cstdint> here.
#pragma once

#include <cstdint>

// RtlGetVersion's major, minor and build into aulVersion. Returns 0, or the
// Windows error code when the version cannot be read.
std::uint32_t ReadVersion(std::uint32_t aulVersion[3]);

// Every other reading is 0 when its source does not answer.

std::uint32_t ReadLongPathsEnabled();  // RtlAreLongPathsEnabled, where it exists
std::uint32_t ReadBootDrive();         // 1 for A: and so on; 0 unless the Windows folder is on a lettered drive
std::uint32_t ReadPriorityBoost();     // boosting is on and the class is not real-time
std::uint32_t ReadPageSize();          // GetSystemInfo
std::uint32_t ReadTickCount();         // GetTickCount, ms
std::uint64_t ReadFileTime();          // GetSystemTimeAsFileTime: 100 ns since 1601

struct MemoryStatus {              // GlobalMemoryStatusEx
  std::uint64_t ullTotalPhysical;  // bytes
  std::uint64_t ullAvailPageFile;  // bytes this process can still commit
  std::uint64_t ullAvailVirtual;   // bytes of its address space still free
};
MemoryStatus ReadMemoryStatus();

struct PerformanceFigures {         // GetPerformanceInfo
  std::uint64_t cNonpagedPages;     // kernel memory never paged out
  std::uint64_t cCommitLimitPages;  // what the system can commit
  std::uint64_t cCommitTotalPages;  // what is committed now
  std::uint64_t cbPage;             // the size of the pages above
};
PerformanceFigures ReadPerformance();

std::uint32_t ReadTimeIncrement();  // the clock's tick in 100 ns units
// GetVolumeInformationW of the root of drive ulDrive (1 for A:); 0 for drive 0.
std::uint32_t ReadMaxComponentLength(std::uint32_t ulDrive);
std::uint32_t ReadConsoleSession();     // WTSGetActiveConsoleSessionId; 0 with none attached
std::uint32_t ReadForegroundProcess();  // the foreground window's process, through user32 loaded now
std::uint32_t ReadProcessorCount();     // GetActiveProcessorCount over all groups
