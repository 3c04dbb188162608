// The Windows host's answers, through kernel32 and ntdll. What older Windows
// or Wine may lack (RtlAreLongPathsEnabled, and user32 as a whole) is looked
// up when it is needed, never imported, so that the program always starts.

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

std::uint32_t LongPathsEnabled() {
  using AreLongPathsEnabled = BOOLEAN(NTAPI*)();
  const auto pfn = Lookup<AreLongPathsEnabled>(L"ntdll.dll", "RtlAreLongPathsEnabled", FALSE);
  return pfn != nullptr && pfn() ? 1 : 0;
}

std::uint32_t BootDrive(wchar_t* pchLetter) {
  wchar_t szWindows[MAX_PATH + 1] = {};
  const UINT cch = GetSystemWindowsDirectoryW(szWindows, MAX_PATH);
  if (cch < 2 || cch > MAX_PATH || szWindows[1] != L':') {
    return 0;
  }
  const auto chDrive = static_cast<wchar_t>(szWindows[0] & ~0x20);  // upper case
  if (chDrive < L'A' || chDrive > L'Z') {
    return 0;
  }
  *pchLetter = chDrive;
  return static_cast<std::uint32_t>(chDrive - L'A' + 1);
}

std::uint32_t PriorityBoost() {
  BOOL fBoostDisabled = TRUE;
  return GetProcessPriorityBoost(GetCurrentProcess(), &fBoostDisabled) && !fBoostDisabled &&
                 GetPriorityClass(GetCurrentProcess()) != REALTIME_PRIORITY_CLASS
             ? 1
             : 0;
}

// The clock's tick: the time increment, else the coarsest timer resolution.
std::uint32_t TimeIncrement() {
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

std::uint32_t MaxComponentLength(wchar_t chDrive) {
  if (chDrive == 0) {
    return 0;
  }
  const wchar_t szRoot[] = {chDrive, L':', L'\\', 0};
  DWORD dwMaxComponent = 0;
  return GetVolumeInformationW(szRoot, nullptr, 0, nullptr, &dwMaxComponent, nullptr, nullptr, 0) ? dwMaxComponent : 0;
}

std::uint32_t ForegroundProcess() {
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

}  // namespace

std::uint32_t ReadWindowsHost(WindowsReadings* pReadings) {
  *pReadings = {};
  RTL_OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof version;
  const NTSTATUS status = RtlGetVersion(&version);
  if (status != 0) {
    const ULONG ulError = RtlNtStatusToDosError(status);
    return ulError != 0 ? ulError : ERROR_GEN_FAILURE;
  }
  pReadings->aulVersion[0] = version.dwMajorVersion;
  pReadings->aulVersion[1] = version.dwMinorVersion;
  pReadings->aulVersion[2] = version.dwBuildNumber;

  wchar_t chDrive = 0;
  pReadings->fLongPaths = LongPathsEnabled();
  pReadings->ulBootDrive = BootDrive(&chDrive);
  pReadings->fPriorityBoost = PriorityBoost();

  SYSTEM_INFO system = {};
  GetSystemInfo(&system);
  pReadings->ulPageSize = system.dwPageSize;

  pReadings->ulTickCount = GetTickCount();
  FILETIME now = {};
  GetSystemTimeAsFileTime(&now);
  pReadings->ullFileTime = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;

  MEMORYSTATUSEX memory = {};
  memory.dwLength = sizeof memory;
  if (GlobalMemoryStatusEx(&memory)) {
    pReadings->ullTotalPhysical = memory.ullTotalPhys;
    pReadings->ullAvailPageFile = memory.ullAvailPageFile;
    pReadings->ullAvailVirtual = memory.ullAvailVirtual;
  }
  PERFORMANCE_INFORMATION performance = {};
  if (GetPerformanceInfo(&performance, sizeof performance)) {
    pReadings->cNonpagedPages = performance.KernelNonpaged;
    pReadings->cCommitLimitPages = performance.CommitLimit;
    pReadings->cCommitTotalPages = performance.CommitTotal;
    pReadings->cbPerfPage = performance.PageSize;
  }

  pReadings->ulTimeIncrement = TimeIncrement();
  pReadings->ulMaxComponent = MaxComponentLength(chDrive);
  const DWORD dwSession = WTSGetActiveConsoleSessionId();
  pReadings->ulConsoleSession = dwSession == 0xFFFFFFFF ? 0 : dwSession;
  pReadings->ulForegroundPid = ForegroundProcess();
  pReadings->ulProcessors = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  return 0;
}
