// The Windows layer's query on this host: its contract, and the slots that
// Windows itself also tells a program in other ways.

#include "platform/sys_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host_settings.h"

namespace {

using Block = std::array<ULONG, iQSV_MAX>;

ULONG Slot(const Block& block, ULONG ulSlot) { return block[SlotPosition(ulSlot)]; }

Block Query() {
  Block block = {};
  EXPECT_EQ(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, block.data(), sizeof block), 0U);
  return block;
}

// The slot's value in a report of sysver's, or "" when the title is missing.
std::string ReportedValue(const std::string& report, const std::string& title) {
  const std::size_t iTitle = report.find("=" + title + "\r\n");
  if (iTitle == std::string::npos) {
    return "";
  }
  const std::size_t iLine = report.rfind('\n', iTitle);
  const std::string value =
      report.substr(iLine == std::string::npos ? 0 : iLine + 1, iTitle - (iLine == std::string::npos ? 0 : iLine + 1));
  return value.substr(value.find_first_not_of(' '));
}

// Only the real-time class stops the scheduler's boosts; the others keep
// them. Under Wine the class is kept as set, in this process and in a child
// whose class its parent sets before it starts (Windows passes no class but
// IDLE and BELOW_NORMAL down to children, and Wine 8 neither those nor the
// class flags of CreateProcess).
TEST(WindowsQuery, DynamicPriorityFollowsThePriorityClass) {
  struct Row {
    PriorityClass priority;
    ULONG fVariation;
  };
  std::string refused;
  for (const Row row : {Row{PriorityClass::kRealTime, 0}, Row{PriorityClass::kIdle, 1}, Row{PriorityClass::kHigh, 1},
                        Row{PriorityClass::kRealTime, 0}, Row{PriorityClass::kNormal, 1}}) {
    const int iClass = static_cast<int>(row.priority);
    if (!SetOwnPriorityClass(row.priority)) {
      refused.append(1, ' ').append(std::to_string(iClass));
      continue;
    }
    EXPECT_EQ(Slot(Query(), QSV_DYN_PRI_VARIATION), row.fVariation) << "class " << iClass;
    const std::string report = StderrOfChildInClass(SYSVER_BIN, {SYSVER_BIN, "1", "0", "v"}, row.priority);
    EXPECT_EQ(ReportedValue(report, "Dynamic Priority (0=Absolute, 1=Dynamic)"), std::to_string(row.fVariation))
        << "sysver.exe in class " << iClass << ":\n"
        << report;
  }
  SetOwnPriorityClass(PriorityClass::kNormal);
  if (!refused.empty()) {
    // Without the privilege to raise the base priority, Windows grants HIGH
    // for REALTIME; Wine grants every class.
    GTEST_SKIP() << "the host did not grant the classes" << refused;
  }
}

// With boosting off for the process, there is no variation to report.
TEST(WindowsQuery, DynamicPriorityFollowsThePriorityBoost) {
  if (!SetOwnPriorityBoost(false)) {
    SetOwnPriorityBoost(true);
    GTEST_SKIP() << "this host keeps no priority-boost setting: SetProcessPriorityBoost succeeds and "
                    "GetProcessPriorityBoost still reports boosting on (Wine 8 and 10)";
  }
  EXPECT_EQ(Slot(Query(), QSV_DYN_PRI_VARIATION), 0U);
  ASSERT_TRUE(SetOwnPriorityBoost(true));
  EXPECT_EQ(Slot(Query(), QSV_DYN_PRI_VARIATION), 1U);
}

// The foreground window's process: this test's, with a window of its own in
// front, both asked here and from a sysver.exe it starts, which has none.
TEST(WindowsQuery, ForegroundProcessOwnsTheForegroundWindow) {
  if (!BecomeForeground()) {
    GTEST_SKIP() << "no window could be brought to the foreground here (under Wine it needs a graphics driver; "
                    "the test prefix sets the null one)";
  }
  EXPECT_EQ(Slot(Query(), QSV_FOREGROUND_PROCESS), OwnProcessId());
  const std::string report = StderrOfChildInClass(SYSVER_BIN, {SYSVER_BIN, "1", "0", "v"}, PriorityClass::kNormal);
  EXPECT_EQ(ReportedValue(report, "Process ID of Current Foreground Session"), std::to_string(OwnProcessId()))
      << report;
}

