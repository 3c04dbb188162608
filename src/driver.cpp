#include "driver.h"

#include <cstdio>

#include "report.h"
#include "value_block.h"

namespace {

constexpr ULONG ulDEFAULT_MAJOR = 20;
constexpr ULONG ulDEFAULT_MINOR = 30;

// Shown in the usage text when the host gave no program name at all.
constexpr PSZ pszFALLBACK_NAME = "sysver";

void WriteUsage(PSZ pszName) {
  std::fprintf(stdout, "\n%s usage:  %s MAJOR MINOR VERBOSE", pszName, pszName);
  std::fprintf(stdout, "\n\tMAJOR=OS/2 Major Version (e.g., 20=Version 2 or Warp)");
  std::fprintf(stdout, "\n\tMINOR=OS/2 Minor Version (e.g., 30 for Warp)");
  std::fprintf(stdout, "\n\tVERBOSE=any value (prints information to stderr)");
}

void WriteDefaultNotice() {
  std::fprintf(stdout, "\nUsing values for OS/2 Warp (20 30)");
  std::fflush(stdout);
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }

// Each component counts on its own: a running minor above the required one
// makes the version "above" even when the running major is below.
int CompareVersion(const ULONG* aulSysInfo, ULONG ulMajor, ULONG ulMinor) {
  const ULONG ulRunningMajor = aulSysInfo[iSLOT_VERSION_MAJOR - 1];
  const ULONG ulRunningMinor = aulSysInfo[iSLOT_VERSION_MINOR - 1];
  if (ulRunningMajor > ulMajor || ulRunningMinor > ulMinor) {
    return static_cast<int>(ulRunningMajor * 100U + ulRunningMinor);
  }
  return 0;
}

}  // namespace

ULONG ReadVersionNumber(PSZ pszText) {
  const char* pch = pszText;
  while (IsBlank(*pch)) {
    ++pch;
  }
  const bool fNegative = *pch == '-';
  if (*pch == '-' || *pch == '+') {
    ++pch;
  }
  ULONG ulValue = 0;
  for (; *pch >= '0' && *pch <= '9'; ++pch) {
    ulValue = ulValue * 10U + static_cast<ULONG>(*pch - '0');
  }
  return fNegative ? 0U - ulValue : ulValue;
}

int HostExitStatus(int iStatus) {
  if (iStatus == 0) {
    return 0;
  }
  if (iStatus == -1) {
    return 255;
  }
  const int iLowByte = static_cast<int>(static_cast<unsigned>(iStatus) & 0xFFU);
  return iLowByte == 0 || iLowByte == 255 ? 254 : iLowByte;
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
  const int iStatus = CompareVersion(aulSysInfo, ulMajor, ulMinor);
  ReleaseSysInfo(aulSysInfo);
  return iStatus;
}
