// The Linux layer's pure pieces under good and bad host data.

#include "platform/linux/readers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "release_strings.h"
#include "slots.h"

namespace {

// Slots are 32 bits wide, so larger values must stop at 4294967295. Plain truncation would turn 24
// GiB, which is exactly 6 * 2^32, into 0. The 64-bit helpers must stop at UINT64_MAX in the same
// way: 2^32 * 2^31 still fits as 2^63, while 2^32 * 2^32 is one past the range. Zero is tried on
// either side because a product with it is 0 however large the other factor is.
TEST(LinuxReaders, SaturatesWhatDoesNotFitASlot) {
  EXPECT_EQ(SaturateToSlot(4294967295ULL), 4294967295U);
  EXPECT_EQ(SaturateToSlot(4294967296ULL), 4294967295U);
  EXPECT_EQ(SaturateToSlot(24ULL << 30), 4294967295U);  // 24 GiB must not wrap to a small number
  EXPECT_EQ(SaturatingMultiply(UINT64_MAX / 2, 3), UINT64_MAX);
  EXPECT_EQ(SaturatingMultiply(0, UINT64_MAX), 0U);
  EXPECT_EQ(SaturatingMultiply(UINT64_MAX, 0), 0U);
  EXPECT_EQ(SaturatingMultiply(1ULL << 32, 1ULL << 31), 1ULL << 63);
  EXPECT_EQ(SaturatingMultiply(1ULL << 32, 1ULL << 32), UINT64_MAX);
  EXPECT_EQ(SaturatingAdd(UINT64_MAX, 1), UINT64_MAX);
  EXPECT_EQ(SaturatingAdd(2, 3), 5U);
}

// Slot 21 from shmmax in bytes and shmall in pages, at the page sizes of
// the targets' kernels: a page counted at 4096 bytes, or shmall counted as
// bytes, gives another figure at 16 and 64 KiB; each page size has a total
// just below 4 GiB and one at it.
TEST(LinuxReaders, SharedMemoryIsTheLowerLimitInBytesSaturated) {
  constexpr std::uint64_t kNoMax = 18446744073692774399ULL;  // the kernel's default shmmax and shmall
  struct Case {
    std::uint64_t ullMaxBytes;
    std::uint64_t ullAllPages;
    std::uint64_t ullPageSize;
    ULONG ulExpected;
  } const cases[] = {
      {kNoMax, 1000, 4096, 4096000},
      {kNoMax, 1000, 16384, 16384000},
      {kNoMax, 1000, 65536, 65536000},
      {kNoMax, 1048575, 4096, 4294963200U},
      {kNoMax, 1048576, 4096, 4294967295U},
      {kNoMax, 262143, 16384, 4294950912U},
      {kNoMax, 262144, 16384, 4294967295U},
      {kNoMax, 65535, 65536, 4294901760U},
      {kNoMax, 65536, 65536, 4294967295U},
      {1048576, 1000000, 65536, 1048576},  // shmmax the lower
      {4294967295U, kNoMax, 16384, 4294967295U},
      {4294967296ULL, kNoMax, 16384, 4294967295U},
      {kNoMax, kNoMax, 65536, 4294967295U},
      {kNoMax, (1ULL << 48) + 1, 65536, 4294967295U},  // 2^64 + 65536 bytes: a wrap would leave one page
      {kNoMax, 1000, 0, 0},                            // no page size read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("shmmax " + std::to_string(c.ullMaxBytes) + ", shmall " + std::to_string(c.ullAllPages) +
                 " pages of " + std::to_string(c.ullPageSize));
    EXPECT_EQ(SharedMemoryLimitOf(c.ullMaxBytes, c.ullAllPages, c.ullPageSize), c.ulExpected);
  }
}