// The console's session, as the page the kernel shares with every process
// says; under Wine, which has one session, ours. Since Vista session 0
// holds only services, so the console's is never 0.
TEST(WindowsQuery, ConsoleSessionIsTheSharedPagesOrOurs) {
  const ULONG ulSession = Slot(Query(), QSV_FOREGROUND_FS_SESSION);
  EXPECT_NE(ulSession, 0U);
  EXPECT_EQ(ulSession, ConsoleSessionId());
}

// The memory never paged out: the kernel's non-paged pool, as ntdll's own
// system figures count it, in bytes, saturated at 32 bits. It is read on
// both sides of the query until the pool holds still across one (Windows
// allocates from it all the time). Wine keeps no such pool and counts 0, so
// there the slot must be 0 too, whatever the host commits or has free.
TEST(WindowsQuery, ResidentMemoryIsTheNonpagedPool) {
  for (int iTry = 0; iTry < 100; ++iTry) {
    unsigned long long cbBefore = 0;
    unsigned long long cbAfter = 0;
    ASSERT_TRUE(NonpagedPoolBytes(&cbBefore));
    const ULONG ulSlot = Slot(Query(), QSV_TOTRESMEM);
    ASSERT_TRUE(NonpagedPoolBytes(&cbAfter));
    if (cbBefore == cbAfter) {
      EXPECT_EQ(ulSlot, cbBefore > 0xFFFFFFFFULL ? 0xFFFFFFFFU : static_cast<ULONG>(cbBefore));
      return;
    }
  }
  FAIL() << "the non-paged pool changed across each of 100 queries";
}

// Slot 20: the lower of the commit this process may still make and the free
// part of its own address space. A 32-bit process's space, 4 GiB under WOW64
// (it is large-address-aware, or it would be 2 GiB), is the lower limit on
// any host with more commit left, as here; a 64-bit process's 128 TiB never
// is (cross_check.sh moves the commit under a meminfo of its own). Windows
// counts the free space exactly, Wine as the space less the working set: it
// lies between the space less what VirtualQuery finds in use and the space.
TEST(WindowsQuery, PrivateAllocationIsBoundedByTheOwnAddressSpace) {
  constexpr unsigned long long cbTwoGiB = 1ULL << 31;
  const auto Saturated = [](unsigned long long cb) {
    return cb > 0xFFFFFFFFULL ? 0xFFFFFFFFU : static_cast<ULONG>(cb);
  };
  unsigned long long cbSpace = 0;
  unsigned long long cbInUseBefore = 0;
  unsigned long long cbInUseAfter = 0;
  unsigned long long cbCommitLeft = 0;
  ASSERT_TRUE(CommitLeftBytes(&cbCommitLeft));
  OwnAddressSpace(&cbSpace, &cbInUseBefore);
  const ULONG ulSlot = Slot(Query(), QSV_MAXPRMEM);
  OwnAddressSpace(&cbSpace, &cbInUseAfter);
  EXPECT_GT(cbSpace, cbTwoGiB) << "the address space of a program that is not large-address-aware";
  EXPECT_LE(ulSlot, Saturated(cbSpace));
  if (cbCommitLeft > cbSpace) {
    const unsigned long long cbInUse = cbInUseBefore > cbInUseAfter ? cbInUseBefore : cbInUseAfter;
    EXPECT_GE(ulSlot, Saturated(cbSpace - cbInUse)) << "in use: " << cbInUse << " of " << cbSpace;
    EXPECT_LT(ulSlot, 0xFFFFFFFFU) << "a 32-bit process's free space fits the slot";
  }
}

