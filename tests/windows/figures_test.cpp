// The Windows layer's arithmetic between the host's readings and the slots,
// over figures on both sides of each edge: a tenth of a millisecond, 4 GiB,
// 64 bits, 1970.

#include "platform/windows/figures.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint64_t ullGiB = 1ULL << 30;

TEST(WindowsFigures, TickInTenthsOfAMillisecondRoundedButNeverToZero) {
  struct Row {
    std::uint32_t ulHundredNs;
    ULONG ulTenths;
  };
  for (const Row row : {
           Row{0, 0},                  // no answer stays 0
           Row{1, 1},                  // 0.1 us: not rounded away
           Row{499, 1},                // just below half a tenth
           Row{500, 1},                // half a tenth: rounds up
           Row{501, 1},                //
           Row{999, 1},                //
           Row{1000, 1},               // one tenth exactly
           Row{1001, 1},               //
           Row{1499, 1},               //
           Row{1500, 2},               // one and a half tenths: up
           Row{9999, 10},              // 1 ms, nearly
           Row{10000, 10},             // 1 ms
           Row{156250, 156},           // 15.625 ms, Windows' usual tick
           Row{4294967295U, 4294967},  // the widest increment does not wrap
       }) {
    EXPECT_EQ(TenthsOfMs(row.ulHundredNs), row.ulTenths) << row.ulHundredNs << " x 100 ns";
  }
}

TEST(WindowsFigures, PagesInBytesSaturateAtFourGiB) {
  struct Row {
    std::uint64_t cPages;
    std::uint64_t cbPage;
    ULONG ulSlot;
  };
  for (const Row row : {
           Row{0, 4096, 0}, Row{3, 4096, 12288},        // bytes, not pages
           Row{3, 65536, 196608},                       // the page size the host reports
           Row{1048575, 4096, 4294963200U},             // 4 GiB less a page
           Row{1048576, 4096, 4294967295U},             // 4 GiB exactly: one beyond the slot
           Row{1048577, 4096, 4294967295U},             //
           Row{6170163, 4096, 4294967295U},             // this host's commit limit
           Row{(1ULL << 52) + 1, 4096, 4294967295U},    // the product wraps 64 bits to 4096
           Row{0xFFFFFFFFFFFFFFFFULL, 1, 4294967295U},  //
           Row{4294967295U, 0, 0},                      // no page size: no bytes
       }) {
    EXPECT_EQ(SlotOfPages(row.cPages, row.cbPage), row.ulSlot) << row.cPages << " x " << row.cbPage;
  }
}

TEST(WindowsFigures, CommitLeftIsTheLimitLessTheTotal) {
  EXPECT_EQ(CommitLeftPages(6170163, 279674), 5890489U);
  EXPECT_EQ(CommitLeftPages(100, 100), 0U);
  EXPECT_EQ(CommitLeftPages(100, 101), 0U);  // more committed than the limit: none left, not 2^64 - 1
  EXPECT_EQ(CommitLeftPages(0, 0), 0U);
}

TEST(WindowsFigures, LowerOfTwoLimitsSaturated) {
  struct Row {
    std::uint64_t cbOne;
    std::uint64_t cbOther;
    ULONG ulSlot;
  };
  for (const Row row : {
           Row{723517440, 140737475612672ULL, 723517440},     // the page file below the address space
           Row{140737475612672ULL, 723517440, 723517440},     // either order
           Row{2 * ullGiB, 3 * ullGiB, 2147483648U},          // a 32-bit process's address space
           Row{4 * ullGiB - 1, 5 * ullGiB, 4294967295U},      // the lower just fits
           Row{4 * ullGiB - 2, 4 * ullGiB - 1, 4294967294U},  //
           Row{5 * ullGiB, 4 * ullGiB - 2, 4294967294U},      // the higher beyond 4 GiB does not count
           Row{5 * ullGiB, 6 * ullGiB, 4294967295U},          // both beyond: saturated
           Row{0, 6 * ullGiB, 0},                             //
       }) {
    EXPECT_EQ(SlotOfLower(row.cbOne, row.cbOther), row.ulSlot) << row.cbOne << " and " << row.cbOther;
  }
}

TEST(WindowsFigures, FileTimeInMillisecondsSince1970) {
  constexpr std::uint64_t ullAt1970 = 116444736000000000ULL;
  struct Row {
    std::uint64_t ullFileTime;
    std::uint64_t ullMs;
  };
  for (const Row row : {
           Row{0, 0},                                                // before 1970
           Row{ullAt1970 - 1, 0},                                    //
           Row{ullAt1970, 0},                                        //
           Row{ullAt1970 + 9999, 0},                                 // 100 ns units, 10000 to the ms
           Row{ullAt1970 + 10000, 1},                                //
           Row{ullAt1970 + 4294967296ULL * 10000, 4294967296ULL},    // beyond 32 bits of ms: 2106-02-07
           Row{ullAt1970 + 17663234400000000ULL, 1766323440000ULL},  // 2025-12-21 13:24 UTC
       }) {
    EXPECT_EQ(MillisecondsSince1970(row.ullFileTime), row.ullMs) << row.ullFileTime;
  }
}

}  // namespace
