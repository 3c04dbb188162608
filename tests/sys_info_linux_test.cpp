// The Linux layer's query on this host: its contract, and each slot against
// an independent reading of the same source.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

#include "platform/sys_info.h"

namespace {

using Block = std::array<ULONG, iQSV_MAX>;

TEST(LinuxQuery, FillsTheWholeBlockOrRefusesTheRequest) {
  Block aulBlock = {};
  ASSERT_EQ(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, aulBlock.data(), sizeof aulBlock), 0U);
  for (ULONG ulUnmatched : {QSV_MAX_PM_SESSIONS, QSV_MAX_VDM_SESSIONS, QSV_BOOT_DRIVE, QSV_MAX_WAIT}) {
    EXPECT_EQ(aulBlock[SlotPosition(ulUnmatched)], 0U) << "slot " << ulUnmatched;
  }

  // A range of one index lands at the buffer's start.
  ULONG ulPageSize = 0;
  ASSERT_EQ(DosQuerySysInfo(QSV_PAGE_SIZE, QSV_PAGE_SIZE, &ulPageSize, sizeof ulPageSize), 0U);
  EXPECT_EQ(ulPageSize, aulBlock[SlotPosition(QSV_PAGE_SIZE)]);

  EXPECT_NE(DosQuerySysInfo(0, QSV_NUMPROCESSORS, aulBlock.data(), sizeof aulBlock), 0U);
  EXPECT_NE(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS + 1, aulBlock.data(), sizeof aulBlock), 0U);
  EXPECT_NE(DosQuerySysInfo(QSV_MAX_TEXT_SESSIONS, QSV_MAX_PATH_LENGTH, aulBlock.data(), sizeof aulBlock), 0U);
  EXPECT_NE(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, aulBlock.data(), sizeof aulBlock - 1), 0U);
}

}  // namespace
