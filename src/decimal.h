// The one reader of a decimal that must fit 32 bits, for the texts that are
// refused when it does not: a version that sysver-test compares with, and
// the double's scripts and recorded reports. (sysver's own arguments follow
// a rule of their own: they wrap.)
#pragma once

#include "types.h"

enum DecimalReading { DECIMAL_READ, DECIMAL_NONE, DECIMAL_TOO_LARGE };

// The digits from *ppch on, up to the first character that is not one, and
// before pchEnd unless it is nullptr (a text that ends in a NUL, which is no
// digit); no sign, no blank, leading zeros allowed. DECIMAL_READ moves
// *ppch past them and sets *pulValue; DECIMAL_NONE (no digit at all) and
// DECIMAL_TOO_LARGE (above 4294967295, however many digits) leave both.
inline DecimalReading ReadDecimal(const char** ppch, const char* pchEnd, ULONG* pulValue) {
  const char* pch = *ppch;
  ULONG ulValue = 0;
  for (; pch != pchEnd && *pch >= '0' && *pch <= '9'; ++pch) {
    const auto ulDigit = static_cast<ULONG>(*pch - '0');
    if (ulValue > (0xFFFFFFFFU - ulDigit) / 10U) {
      return DECIMAL_TOO_LARGE;
    }
    ulValue = ulValue * 10U + ulDigit;
  }
  if (pch == *ppch) {
    return DECIMAL_NONE;
  }
  *ppch = pch;
  *pulValue = ulValue;
  return DECIMAL_READ;
}

// The same in a text that ends in a NUL, for the readers that need only
// whether there was one: TRUE moves *ppch past it and sets *pulValue.
inline BOOL ReadDecimalAt(PSZ* ppch, ULONG* pulValue) { return ReadDecimal(ppch, nullptr, pulValue) == DECIMAL_READ; }
