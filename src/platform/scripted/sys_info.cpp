// A layer for tests: the system values come from SYSVER_SCRIPT instead of
// the host, so that every path of the utility can be driven on any machine.
//
//   unset or empty     the default block, running version 20.40
//   rc=N               the query fails with code N (1 to 4294967295)
//   nomem              the allocation of the block fails
//   MAJOR.MINOR        the default block with that running version
//   26 decimals, comma-separated, each 0 to 4294967295: exactly that block
//
// Anything else is a fault of the test: one line on stderr, exit status 125.
//
// The failed allocation needs the block's own malloc to fail; this layer is
// linked with --wrap=malloc, so malloc calls from the statically linked
// objects come here first, and only a request of the block's size fails.
// On Windows those objects include the C runtime's start-up and libstdc++.

#include "platform/sys_info.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
};

// A decimal of at most 32 bits followed by chEnd; *ppch moves onto chEnd.
BOOL ReadDecimal(PSZ* ppch, char chEnd, ULONG* pulValue) {
  PSZ pch = *ppch;
  unsigned long long ullValue = 0;
  for (; *pch >= '0' && *pch <= '9'; ++pch) {
    ullValue = ullValue * 10 + static_cast<unsigned long long>(*pch - '0');
    if (ullValue > 0xFFFFFFFFULL) {
      return FALSE;
    }
  }
  if (pch == *ppch || *pch != chEnd) {
    return FALSE;
  }
  *ppch = pch;
  *pulValue = static_cast<ULONG>(ullValue);
  return TRUE;
}

// Whether the whole text is cValues decimals separated by chSeparator.
BOOL ReadDecimalList(PSZ pch, char chSeparator, ULONG aulValues[], int cValues) {
  for (int i = 0; i < cValues; ++i) {
    const BOOL fLast = i + 1 == cValues;
    if (!ReadDecimal(&pch, fLast ? '\0' : chSeparator, &aulValues[i])) {
      return FALSE;
    }
    if (!fLast) {
      ++pch;
    }
  }
  return TRUE;
}

Script ParseScript(PSZ pszScript) {
  Script script = {SCRIPT_BLOCK, 0, {}};
  std::memcpy(script.aulBlock, aulDEFAULT_BLOCK, sizeof script.aulBlock);
  ULONG aulVersion[2] = {};
  if (pszScript == nullptr || *pszScript == '\0') {
    // the default block
  } else if (std::strcmp(pszScript, "nomem") == 0) {
    script.kind = SCRIPT_NO_MEMORY;
  } else if (std::strncmp(pszScript, "rc=", 3) == 0) {
    const BOOL fRc = ReadDecimalList(pszScript + 3, '\0', &script.ulRc, 1) && script.ulRc != 0;
    script.kind = fRc ? SCRIPT_FAILED_QUERY : SCRIPT_BAD;
  } else if (ReadDecimalList(pszScript, '.', aulVersion, 2)) {
    script.aulBlock[SlotPosition(QSV_VERSION_MAJOR)] = aulVersion[0];
    script.aulBlock[SlotPosition(QSV_VERSION_MINOR)] = aulVersion[1];
  } else if (!ReadDecimalList(pszScript, ',', script.aulBlock, iQSV_MAX)) {
    script.kind = SCRIPT_BAD;
  }
  return script;
}

Script CurrentScript() {
  PSZ pszScript = std::getenv("SYSVER_SCRIPT");
  Script script = ParseScript(pszScript);
  if (script.kind == SCRIPT_BAD) {
    std::fprintf(stderr, "sysver-scripted: SYSVER_SCRIPT is not a script: %s\n", pszScript);
    std::exit(iEXIT_BAD_SCRIPT);
  }
  return script;
}

// A bad script is refused before the utility writes anything.
[[gnu::constructor]] void RefuseBadScript() { CurrentScript(); }

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the linker's names for a wrapped symbol
extern "C" void* __real_malloc(std::size_t cb);

extern "C" void* __wrap_malloc(std::size_t cb) {
  PSZ pszScript = std::getenv("SYSVER_SCRIPT");
  if (cb == iQSV_MAX * sizeof(ULONG) && pszScript != nullptr && std::strcmp(pszScript, "nomem") == 0) {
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
