// The report's lines: the value field, the titles and the order.

#include "report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "capture.h"
#include "expected_output.h"

namespace {

using Block = std::array<ULONG, iQSV_MAX>;

// Only the stderr half of the capture is returned, so anything the report wrote to stdout would go
// unnoticed by these tests.
std::string ReportOf(const Block& block) {
  return CaptureOutput([&] { ReportSysInfo(block.data()); }).err;
}

TEST(ReportSysInfo, RightAlignsEachValueInThirteenColumns) {
  struct Case {
    ULONG ulValue;
    std::string field;
  } const cases[] = {
      {0, "            0"},          {1, "            1"},          {10, "           10"},
      {100, "          100"},        {260, "          260"},        {4096, "         4096"},
      {1000000000, "   1000000000"}, {2147483648, "   2147483648"}, {4294967295, "   4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ulValue);
    Block block = {};
    block[SlotPosition(QSV_PAGE_SIZE)] = c.ulValue;
    const std::string report = ReportOf(block);
    // The leading line break pins the field to the start of its line, so a fourteenth column of
    // padding fails too; the trailing one is the break that opens the next slot's line.
    const std::string line = "\n" + c.field + "=Page Size (bytes)\n";
    EXPECT_NE(report.find(line), std::string::npos) << report;
  }
}

TEST(ReportSysInfo, ListsEverySlotInOrderWithItsTitle) {
  Block block = {};
  for (int i = 0; i < iQSV_MAX; ++i) {
    // Values differ from slot to slot, so two swapped slots show up.
    block[static_cast<std::size_t>(i)] = static_cast<ULONG>(1000 + i);
  }
  std::string expected;
  for (int i = 0; i < iQSV_MAX; ++i) {
    // Nine spaces and four digits make the thirteen columns: slot 0 gives "         1000=".
    expected.append("\n         ").append(std::to_string(1000 + i)).append("=").append(kTitles[i]);
  }
  EXPECT_EQ(ReportOf(block), expected);
}

TEST(ReportSysInfo, EndsWithTheLastTitleUnterminated) {
  const std::string report = ReportOf(Block{});
  // Each line opens with its break, so the count equals the slots with none left over at the end.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), iQSV_MAX);
  EXPECT_EQ(report.front(), '\n');
  EXPECT_TRUE(report.ends_with("            0=Number of Processors in Machine")) << report;
}

}  // namespace