// Slot 10: the page size this process allocates in (GetSystemInfo), which is
// the native system's too, under WOW64 as well; not the 64 KiB granularity.
TEST(WindowsQuery, PageSizeIsTheNativeSystems) { EXPECT_EQ(Slot(Query(), QSV_PAGE_SIZE), NativePageSize()); }

// MAX_PATH unless ntdll says long paths are on; Wine 8 has no such call.
TEST(WindowsQuery, PathLengthIsMaxPathUnlessLongPathsAreOn) {
  bool fEnabled = false;
  const bool fKnown = LongPathsKnown(&fEnabled);
  EXPECT_EQ(Slot(Query(), QSV_MAX_PATH_LENGTH), fKnown && fEnabled ? 32767U : 260U);
}

TEST(WindowsQuery, FillsTheWholeBlockOrRefusesTheRequest) {
  Block block = Query();
  for (ULONG ulUnmatched :
       {QSV_MAX_TEXT_SESSIONS, QSV_MAX_PM_SESSIONS, QSV_MAX_VDM_SESSIONS, QSV_MAX_WAIT, QSV_MIN_SLICE, QSV_MAX_SLICE}) {
    EXPECT_EQ(Slot(block, ulUnmatched), 0U) << "slot " << ulUnmatched;
  }

  ULONG ulProcessors = 0;
  ASSERT_EQ(DosQuerySysInfo(QSV_NUMPROCESSORS, QSV_NUMPROCESSORS, &ulProcessors, sizeof ulProcessors), 0U);
  EXPECT_EQ(ulProcessors, Slot(block, QSV_NUMPROCESSORS));

  EXPECT_EQ(DosQuerySysInfo(0, QSV_NUMPROCESSORS, block.data(), sizeof block), 87U);
  EXPECT_EQ(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, block.data(), sizeof block - 1), 87U);
}

// Every range from 1-1 to 26-26 against two whole queries, one just before
// and one just after it. A slot that holds still must be the whole query's.
// A clock (14 to 16) must lie between the two, counted from the first in 32
// bits, so that a wrap in between still counts. What moves with the host and
// with the other tests (19 to 21, the commit and address space still free;
// 25, the foreground window's process) must lie between the lower and the
// higher of the two; as it may also move away and back within one range, a
// range that misses is asked again, up to 20 times, and fails only when
// every try misses.
TEST(WindowsQuery, EveryRangeGivesTheWholeQuerysSlots) {
  enum class Kind { kStill, kClock, kMoving };
  const auto KindOf = [](ULONG ulSlot) {
    switch (ulSlot) {
      case 14:
      case 15:
      case 16:
        return Kind::kClock;
      case 19:
      case 20:
      case 21:
      case 25:
        return Kind::kMoving;
      default:
        return Kind::kStill;
    }
  };
  // What is wrong with the range's slots, or "" when nothing is.
  const auto Misses = [&](ULONG ulFirst, ULONG ulLast, const Block& before, const Block& ranged, const Block& after) {
    std::string misses;
    for (ULONG ulSlot = ulFirst; ulSlot <= ulLast; ++ulSlot) {
      const std::uint32_t ulGot = ranged[ulSlot - ulFirst];
      const std::uint32_t ulBefore = Slot(before, ulSlot);
      const std::uint32_t ulAfter = Slot(after, ulSlot);
      bool fRight = false;
      switch (KindOf(ulSlot)) {
        case Kind::kStill:
          fRight = ulGot == ulBefore && ulGot == ulAfter;
          break;
        case Kind::kClock:
          fRight = static_cast<std::uint32_t>(ulGot - ulBefore) <= static_cast<std::uint32_t>(ulAfter - ulBefore);
          break;
        case Kind::kMoving:
          fRight = std::min(ulBefore, ulAfter) <= ulGot && ulGot <= std::max(ulBefore, ulAfter);
          break;
      }
      if (!fRight) {
        misses += " slot " + std::to_string(ulSlot) + ": " + std::to_string(ulGot) + ", the whole queries " +
                  std::to_string(ulBefore) + " and " + std::to_string(ulAfter) + ";";
      }
    }
    return misses;
  };
  for (ULONG ulFirst = 1; ulFirst <= 26; ++ulFirst) {
    for (ULONG ulLast = ulFirst; ulLast <= 26; ++ulLast) {
      std::string misses;
      for (int iTry = 0; iTry < 20; ++iTry) {
        const Block before = Query();
        Block ranged = {};
        ranged.fill(0xDEADBEEF);
        const APIRET ulRc = DosQuerySysInfo(ulFirst, ulLast, ranged.data(), (ulLast - ulFirst + 1) * sizeof(ULONG));
        const Block after = Query();
        ASSERT_EQ(ulRc, 0U) << "range " << ulFirst << "-" << ulLast;
        for (std::size_t iPast = ulLast - ulFirst + 1; iPast < ranged.size(); ++iPast) {
          ASSERT_EQ(ranged[iPast], 0xDEADBEEFU) << "range " << ulFirst << "-" << ulLast << " wrote past its buffer";
        }
        misses = Misses(ulFirst, ulLast, before, ranged, after);
        if (misses.empty()) {
          break;
        }
      }
      EXPECT_EQ(misses, "") << "range " << ulFirst << "-" << ulLast << ", in each of 20 tries";
    }
  }
}

