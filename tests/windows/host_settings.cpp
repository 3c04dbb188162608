// What a Windows test changes about its own process, or a child's.

#define WIN32_LEAN_AND_MEAN
#include "host_settings.h"

#include <windows.h>
// windows.h first: winternl.h builds on its types.
#include <winternl.h>

#include <cstdio>
#include <cstring>

namespace {

// Callers set a class with this flag and compare GetPriorityClass's answer with the same flag, so
// each class needs a flag of its own: with a shared one, a lesser class granted would pass for the
// one asked.
DWORD ClassFlag(PriorityClass priority) {
  switch (priority) {
    case PriorityClass::kIdle:
      return IDLE_PRIORITY_CLASS;
    case PriorityClass::kNormal:
      return NORMAL_PRIORITY_CLASS;
    case PriorityClass::kHigh:
      return HIGH_PRIORITY_CLASS;
    case PriorityClass::kRealTime:
      return REALTIME_PRIORITY_CLASS;
  }
  return NORMAL_PRIORITY_CLASS;
}

// ntdll's system performance figures; newer Windows appends fields to them.
bool PerformanceFigures(SYSTEM_PERFORMANCE_INFORMATION* pFigures) {
  // Room to spare, aligned for their 64-bit counters.
  alignas(8) unsigned char abFigures[4096] = {};
  ULONG cbReturned = 0;
  // Any status but 0 counts as no answer. So does a short one: the zeros left in the buffer would
  // otherwise be copied out as figures.
  if (NtQuerySystemInformation(SystemPerformanceInformation, abFigures, sizeof abFigures, &cbReturned) != 0 ||
      cbReturned < sizeof(SYSTEM_PERFORMANCE_INFORMATION)) {
    return false;
  }
  // Takes only the leading part that the header's structure describes; fields appended after it
  // stay behind.
  std::memcpy(pFigures, abFigures, sizeof *pFigures);
  return true;
}

// The pages that ntdll's figures count, as GetSystemInfo sizes them.
unsigned long long PageSize() {
  SYSTEM_INFO system = {};
  GetSystemInfo(&system);
  return system.dwPageSize;
}

}  // namespace

// After false the class may still have changed, to HIGH for instance, so a caller that goes on
// must set the one it wants next.
bool SetOwnPriorityClass(PriorityClass priority) {
  // Without the privilege to raise it, Windows grants HIGH for REALTIME.
  return SetPriorityClass(GetCurrentProcess(), ClassFlag(priority)) &&
         GetPriorityClass(GetCurrentProcess()) == ClassFlag(priority);
}

bool SetOwnPriorityBoost(bool fBoost) {
  BOOL fDisabled = !fBoost;
  // The Windows flag says "disabled", the reverse of fBoost. Asked for false, this passes TRUE; a
  // host that ignores it reads back FALSE, and (true) == false makes the result false.
  return SetProcessPriorityBoost(GetCurrentProcess(), fBoost ? FALSE : TRUE) &&
         GetProcessPriorityBoost(GetCurrentProcess(), &fDisabled) && (fDisabled == FALSE) == fBoost;
}

// The stream goes to a file, not a pipe, so the child can write any amount while this process only
// waits for it to end.
std::string StderrOfChildInClass(const std::string& path, const std::vector<std::string>& argv,
                                 PriorityClass priority) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  char szFolder[MAX_PATH + 1] = {};
  char szPath[MAX_PATH + 1] = {};
  GetTempPathA(sizeof szFolder, szFolder);
  GetTempFileNameA(szFolder, "svp", 0, szPath);
  const HANDLE hErr =
      CreateFileA(szPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (hErr == INVALID_HANDLE_VALUE) {
    return "no scratch file";
  }
  std::string line;
  for (const std::string& arg : argv) {
    // The first argument's quotes make the line non-empty, so the rest follow a blank: {"a.exe",
    // "1", "v"} becomes "a.exe" 1 v, with only a.exe in quotes.
    line.append(line.empty() ? "\"" + arg + "\"" : " " + arg);  // plain arguments only
  }
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = hErr;
  PROCESS_INFORMATION process = {};
  std::string text;
  // Suspended, so that none of the child's own code runs before its class is set.
  if (!CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                      &process)) {
    text = "CreateProcess failed: " + std::to_string(GetLastError());
  } else {
    if (!SetPriorityClass(process.hProcess, ClassFlag(priority)) ||
        GetPriorityClass(process.hProcess) != ClassFlag(priority)) {
      text = "the class was not set: " + std::to_string(GetLastError());
      // The ended child still goes through the wait and the closing of handles below; text, no
      // longer empty, keeps the reason from being replaced by file contents.
      TerminateProcess(process.hProcess, 1);
    }
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (text.empty()) {
      // The child's inherited handle shares this one's file position, which its writes have moved
      // to their end.
      SetFilePointer(hErr, 0, nullptr, FILE_BEGIN);
      char buf[4096];
      for (DWORD cb = 0; ReadFile(hErr, buf, sizeof buf, &cb, nullptr) && cb > 0;) {
        text.append(buf, cb);
      }
    }
  }
  CloseHandle(hErr);
  return text;
}

