/*
 * Turns clock readings, shared-memory limits and the text of kernel files into numbers, with no
 * system call and no state kept between calls. The text parsers share one digit reader, built on
 * the saturating add and multiply, so an oversized figure sticks at the 64-bit maximum instead of
 * wrapping to a small one. Results bound for a slot are narrowed last, after the 64-bit
 * arithmetic.
 */
#include "platform/linux/readers.h"

#include <cstring>

#include "slots.h"

// Compares by subtracting, since a + b could already have wrapped.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b) {
  return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

ULONG SharedMemoryLimitOf(std::uint64_t ullMaxBytes, std::uint64_t ullAllPages, std::uint64_t ullPageSize) {
  // A wrapped product could come out below ullMaxBytes and be taken as the limit.
  const std::uint64_t ullAllBytes = SaturatingMultiply(ullAllPages, ullPageSize);
  return SaturateToSlot(ullMaxBytes < ullAllBytes ? ullMaxBytes : ullAllBytes);
}

std::uint64_t MillisecondsOf(const timespec& ts) {
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000U + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000U;
}

std::uint64_t RoundedUnits(const timespec& ts, std::uint64_t cNsPerUnit) {
  const std::uint64_t ullNs =
      static_cast<std::uint64_t>(ts.tv_sec) * 1000000000U + static_cast<std::uint64_t>(ts.tv_nsec);
  // Adding half a unit first makes the division round: 3333333 ns in units of 100000 gives 33, and
  // 3360000 gives 34.
  const std::uint64_t ullUnits = (ullNs + cNsPerUnit / 2) / cNsPerUnit;
  return ullUnits == 0 && ullNs != 0 ? 1 : ullUnits;
}

namespace {

BOOL IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads the digits at *ppch, saturating, and leaves *ppch behind them.
std::uint64_t ReadDigits(PSZ* ppch) {
  std::uint64_t ullValue = 0;
  for (; IsDigit(**ppch); ++*ppch) {
    // At the maximum the value stays put, but the remaining digits are still consumed, so the
    // caller finds the separator next.
    ullValue = SaturatingAdd(SaturatingMultiply(ullValue, 10), static_cast<std::uint64_t>(**ppch - '0'));
  }
  return ullValue;
}

// Finds "Key:   1234 kB" at the start of a line; the figure in kB.
BOOL FindMemInfoKb(PSZ pszMemInfo, PSZ pszKey, std::uint64_t* pullKb) {
  const std::size_t cchKey = std::strlen(pszKey);
  for (PSZ pszLine = pszMemInfo; pszLine != nullptr && *pszLine != '\0';) {
    // The colon rules out a longer key that merely starts with pszKey.
    if (std::strncmp(pszLine, pszKey, cchKey) == 0 && pszLine[cchKey] == ':') {
      PSZ pch = pszLine + cchKey + 1;
      while (*pch == ' ' || *pch == '\t') {
        ++pch;
      }
      if (!IsDigit(*pch)) {
        // A key without a figure ends the search, leaving *pullKb untouched.
        return FALSE;
      }
      *pullKb = ReadDigits(&pch);
      return TRUE;
    }
    pszLine = std::strchr(pszLine, '\n');
    if (pszLine != nullptr) {
      ++pszLine;
    }
  }
  return FALSE;
}

std::uint64_t KbToBytes(std::uint64_t ullKb) { return SaturatingMultiply(ullKb, 1024); }

}  // namespace

void ParseKernelRelease(PSZ pszRelease, ULONG aulVersion[3]) {
  aulVersion[0] = aulVersion[1] = aulVersion[2] = 0;
  PSZ pch = pszRelease;
  for (int iField = 0; iField < 3; ++iField) {
    aulVersion[iField] = SaturateToSlot(ReadDigits(&pch));
    if (*pch != '.') {
      break;
    }
    ++pch;
  }
}

MemInfoFigures ParseMemInfo(PSZ pszMemInfo) {
  MemInfoFigures figures = {0, 0};
  std::uint64_t ullKb = 0;
  if (FindMemInfoKb(pszMemInfo, "Unevictable", &ullKb)) {
    figures.ulResident = SaturateToSlot(KbToBytes(ullKb));
  }
  // Free swap counts only alongside MemAvailable; alone it leaves the figure 0.
  if (FindMemInfoKb(pszMemInfo, "MemAvailable", &ullKb)) {
    std::uint64_t ullSwapKb = 0;
    if (!FindMemInfoKb(pszMemInfo, "SwapFree", &ullSwapKb)) {
      ullSwapKb = 0;  // a kernel without swap support
    }
    figures.ulAvailable = SaturateToSlot(SaturatingAdd(KbToBytes(ullKb), KbToBytes(ullSwapKb)));
  }
  return figures;
}

BOOL ReadLeadingDecimal(PSZ pszText, std::uint64_t* pullValue) {
  PSZ pch = pszText;
  // Leading blanks or a sign also fail, and *pullValue then keeps its old value.
  if (!IsDigit(*pch)) {
    return FALSE;
  }
  *pullValue = ReadDigits(&pch);
  return TRUE;
}
