// A layer for tests, and the double of sysver that script authors test with:
// the system values come from SYSVER_SCRIPT instead of the host, so that
// every path of the utility can be driven on any machine.
//
//   rc=N               the query fails with code N (1 to 4294967295)
//   nomem              the allocation of the block fails
//   MAJOR.MINOR[.REVISION[.NUMBER...]][SUFFIX]
//                      the default block with that running version, as uname
//                      -r or Windows prints it (6.18.44, 4.19.0-27-amd64,
//                      5.15.167.4-microsoft-standard-WSL2, 10.0.19045.3803);
//                      numbers after the revision are not kept; SUFFIX does
//                      not begin with a digit or "."
//   26 decimals, comma-separated, each 0 to 4294967295: exactly that block
//   @FILE              the block of a verbose report that sysver wrote, from
//                      a file or from a pipe such as <(...) to its writer's
//                      end; a FIFO without a writer reads as empty
//
// The program reads its script once, as it starts; every query plays that.
//
// Anything else, unset or empty included, is a fault of the test: one line
// on stderr, written whole as sysver-test's are, exit status 125, and no
// report.
//
// The failed allocation needs the block's own malloc to fail; this layer is
// linked with --wrap=malloc, so malloc calls from the statically linked
// objects come here first, and only a request of the block's size
// (cbSYS_INFO, which the core allocates the block with) fails.
// On Windows those objects include the C runtime's start-up and libstdc++.

#include "platform/sys_info.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "decimal.h"
#include "message_line.h"
#include "platform/double/report_reader.h"
#include "platform/double/script.h"
#include "platform/named_file.h"
#include "slots.h"

namespace {

constexpr int iEXIT_BAD_SCRIPT = 125;

constexpr ULONG aulDEFAULT_BLOCK[iQSV_MAX] = {
    260,     240,        16,  240,      3,       1,       3,          32,     248, 4096, 20, 40, 0,
    3600000, 2147483648, 394, 16777216, 1048576, 8388608, 4294967295, 524288, 320, 255,  1,  77, 2,
};

enum ScriptKind { SCRIPT_BLOCK, SCRIPT_FAILED_QUERY, SCRIPT_NO_MEMORY, SCRIPT_BAD };

struct Script {
  ScriptKind kind;
  APIRET ulRc;
  ULONG aulBlock[iQSV_MAX];
  char szRelease[cbRELEASE_TEXT];  // a release script's own text, else empty
};

// SCRIPT_BAD: why, as the refusal's line says it. Static, not on the stack:
// the refusal must fit a stack as small as the one /bin/true gets by with.
MessageLine refusal;

// Whether the whole text is cValues decimals separated by chSeparator.
BOOL ReadDecimalList(PSZ pch, char chSeparator, ULONG aulValues[], int cValues) {
  for (int i = 0; i < cValues; ++i) {
    const char chEnd = i + 1 == cValues ? '\0' : chSeparator;
    if (!ReadDecimalAt(&pch, &aulValues[i]) || *pch != chEnd) {
      return FALSE;
    }
    ++pch;
  }
  return TRUE;
}

// A release as uname -r or Windows prints it: MAJOR.MINOR, any number of
// further .NUMBERs, then a suffix that does not begin with a digit or a
// dot: the first three numbers are the major, minor and revision slots, as
// the Linux layer reads a release. A number is followed by neither a digit
// (ReadDecimalAt took them all) nor a dot (the loop took it), so whatever
// follows is a suffix.
BOOL ReadRelease(PSZ pch, ULONG aulVersion[3]) {
  if (!ReadDecimalAt(&pch, &aulVersion[0]) || *pch++ != '.' || !ReadDecimalAt(&pch, &aulVersion[1])) {
    return FALSE;
  }
  for (int iNumber = 2; *pch == '.'; ++iNumber) {
    ++pch;
    ULONG ulNumber = 0;
    if (!ReadDecimalAt(&pch, &ulNumber)) {
      return FALSE;
    }
    if (iNumber == 2) {
      aulVersion[2] = ulNumber;
    }
  }
  return TRUE;
}

// Starts the refusal's line with pszText; the caller may add to it.
void Refuse(Script* pScript, PSZ pszText) {
  pScript->kind = SCRIPT_BAD;
  StartLine(&refusal, "sysver double: ");
  AddText(&refusal, pszText);
}

void RefuseNotAScript(Script* pScript, PSZ pszScript) {
  Refuse(pScript, "SYSVER_SCRIPT is not a script: ");
  AddArgument(&refusal, pszScript);
}

// A refusal that names the report file (SYSVER_SCRIPT after its "@"), then
// the problem.
void RefuseFile(Script* pScript, PSZ pszFile, PSZ pszProblem) {
  Refuse(pScript, "");
  AddArgument(&refusal, pszFile);
  AddText(&refusal, pszProblem);
}

// Largest report, CR LF breaks and all, with room to tell a longer file.
constexpr std::size_t cbREPORT_FILE = 4096;
char achReportFile[cbREPORT_FILE + 1];

void ReadReportFile(PSZ pszFile, Script* pScript) {
  const FileReading file = ReadNamedFile(pszFile, achReportFile, sizeof achReportFile);
  if (!file.fRead) {
    RefuseFile(pScript, pszFile, ": ");
    AddText(&refusal, file.pszProblem);
    if (file.pszReason != nullptr) {
      AddText(&refusal, file.pszReason);
    }
  } else if (file.cbRead > cbREPORT_FILE) {
    RefuseFile(pScript, pszFile, ": longer than any report");
  } else {
    const ReportReading reading = ReadReport(achReportFile, file.cbRead, pScript->aulBlock);
    if (!reading.fRead) {
      RefuseFile(pScript, pszFile, ":");
      AddDecimal(&refusal, static_cast<unsigned long long>(reading.iLine));
      AddText(&refusal, ": ");
      AddText(&refusal, reading.szProblem);
    }
  }
}

Script ReadScript(PSZ pszScript) {
  Script script = {SCRIPT_BLOCK, 0, {}, {}};
  std::memcpy(script.aulBlock, aulDEFAULT_BLOCK, sizeof script.aulBlock);
  ULONG aulVersion[3] = {};
  // Windows keeps no empty variable: empty and unset are one case.
  if (pszScript == nullptr || *pszScript == '\0') {
    Refuse(&script,
           "SYSVER_SCRIPT is not set: set it to the running version to play (SYSVER_SCRIPT=6.1), rc=N, nomem, 26 "
           "values or @FILE");
  } else if (std::strcmp(pszScript, "nomem") == 0) {
    script.kind = SCRIPT_NO_MEMORY;
  } else if (std::strncmp(pszScript, "rc=", 3) == 0) {
    if (ReadDecimalList(pszScript + 3, '\0', &script.ulRc, 1) && script.ulRc != 0) {
      script.kind = SCRIPT_FAILED_QUERY;
    } else {
      RefuseNotAScript(&script, pszScript);
    }
  } else if (pszScript[0] == '@') {
    ReadReportFile(pszScript + 1, &script);
  } else if (ReadRelease(pszScript, aulVersion)) {
    std::memcpy(&script.aulBlock[SlotPosition(QSV_VERSION_MAJOR)], aulVersion, sizeof aulVersion);
    std::snprintf(script.szRelease, sizeof script.szRelease, "%s", pszScript);
  } else if (!ReadDecimalList(pszScript, ',', script.aulBlock, iQSV_MAX)) {
    RefuseNotAScript(&script, pszScript);
  }
  return script;
}

// The script as the query plays it: read once at the program's start
// (ReadScriptOnce), or, in a test that drives the layer in its own process,
// afresh for each query, since such a test sets a script for each case.
Script scriptOfTheRun;
BOOL fReadAtStart = FALSE;

Script CurrentScript() {
  if (fReadAtStart) {
    return scriptOfTheRun;
  }
  Script script = ReadScript(std::getenv("SYSVER_SCRIPT"));
  if (script.kind == SCRIPT_BAD) {
    WriteLine(&refusal, stderr);
    std::exit(iEXIT_BAD_SCRIPT);
  }
  return script;
}

}  // namespace