TEST(LinuxReaders, ReadsTheKernelRelease) {
  struct Case {
    const char* pszRelease;
    std::array<ULONG, 3> aulExpected;
  } const cases[] = {
      {"6.18.44-fc-v4990", {6, 18, 44}},
      {"6.18-rc1", {6, 18, 0}},
      {"6.18-foo.3", {6, 18, 0}},  // no '.' after 18: the revision is not read
      {"6", {6, 0, 0}},
      {"", {0, 0, 0}},
      {"99999999999.1.2", {4294967295U, 1, 2}},
      {"18446744073709551621.1.2", {4294967295U, 1, 2}},  // 2^64 + 5: a wrap would leave 5
      {"5.10.0.1", {5, 10, 0}},
      {"6..3", {6, 0, 3}},
      {"x6.1", {0, 0, 0}},
      {"4.19.0-26-amd64", {4, 19, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszRelease);
    std::array<ULONG, 3> aulVersion = {7, 7, 7};
    ParseKernelRelease(c.pszRelease, aulVersion.data());
    EXPECT_EQ(aulVersion, c.aulExpected);
  }
}

// The same check over the table in release_strings.h; the trace names the entry's origin, so a
// failure points to its row.
TEST(LinuxReaders, ReadsRealReleases) {
  for (const ReleaseString& release : kReleaseStrings) {
    SCOPED_TRACE(std::string(release.pszWhere) + ": " + release.pszRelease);
    std::array<ULONG, 3> aulVersion = {7, 7, 7};
    ParseKernelRelease(release.pszRelease, aulVersion.data());
    EXPECT_EQ(aulVersion, release.aulVersion);
  }
}

TEST(LinuxReaders, ReadsMemInfo) {
  struct Case {
    const char* pszName;
    std::string text;
    ULONG ulResident;
    ULONG ulAvailable;
  } const cases[] = {
      {"a usual text",
       "MemTotal:       24680656 kB\nMemFree:        24000000 kB\nMemAvailable:     100000 kB\n"
       "Unevictable:       15928 kB\nSwapTotal:          2048 kB\nSwapFree:           1024 kB\n",
       15928U * 1024, (100000U + 1024) * 1024},
      {"no SwapFree", "MemAvailable:       1000 kB\nUnevictable:          1 kB\n", 1024, 1024000},
      {"no MemAvailable", "MemFree:  1000 kB\nUnevictable:  2 kB\nSwapFree:  5 kB\n", 2048, 0},
      {"no Unevictable", "MemAvailable:  3 kB\n", 0, 3072},
      {"empty", "", 0, 0},
      {"a figure that must saturate", "MemAvailable:   24370632 kB\nUnevictable: 99999999999999999999999 kB\n",
       4294967295U, 4294967295U},
      {"figures past 64 bits that would wrap below 32",  // 2^64 + 5 and 2^64 + 3 kB
       "MemAvailable: 18446744073709551619 kB\nUnevictable: 18446744073709551621 kB\n", 4294967295U, 4294967295U},
      {"a key only as the tail of another", "XMemAvailable: 5 kB\nSwapFreeX: 9 kB\nUnevictableX: 1 kB\n", 0, 0},
      {"a longer key before each real one",
       "UnevictableX: 1 kB\nUnevictable: 2 kB\nMemAvailableX: 5 kB\nMemAvailable: 6 kB\nSwapFreeX: 9 kB\nSwapFree: 1 "
       "kB\n",
       2048, 7168},
      {"a key without a figure", "MemAvailable: kB\nUnevictable:\n", 0, 0},
      {"no final newline", "Unevictable:   4 kB", 4096, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const MemInfoFigures figures = ParseMemInfo(c.text.c_str());
    EXPECT_EQ(figures.ulResident, c.ulResident);
    EXPECT_EQ(figures.ulAvailable, c.ulAvailable);
  }
}

// A one-number /proc file's figure in 64 bits: a text that goes past them
// saturates, one that does not begin with a digit is no figure.
TEST(LinuxReaders, ReadsALeadingDecimal) {
  struct Case {
    const char* pszText;
    bool fRead;
    std::uint64_t ullValue;
  } const cases[] = {
      {"123\n", true, 123},
      {"0", true, 0},
      {"4294967296 extra", true, 4294967296ULL},
      {"18446744073709551615", true, UINT64_MAX},
      {"18446744073709551616", true, UINT64_MAX},  // 2^64: a wrap would leave 0
      {"18446744073709551621", true, UINT64_MAX},  // 2^64 + 5: a wrap would leave 5
      {"99999999999999999999999", true, UINT64_MAX},
      {"", false, 7},
      {" 12", false, 7},
      {"-1", false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    std::uint64_t ullValue = 7;
    EXPECT_EQ(static_cast<bool>(ReadLeadingDecimal(c.pszText, &ullValue)), c.fRead);
    EXPECT_EQ(ullValue, c.ullValue);
  }
}

// Whole milliseconds of a reading, in 64 bits: past 2038, where a 32-bit
// second count ends, and past 2106, where an unsigned one does.
TEST(LinuxReaders, ConvertsClockReadingsBeyondThirtyTwoBits) {
  struct Case {
    std::int64_t llSeconds;
    long lNanoseconds;
    std::uint64_t ullMs;
  } const cases[] = {
      {0, 999999, 0},
      {1, 999999999, 1999},
      {2147483647, 0, 2147483647000ULL},
      {2147483648, 500000000, 2147483648500ULL},  // 2038-01-19T03:14:08.5Z
      {4294967296, 1000000, 4294967296001ULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.llSeconds);
    timespec ts = {};
    // The cases from 2147483648 seconds on keep their value only where time_t has 64 bits.
    ts.tv_sec = static_cast<time_t>(c.llSeconds);
    ts.tv_nsec = c.lNanoseconds;
    // The part below a millisecond is cut off, not rounded: 999999 ns gives 0, and 1 s with
    // 999999999 ns gives 1999.
    EXPECT_EQ(MillisecondsOf(ts), c.ullMs);
  }
}

// Rounds to the nearest unit, halves upward: 150000 ns in units of 100000 is 1.5 and gives 2,
// while 15625000 ns is 156.25 and gives 156. A span above zero gives at least 1, so 49999 ns,
// which would round to 0, gives 1; only a span of 0 gives 0.
TEST(LinuxReaders, RoundsASpanButNeverToZero) {
  struct Case {
    long lNanoseconds;
    std::uint64_t cNsPerUnit;
    std::uint64_t ullUnits;
  } const cases[] = {
      {4000000, 100000, 40}, {3999999, 100000, 40}, {1, 100000, 1},        {0, 100000, 0},
      {49999, 100000, 1},    {150000, 100000, 2},   {4000000, 1000000, 4}, {15625000, 100000, 156},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lNanoseconds) + " ns in units of " + std::to_string(c.cNsPerUnit));
    EXPECT_EQ(RoundedUnits(timespec{0, c.lNanoseconds}, c.cNsPerUnit), c.ullUnits);
  }
}

}  // namespace
