// The Linux layer's pure pieces: 64-bit arithmetic that saturates into a
// slot, and the readers of the host's texts. Kept apart from the system calls
// so that bad host data can be tried without a host that produces it.
#pragma once

#include <cstdint>

#include "types.h"

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b);
std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b);

// A quantity as a slot holds it: 4294967295 when it does not fit 32 bits.
ULONG SaturateToSlot(std::uint64_t ullValue);

// The kernel release ("6.18.44-fc") as major, minor and revision: the leading
// digits of each dot-separated field, going on to the next field only after
// a '.', so "6.18-rc1" gives 6, 18, 0. Missing fields are 0.
void ParseKernelRelease(const char* pszRelease, ULONG aulVersion[3]);

struct MemInfoFigures {
  ULONG ulResident;   // Unevictable, in bytes; 0 when the key is missing
  ULONG ulAvailable;  // MemAvailable + SwapFree, in bytes; 0 without MemAvailable
};

// Reads the figures from the text of /proc/meminfo.
MemInfoFigures ParseMemInfo(const char* pszMemInfo);
