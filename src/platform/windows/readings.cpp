// The Windows host's answers, through kernel32 and ntdll. What older Windows
// or Wine may lack (RtlAreLongPathsEnabled, and user32 as a whole) is looked
// up when it is needed, never imported, so that the program always starts;
// user32 is loaded by the foreground window's reading alone, so a query
// without that slot never pays for it.

#define PSAPI_VERSION 2  // GetPerformanceInfo is kernel32's K32GetPerformanceInfo
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// windows.h first: the others build on its types.
#include <psapi.h>
#include <winternl.h>

#include "platform/windows/readings.h"

// ntdll exports these, but mingw-w64's headers do not declare them.
extern "C" NTSTATUS NTAPI RtlGetVersion(PRTL_OSVERSIONINFOW pVersion);
extern "C" NTSTATUS NTAPI NtQueryTimerResolution(PULONG pulCoarsest, PULONG pulFinest, PULONG pulCurrent);

namespace {

// A function of a module that is already loaded, or of one loaded now;
// nullptr where the host has none.
template <typename Function>
Function Lookup(const wchar_t* pszModule, const char* pszName, BOOL fLoad) {
  HMODULE hModule = GetModuleHandleW(pszModule);
  if (hModule == nullptr && fLoad) {
    hModule = LoadLibraryW(pszModule);
  }
  // GetProcAddress hands back a generic function pointer.
  return hModule == nullptr ? nullptr
                            : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(hModule, pszName)));
}

}  // namespace

std::uint32_t ReadVersion(std::uint32_t aulVersion[3]) {
  RTL_OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof version;
  const NTSTATUS status = RtlGetVersion(&version);
  if (status != 0) {
    const ULONG ulError = RtlNtStatusToDosError(status);
    return ulError != 0 ? ulError : ERROR_GEN_FAILURE;
  }
  aulVersion[0] = version.dwMajorVersion;
  aulVersion[1] = version.dwMinorVersion;
  aulVersion[2] = version.dwBuildNumber;
  return 0;
}

std::uint32_t ReadLongPathsEnabled() {
  using AreLongPathsEnabled = BOOLEAN(NTAPI*)();
  const auto pfn = Lookup<AreLongPathsEnabled>(L"ntdll.dll", "RtlAreLongPathsEnabled", FALSE);
  return pfn != nullptr && pfn() ? 1 : 0;
}

std::uint32_t ReadBootDrive() {
  wchar_t szWindows[MAX_PATH + 1] = {};
  const UINT cch = GetSystemWindowsDirectoryW(szWindows, MAX_PATH);
  if (cch < 2 || cch > MAX_PATH || szWindows[1] != L':') {
    return 0;
  }
  const auto chDrive = static_cast<wchar_t>(szWindows[0] & ~0x20);  // upper case
  if (chDrive < L'A' || chDrive > L'Z') {
    return 0;
  }
  return static_cast<std::uint32_t>(chDrive - L'A' + 1);
}

std::uint32_t ReadPriorityBoost() {
  BOOL fBoostDisabled = TRUE;
  return GetProcessPriorityBoost(GetCurrentProcess(), &fBoostDisabled) && !fBoostDisabled &&
                 GetPriorityClass(GetCurrentProcess()) != REALTIME_PRIORITY_CLASS
             ? 1
             : 0;
}

std::uint32_t ReadPageSize() {
  SYSTEM_INFO system = {};
  GetSystemInfo(&system);
  return system.dwPageSize;
}

std::uint32_t ReadTickCount() { return GetTickCount(); }

std::uint64_t ReadFileTime() {
  FILETIME now = {};
  GetSystemTimeAsFileTime(&now);
  return (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
}

MemoryStatus ReadMemoryStatus() {
  MEMORYSTATUSEX memory = {};
  memory.dwLength = sizeof memory;
  if (!GlobalMemoryStatusEx(&memory)) {
    return {0, 0, 0};
  }
  return {memory.ullTotalPhys, memory.ullAvailPageFile, memory.ullAvailVirtual};
}

PerformanceFigures ReadPerformance() {
  PERFORMANCE_INFORMATION performance = {};
  if (!GetPerformanceInfo(&performance, sizeof performance)) {
    return {0, 0, 0, 0};
  }
  return {performance.KernelNonpaged, performance.CommitLimit, performance.CommitTotal, performance.PageSize};
}

// The clock's tick: the time increment, else the coarsest timer resolution.
std::uint32_t ReadTimeIncrement() {
  DWORD dwAdjustment = 0;
  DWORD dwIncrement = 0;
  BOOL fAdjustmentDisabled = FALSE;
  if (GetSystemTimeAdjustment(&dwAdjustment, &dwIncrement, &fAdjustmentDisabled) && dwIncrement != 0) {
    return dwIncrement;
  }
  ULONG ulOne = 0;
  ULONG ulOther = 0;
  ULONG ulCurrent = 0;
  if (NtQueryTimerResolution(&ulOne, &ulOther, &ulCurrent) != 0) {
    return 0;
  }
  return ulOne > ulOther ? ulOne : ulOther;
}

std::uint32_t ReadMaxComponentLength(std::uint32_t ulDrive) {
  if (ulDrive == 0) {
    return 0;
  }
  const wchar_t szRoot[] = {static_cast<wchar_t>(L'A' + ulDrive - 1), L':', L'\\', 0};
  DWORD dwMaxComponent = 0;
  return GetVolumeInformationW(szRoot, nullptr, 0, nullptr, &dwMaxComponent, nullptr, nullptr, 0) ? dwMaxComponent : 0;
}

std::uint32_t ReadConsoleSession() {
  const DWORD dwSession = WTSGetActiveConsoleSessionId();
  return dwSession == 0xFFFFFFFF ? 0 : dwSession;
}

std::uint32_t ReadForegroundProcess() {
  using GetForeground = HWND(WINAPI*)();
  using GetWindowProcess = DWORD(WINAPI*)(HWND, LPDWORD);
  const auto pfnForeground = Lookup<GetForeground>(L"user32.dll", "GetForegroundWindow", TRUE);
  const auto pfnProcess = Lookup<GetWindowProcess>(L"user32.dll", "GetWindowThreadProcessId", TRUE);
  if (pfnForeground == nullptr || pfnProcess == nullptr) {
    return 0;
  }
  const HWND hWindow = pfnForeground();
  DWORD dwProcess = 0;
  return hWindow != nullptr && pfnProcess(hWindow, &dwProcess) != 0 ? dwProcess : 0;
}

std::uint32_t ReadProcessorCount() { return GetActiveProcessorCount(ALL_PROCESSOR_GROUPS); }