// What every Windows process finds in its environment.
TEST(WindowsQuery, AgreesWithTheEnvironment) {
  const Block block = Query();
  const char* pszProcessors = std::getenv("NUMBER_OF_PROCESSORS");
  const char* pszSystemDrive = std::getenv("SystemDrive");
  ASSERT_NE(pszProcessors, nullptr);
  ASSERT_NE(pszSystemDrive, nullptr);
  EXPECT_EQ(Slot(block, QSV_NUMPROCESSORS), std::strtoul(pszProcessors, nullptr, 10));
  EXPECT_EQ(std::string(pszSystemDrive).size(), 2U);
  EXPECT_EQ(Slot(block, QSV_BOOT_DRIVE), static_cast<ULONG>((pszSystemDrive[0] & ~0x20) - 'A' + 1)) << pszSystemDrive;
}

// cmd's "ver" says "Microsoft Windows [Version 10.0.19045.3803]" on Windows
// and "Microsoft Windows 10.0.18362" under Wine: the version is its first
// number, MAJOR.MINOR.BUILD.
TEST(WindowsQuery, VersionIsWhatVerSays) {
  std::FILE* pipe = _popen("cmd /c ver", "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buf[256];
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
    text += buf;
  }
  _pclose(pipe);
  const std::size_t iVersion = text.find_first_of("0123456789");
  ASSERT_NE(iVersion, std::string::npos) << text;
  const Block block = Query();
  const std::string expected = std::to_string(Slot(block, QSV_VERSION_MAJOR)) + "." +
                               std::to_string(Slot(block, QSV_VERSION_MINOR)) + "." +
                               std::to_string(Slot(block, QSV_VERSION_REVISION));
  EXPECT_EQ(text.substr(iVersion, expected.size()), expected) << text;
  const char chAfter = text.size() > iVersion + expected.size() ? text[iVersion + expected.size()] : ' ';
  EXPECT_FALSE(chAfter >= '0' && chAfter <= '9') << "ver's build number is longer: " << text;
}

TEST(WindowsQuery, TimeIsTheWallClockInMilliseconds) {
  const auto Ms = [](std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  };
  const auto llBefore = Ms(std::chrono::system_clock::now());
  const Block block = Query();
  const auto llAfter = Ms(std::chrono::system_clock::now());
  const auto llNow =
      static_cast<long long>((std::uint64_t{Slot(block, QSV_TIME_HIGH)} << 32) | Slot(block, QSV_TIME_LOW));
  EXPECT_GE(llNow, llBefore - 1);
  EXPECT_LE(llNow, llAfter + 1);
}

}  // namespace
