#include "gate.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "facts.h"
#include "message_line.h"
#include "platform/sys_info.h"
#include "slots.h"
#include "value_block.h"
#include "whole_version.h"

// What sysver-test says, in one place: its usage and refusals, its help,
// and its options with the text each prints. The manual page, the README
// and the Windows zip's text carry copies, which the check
// Docs.UsageCopiesAgree compares with what the program prints
// (docs/contributing.md, "Adding an option").
constexpr char szGATE_USAGE[] = "usage: sysver-test -eq|-ne|-lt|-le|-gt|-ge MAJOR[.MINOR[.REVISION]]";
constexpr char szNOT_AN_OPERATOR[] = "not an operator: ";
constexpr char szOPERATOR_HINT[] = "; use -eq, -ne, -lt, -le, -gt or -ge";
constexpr char szNOT_A_VERSION[] = "not a version: ";
constexpr char szVERSION_HINT[] = "; write MAJOR, MAJOR.MINOR or MAJOR.MINOR.REVISION, each 0 to 4294967295";

namespace {

constexpr char szHELP[] =
    "Usage: sysver-test -eq|-ne|-lt|-le|-gt|-ge VERSION\n"
    "  or:  sysver-test --help|--version|--facts\n"
    "Compares the running system's version with VERSION and answers by the exit\n"
    "status alone, as test(1) compares numbers; the running version is on the left:\n"
    "  -eq  equal to VERSION      -ne  not equal to it\n"
    "  -lt  below it              -le  below it or equal to it\n"
    "  -gt  above it              -ge  above it or equal to it\n"
    "\n"
    "VERSION is MAJOR, MAJOR.MINOR or MAJOR.MINOR.REVISION, each a decimal number\n"
    "from 0 to 4294967295 (leading zeros allowed), and nothing else. A component\n"
    "left out is 0: 5 is 5.0.0, and on 6.1.5 -eq 6.1 is false. The running version\n"
    "is the kernel release's first three numbers on Linux, and Windows' major,\n"
    "minor and build on Windows.\n"
    "\n"
    "Exit status:\n"
    "  0  the comparison holds\n"
    "  1  it does not\n"
    "  2  sysver-test cannot tell, and one line on standard error says why\n"
    "\n"
    "--help prints this text, --version the version, and --facts the running\n"
    "version and the system values as JSON, each on standard output with status 0,\n"
    "when it is the only argument.\n";

// The build gives the version: it is the project's, in one place.
constexpr char szVERSION[] = "sysver-test (sysver) " SYSVER_VERSION
                             "\n"
                             "Copyright The sysver authors; released under the MIT licence, without warranty.\n";

// An option counts only as the one argument (IsOnlyArgument).
struct GateOption {
  PSZ pszName;
  PSZ pszText;  // what it prints on stdout
  std::size_t cchText;
};
constexpr GateOption aOPTIONS[] = {
    {"--help", szHELP, sizeof szHELP - 1},
    {"--version", szVERSION, sizeof szVERSION - 1},
};

// The one line of a status 2. Static, not on the stack, as the report's
// buffer is.
MessageLine line;

// Joins the three parts in order and returns the status, so that a caller can refuse in one return
// statement. Only pszArgument comes from the command line, so it alone goes through AddArgument,
// which keeps the message to one line.
int CannotTell(PSZ pszWhy, PSZ pszArgument, PSZ pszHint) {
  StartLine(&line, "sysver-test: ");
  AddText(&line, pszWhy);
  AddArgument(&line, pszArgument);
  AddText(&line, pszHint);
  WriteLine(&line, stderr);
  return iGATE_CANNOT_TELL;
}

// The host's block with slots ulFirst to ulLast filled; or a null pointer
// after the line that says why. Only the version's reading fails a query,
// on every host.
PULONG QueryBlock(ULONG ulFirst, ULONG ulLast) {
  const SysInfoQuery query = QuerySysInfo(ulFirst, ulLast);
  if (query.aulSysInfo == nullptr && query.ulRetVal == 0) {
    StartLine(&line, "sysver-test: no memory available");
    WriteLine(&line, stderr);
  } else if (query.aulSysInfo == nullptr) {
    StartLine(&line, "sysver-test: the running version cannot be read: RC=0x");
    AddHexadecimal(&line, query.ulRetVal);
    AddText(&line, "=");
    AddDecimal(&line, query.ulRetVal);
    WriteLine(&line, stderr);
  }
  return query.aulSysInfo;
}

// Slots 11 to 13 of the host's block, the only ones asked for; FALSE after
// the line that says why.
BOOL QueryRunningVersion(WholeVersion* pRunning) {
  const PULONG aulSysInfo = QueryBlock(QSV_VERSION_MAJOR, QSV_VERSION_REVISION);
  if (aulSysInfo == nullptr) {
    return FALSE;
  }
  *pRunning = {aulSysInfo[SlotPosition(QSV_VERSION_MAJOR)], aulSysInfo[SlotPosition(QSV_VERSION_MINOR)],
               aulSysInfo[SlotPosition(QSV_VERSION_REVISION)]};
  ReleaseSysInfo(aulSysInfo);
  return TRUE;
}

// Static, not on the stack, as the line is.
char szRelease[cbRELEASE_TEXT];

// --facts: every slot, since an inventory wants them all, and the release.
int PrintFacts() {
  const PULONG aulSysInfo = QueryBlock(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS);
  if (aulSysInfo == nullptr) {
    return iGATE_CANNOT_TELL;
  }
  QueryReleaseText(szRelease);
  WriteFacts(szRelease, aulSysInfo);
  ReleaseSysInfo(aulSysInfo);
  return iGATE_OPTION_PRINTED;
}

// --help, --version and --facts count only as the one argument: a gate whose
// VERSION or operator happens to read so must not be answered with 0.
BOOL IsOnlyArgument(int argc, char* argv[], PSZ pszOption) { return argc == 2 && std::strcmp(argv[1], pszOption) == 0; }

}  // namespace

int RunGate(int argc, char* argv[]) {
  for (const GateOption& option : aOPTIONS) {
    if (IsOnlyArgument(argc, argv, option.pszName)) {
      std::fwrite(option.pszText, 1, option.cchText, stdout);
      return iGATE_OPTION_PRINTED;
    }
  }
  if (IsOnlyArgument(argc, argv, "--facts")) {
    return PrintFacts();
  }
  if (argc != 3) {
    return CannotTell(szGATE_USAGE, "", "");
  }
  VersionOperator op = OP_EQ;
  if (!ReadVersionOperator(argv[1], &op)) {
    return CannotTell(szNOT_AN_OPERATOR, argv[1], szOPERATOR_HINT);
  }
  WholeVersion required = {0, 0, 0};
  if (!ReadWholeVersion(argv[2], &required)) {
    return CannotTell(szNOT_A_VERSION, argv[2], szVERSION_HINT);
  }
  WholeVersion running = {0, 0, 0};
  if (!QueryRunningVersion(&running)) {
    return iGATE_CANNOT_TELL;
  }
  return VersionRelationHolds(running, op, required) ? iGATE_TRUE : iGATE_FALSE;
}