// STATIC is a class Windows registers itself. The window is not destroyed here, as the caller's
// queries need it still in front.
bool BecomeForeground() {
  const HWND hWindow = CreateWindowExW(0, L"STATIC", L"sysver test", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                       nullptr, nullptr, nullptr);
  if (hWindow == nullptr) {
    return false;
  }
  ShowWindow(hWindow, SW_SHOW);
  return SetForegroundWindow(hWindow) && GetForegroundWindow() == hWindow;
}

unsigned long OwnProcessId() { return GetCurrentProcessId(); }

unsigned long ConsoleSessionId() {
  // The page every process maps read-only at this address; Wine leaves the
  // field 0, and runs every process in its one session.
  const auto* pulActiveConsole = reinterpret_cast<const volatile ULONG*>(0x7FFE0000 + 0x2D8);
  if (*pulActiveConsole != 0) {
    return *pulActiveConsole;
  }
  DWORD dwSession = 0xFFFFFFFF;
  return ProcessIdToSessionId(GetCurrentProcessId(), &dwSession) ? dwSession : 0xFFFFFFFF;
}

bool LongPathsKnown(bool* pfEnabled) {
  using AreLongPathsEnabled = BOOLEAN(NTAPI*)();
  // Looked up at run time, because a direct import would keep the program from starting where
  // ntdll lacks the function.
  const auto pfn = reinterpret_cast<AreLongPathsEnabled>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlAreLongPathsEnabled")));
  if (pfn == nullptr) {
    return false;
  }
  *pfEnabled = pfn() != 0;
  return true;
}

// The product is 64 bits wide: 1,048,576 pages of 4096 bytes give 4,294,967,296, not 0.
bool NonpagedPoolBytes(unsigned long long* pcbPool) {
  SYSTEM_PERFORMANCE_INFORMATION figures = {};
  if (!PerformanceFigures(&figures)) {
    return false;
  }
  *pcbPool = static_cast<unsigned long long>(figures.NonPagedPoolUsage) * PageSize();
  return true;
}

bool CommitLeftBytes(unsigned long long* pcbLeft) {
  SYSTEM_PERFORMANCE_INFORMATION figures = {};
  if (!PerformanceFigures(&figures)) {
    return false;
  }
  // Unsigned, so a limit of 100 pages with 120 committed would wrap to 4,294,967,276 without this
  // test.
  const ULONG cPages = figures.TotalCommitLimit > figures.TotalCommittedPages
                           ? figures.TotalCommitLimit - figures.TotalCommittedPages
                           : 0;
  *pcbLeft = static_cast<unsigned long long>(cPages) * PageSize();
  return true;
}

// The highest address is itself usable, hence the 1 added: 0x10000 to 0x7FFEFFFF is 0x7FFE0000
// bytes.
void OwnAddressSpace(unsigned long long* pcbTotal, unsigned long long* pcbInUse) {
  SYSTEM_INFO system = {};
  GetSystemInfo(&system);
  const auto ulpLowest = reinterpret_cast<ULONG_PTR>(system.lpMinimumApplicationAddress);
  const auto ulpHighest = reinterpret_cast<ULONG_PTR>(system.lpMaximumApplicationAddress);
  *pcbTotal = static_cast<unsigned long long>(ulpHighest - ulpLowest) + 1;
  *pcbInUse = 0;
  MEMORY_BASIC_INFORMATION region = {};
  for (ULONG_PTR ulp = ulpLowest; ulp <= ulpHighest && ulp >= ulpLowest;) {
    // Without progress the walk would never end; what was counted so far stands.
    if (VirtualQuery(reinterpret_cast<const void*>(ulp), &region, sizeof region) == 0 || region.RegionSize == 0) {
      break;
    }
    const ULONG_PTR ulpEnd = reinterpret_cast<ULONG_PTR>(region.BaseAddress) + region.RegionSize;
    // Reserved and committed regions both count. The difference holds even when the end wraps: in
    // 32 bits, 0 - 0xFFFF0000 is 0x10000.
    if (region.State != MEM_FREE) {
      *pcbInUse += ulpEnd - ulp;
    }
    ulp = ulpEnd;  // 0 past the top of a 32-bit space ends the walk
  }
}

unsigned long NativePageSize() {
  SYSTEM_INFO native = {};
  GetNativeSystemInfo(&native);
  return native.dwPageSize;
}
