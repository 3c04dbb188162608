// The Windows layer's query on this host: its contract, and the slots that
// Windows itself also tells a program in other ways.

#include "platform/sys_info.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Block = std::array<ULONG, iQSV_MAX>;

ULONG Slot(const Block& block, ULONG ulSlot) { return block[SlotPosition(ulSlot)]; }

Block Query() {
  Block block = {};
  EXPECT_EQ(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, block.data(), sizeof block), 0U);
  return block;
}

TEST(WindowsQuery, FillsTheWholeBlockOrRefusesTheRequest) {
  Block block = Query();
  for (ULONG ulUnmatched :
       {QSV_MAX_TEXT_SESSIONS, QSV_MAX_PM_SESSIONS, QSV_MAX_VDM_SESSIONS, QSV_MAX_WAIT, QSV_MIN_SLICE, QSV_MAX_SLICE}) {
    EXPECT_EQ(Slot(block, ulUnmatched), 0U) << "slot " << ulUnmatched;
  }
  EXPECT_TRUE(Slot(block, QSV_MAX_PATH_LENGTH) == 260 || Slot(block, QSV_MAX_PATH_LENGTH) == 32767);

  ULONG ulProcessors = 0;
  ASSERT_EQ(DosQuerySysInfo(QSV_NUMPROCESSORS, QSV_NUMPROCESSORS, &ulProcessors, sizeof ulProcessors), 0U);
  EXPECT_EQ(ulProcessors, Slot(block, QSV_NUMPROCESSORS));

  EXPECT_EQ(DosQuerySysInfo(0, QSV_NUMPROCESSORS, block.data(), sizeof block), 87U);
  EXPECT_EQ(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, block.data(), sizeof block - 1), 87U);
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