void ReadScriptOnce() {
  scriptOfTheRun = CurrentScript();
  fReadAtStart = TRUE;
}

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the linker's names for a wrapped symbol
extern "C" void* __real_malloc(std::size_t cb);

extern "C" void* __wrap_malloc(std::size_t cb) {
  PSZ pszScript = std::getenv("SYSVER_SCRIPT");
  if (cb == cbSYS_INFO && pszScript != nullptr && std::strcmp(pszScript, "nomem") == 0) {
    return nullptr;
  }
  return __real_malloc(cb);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

APIRET DosQuerySysInfo(ULONG ulFirst, ULONG ulLast, PULONG pBuf, ULONG cbBuf) {
  if (!SysInfoRequestFits(ulFirst, ulLast, cbBuf)) {
    return EINVAL;
  }
  const Script script = CurrentScript();
  if (script.kind == SCRIPT_FAILED_QUERY) {
    return script.ulRc;
  }
  std::memcpy(pBuf, &script.aulBlock[SlotPosition(ulFirst)], (ulLast - ulFirst + 1) * sizeof(ULONG));
  return 0;
}

// A block given whole or recorded carries no release of its own: its
// version slots stand for it, as Windows words a version.
void QueryReleaseText(char achText[cbRELEASE_TEXT]) {
  const Script script = CurrentScript();
  const ULONG* aulVersion = &script.aulBlock[SlotPosition(QSV_VERSION_MAJOR)];
  if (script.szRelease[0] != '\0') {
    std::snprintf(achText, cbRELEASE_TEXT, "%s", script.szRelease);
  } else {
    std::snprintf(achText, cbRELEASE_TEXT, "%lu.%lu.%lu", static_cast<unsigned long>(aulVersion[0]),
                  static_cast<unsigned long>(aulVersion[1]), static_cast<unsigned long>(aulVersion[2]));
  }
}
