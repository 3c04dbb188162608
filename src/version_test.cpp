/*
 * Compares the host's running version with one given as an argument and returns the outcome as a
 * status. The arguments are checked first, so the host is queried only for a well-formed request.
 * Each failure writes its reason to stderr and returns iTEST_CANNOT_TELL instead of a comparison
 * result.
 */
#include "version_test.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sys_info.h"
#include "whole_version.h"

namespace {

// An argument as the line shows it: a control character would break the
// one line, so it stands as "?".
void WriteArgument(PSZ pszText) {
  for (PSZ pch = pszText; *pch != '\0'; ++pch) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not negative where char is
    // signed and so taken for control characters.
    const auto uch = static_cast<unsigned char>(*pch);
    std::fputc(uch < 0x20 || uch == 0x7F ? '?' : uch, stderr);
  }
}

// Only pszArgument is the user's text, so only it is filtered: -xx gives "not an operator: -xx;
// use -eq, ...".
int CannotTell(PSZ pszWhy, PSZ pszArgument, PSZ pszHint) {
  std::fprintf(stderr, "sysver-test: %s", pszWhy);
  WriteArgument(pszArgument);
  std::fprintf(stderr, "%s\n", pszHint);
  return iTEST_CANNOT_TELL;
}

// Slots 11 to 13 of the host's block; FALSE after the line that says why.
BOOL ReadRunningVersion(WholeVersion* pRunning) {
  // 26 slots of 4 bytes, 104 in all: the request size at which the scripted layer's malloc fails
  // under nomem.
  constexpr ULONG cbSysInfo = iQSV_MAX * sizeof(ULONG);
  auto aulSysInfo = static_cast<PULONG>(std::malloc(cbSysInfo));
  if (aulSysInfo == nullptr) {
    std::fprintf(stderr, "sysver-test: no memory available\n");
    return FALSE;
  }
  const APIRET ulRetVal = DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, aulSysInfo, cbSysInfo);
  if (ulRetVal != 0) {
    std::fprintf(stderr, "sysver-test: the running version cannot be read: RC=0x%lX=%lu\n",
                 static_cast<unsigned long>(ulRetVal), static_cast<unsigned long>(ulRetVal));
  } else {
    *pRunning = {aulSysInfo[SlotPosition(QSV_VERSION_MAJOR)], aulSysInfo[SlotPosition(QSV_VERSION_MINOR)],
                 aulSysInfo[SlotPosition(QSV_VERSION_REVISION)]};
  }
  // The version is already copied out, so success and failure both release the block here.
  std::free(aulSysInfo);
  return ulRetVal == 0;
}

}  // namespace

int RunVersionTest(int argc, char* argv[]) {
  if (argc != 3) {
    return CannotTell("usage: sysver-test -eq|-ne|-lt|-le|-gt|-ge MAJOR[.MINOR[.REVISION]]", "", "");
  }
  VersionOperator op = OP_EQ;
  if (!ReadVersionOperator(argv[1], &op)) {
    return CannotTell("not an operator: ", argv[1], "; use -eq, -ne, -lt, -le, -gt or -ge");
  }
  WholeVersion required = {0, 0, 0};
  if (!ReadWholeVersion(argv[2], &required)) {
    return CannotTell("not a version: ", argv[2],
                      "; write MAJOR, MAJOR.MINOR or MAJOR.MINOR.REVISION, each 0 to 4294967295");
  }
  WholeVersion running = {0, 0, 0};
  if (!ReadRunningVersion(&running)) {
    return iTEST_CANNOT_TELL;
  }
  return VersionRelationHolds(running, op, required) ? iTEST_TRUE : iTEST_FALSE;
}
