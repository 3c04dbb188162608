#include "driver.h"

#include <cstddef>
#include <cstdio>

#include "report.h"
#include "slots.h"
#include "value_block.h"

namespace {

constexpr ULONG ulDEFAULT_MAJOR = 20;
constexpr ULONG ulDEFAULT_MINOR = 30;

// Shown in the usage text when the host gave no program name at all.
constexpr PSZ pszFALLBACK_NAME = "sysver";

// The usage text shows the program's name twice and goes out in one write
// with the notice behind it, so that a pipe several runs share carries it
// whole: stdout's buffer holds it with the longest name a host passes
// (Linux's, 131,072 bytes with its NUL). Static: it takes no memory of its
// own until a usage text fills it.
constexpr std::size_t cbLONGEST_NAME = 131072;
char achUsageBuffer[2 * cbLONGEST_NAME + 512];

void WriteUsage(PSZ pszName) {
  // The usage text is a run's first output, so stdout's buffer can still be
  // chosen.
  std::setvbuf(stdout, achUsageBuffer, _IOFBF, sizeof achUsageBuffer);
  std::fprintf(stdout, "\n%s usage:  %s MAJOR MINOR VERBOSE", pszName, pszName);
  std::fprintf(stdout, "\n\tMAJOR=OS/2 Major Version (e.g., 20=Version 2 or Warp)");
  std::fprintf(stdout, "\n\tMINOR=OS/2 Minor Version (e.g., 30 for Warp)");
  std::fprintf(stdout, "\n\tVERBOSE=any value (prints information to stderr)");
}

void WriteDefaultNotice() {
  std::fprintf(stdout, "\nUsing values for OS/2 Warp (20 30)");
  std::fflush(stdout);
}

// The six white-space characters of the C locale.
BOOL IsWhiteSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }

// The running version code when the running version is above the required
// one, else 0. Each component counts on its own: a running minor above the
// required one makes the version "above" even when the running major is below.
int VersionCodeIfAbove(const ULONG* aulSysInfo, ULONG ulMajor, ULONG ulMinor) {
  const ULONG ulRunningMajor = aulSysInfo[SlotPosition(QSV_VERSION_MAJOR)];
  const ULONG ulRunningMinor = aulSysInfo[SlotPosition(QSV_VERSION_MINOR)];
  if (ulRunningMajor > ulMajor || ulRunningMinor > ulMinor) {
    return static_cast<int>(ulRunningMajor * 100U + ulRunningMinor);
  }
  return 0;
}

}  // namespace

ULONG ReadVersionNumber(PSZ pszText) {
  PSZ pch = pszText;
  while (IsWhiteSpace(*pch)) {
    ++pch;
  }
  const BOOL fNegative = *pch == '-';
  if (*pch == '-' || *pch == '+') {
    ++pch;
  }
  ULONG ulValue = 0;
  for (; *pch >= '0' && *pch <= '9'; ++pch) {
    ulValue = ulValue * 10U + static_cast<ULONG>(*pch - '0');
  }
  return fNegative ? 0U - ulValue : ulValue;
}

int RunSysver(int argc, char* argv[]) {
  BOOL fVerbose = FALSE;
  ULONG ulMajor = ulDEFAULT_MAJOR;
  ULONG ulMinor = ulDEFAULT_MINOR;

  if (argc > 3) {
    fVerbose = TRUE;
  }
  if (argc < 3) {
    WriteUsage(argc > 0 ? argv[0] : pszFALLBACK_NAME);
    WriteDefaultNotice();
  } else {
    ulMajor = ReadVersionNumber(argv[1]);
    ulMinor = ReadVersionNumber(argv[2]);
    if (ulMajor == 0) {
      WriteDefaultNotice();
      ulMajor = ulDEFAULT_MAJOR;
      ulMinor = ulDEFAULT_MINOR;
    }
  }

  const PULONG aulSysInfo = AcquireSysInfo();
  if (aulSysInfo == nullptr) {
    return -1;
  }
  if (fVerbose) {
    ReportSysInfo(aulSysInfo);
  }
  const int iStatus = VersionCodeIfAbove(aulSysInfo, ulMajor, ulMinor);
  ReleaseSysInfo(aulSysInfo);
  return iStatus;
}
