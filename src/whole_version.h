// Versions compared as whole versions, as test(1) compares numbers: the
// major first, then the minor, then the revision.
#pragma once

#include "types.h"

struct WholeVersion {
  ULONG ulMajor;
  ULONG ulMinor;     // 0 when the text leaves it out
  ULONG ulRevision;  // likewise
};

enum VersionOperator { OP_EQ, OP_NE, OP_LT, OP_LE, OP_GT, OP_GE };

// MAJOR, MAJOR.MINOR or MAJOR.MINOR.REVISION: decimals of at most 32 bits,
// leading zeros allowed, and nothing else in the text. FALSE leaves
// *pVersion as it was.
BOOL ReadWholeVersion(PSZ pszText, WholeVersion* pVersion);

// test(1)'s names: -eq, -ne, -lt, -le, -gt, -ge.
BOOL ReadVersionOperator(PSZ pszText, VersionOperator* pOperator);

// Whether "running OPERATOR required" holds.
BOOL VersionRelationHolds(WholeVersion running, VersionOperator op, WholeVersion required);
