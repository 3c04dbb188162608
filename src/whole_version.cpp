/*
 * Parses versions and operator names from text, and decides a relation by reducing two versions to
 * one sign, which each operator then tests against zero.
 */
#include "whole_version.h"

#include <cstring>

#include "decimal.h"

namespace {

// Compares instead of subtracting, since an unsigned difference wraps: 5 - 10 would come out as
// 4294967291.
int CompareComponents(ULONG a, ULONG b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareWholeVersions(WholeVersion a, WholeVersion b) {
  // A later component counts only while the earlier ones tie, so 6.1.0 is above 5.10.9 by its
  // major alone.
  int iOrder = CompareComponents(a.ulMajor, b.ulMajor);
  if (iOrder == 0) {
    iOrder = CompareComponents(a.ulMinor, b.ulMinor);
  }
  if (iOrder == 0) {
    iOrder = CompareComponents(a.ulRevision, b.ulRevision);
  }
  return iOrder;
}

struct OperatorName {
  PSZ pszName;
  VersionOperator op;
};

constexpr OperatorName aOPERATORS[] = {{"-eq", OP_EQ}, {"-ne", OP_NE}, {"-lt", OP_LT},
                                       {"-le", OP_LE}, {"-gt", OP_GT}, {"-ge", OP_GE}};

}  // namespace

BOOL ReadWholeVersion(PSZ pszText, WholeVersion* pVersion) {
  PSZ pch = pszText;
  // Filled locally and copied out only after the whole text has passed; "5" ends as 5.0.0.
  WholeVersion version = {0, 0, 0};
  if (!ReadDecimalAt(&pch, &version.ulMajor)) {
    return FALSE;
  }
  if (*pch == '.') {
    ++pch;
    if (!ReadDecimalAt(&pch, &version.ulMinor)) {
      return FALSE;
    }
    if (*pch == '.') {
      ++pch;
      if (!ReadDecimalAt(&pch, &version.ulRevision)) {
        return FALSE;
      }
    }
  }
  if (*pch != '\0') {
    return FALSE;
  }
  *pVersion = version;
  return TRUE;
}

BOOL ReadVersionOperator(PSZ pszText, VersionOperator* pOperator) {
  for (const OperatorName& name : aOPERATORS) {
    if (std::strcmp(pszText, name.pszName) == 0) {
      *pOperator = name.op;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL VersionRelationHolds(WholeVersion running, VersionOperator op, WholeVersion required) {
  const int iOrder = CompareWholeVersions(running, required);
  switch (op) {
    case OP_EQ:
      return iOrder == 0;
    case OP_NE:
      return iOrder != 0;
    case OP_LT:
      return iOrder < 0;
    case OP_LE:
      return iOrder <= 0;
    case OP_GT:
      return iOrder > 0;
    case OP_GE:
      return iOrder >= 0;
  }
  // Reached only when op holds none of the six enumerators.
  return FALSE;
}
