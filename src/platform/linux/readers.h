// The Linux layer's pure pieces: 64-bit arithmetic that saturates into a
// slot, the conversions of the clocks' readings, and the readers of the
// host's texts. Kept apart from the system calls so that bad host data and
// far-off times can be tried without a host that produces them.
#pragma once

#include <cstdint>
#include <ctime>

#include "types.h"

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b);
std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b);

// Slot 21: the lower of the largest segment, ullMaxBytes (shmmax), and the
// system-wide total, ullAllPages (shmall) pages of ullPageSize bytes.
ULONG SharedMemoryLimitOf(std::uint64_t ullMaxBytes, std::uint64_t ullAllPages, std::uint64_t ullPageSize);

// A clock's reading in whole milliseconds, in 64 bits.
std::uint64_t MillisecondsOf(const timespec& ts);

// A span in units of cNsPerUnit nanoseconds, rounded to the nearest unit but
// never a non-zero span to 0.
std::uint64_t RoundedUnits(const timespec& ts, std::uint64_t cNsPerUnit);

// The kernel release ("6.18.44-fc") as major, minor and revision: the leading
// digits of each dot-separated field, going on to the next field only after
// a '.', so "6.18-rc1" gives 6, 18, 0. Missing fields are 0.
void ParseKernelRelease(PSZ pszRelease, ULONG aulVersion[3]);

struct MemInfoFigures {
  ULONG ulResident;   // Unevictable, in bytes; 0 when the key is missing
  ULONG ulAvailable;  // MemAvailable + SwapFree, in bytes; 0 without MemAvailable
};

// Reads the figures from the text of /proc/meminfo.
MemInfoFigures ParseMemInfo(PSZ pszMemInfo);

// The leading decimal of a text such as a one-number /proc file holds, in
// 64 bits, saturating; FALSE when the text does not begin with a digit.
BOOL ReadLeadingDecimal(PSZ pszText, std::uint64_t* pullValue);
