// The run's result as a Linux exit status.

#include "platform/host_process.h"

#include <gtest/gtest.h>

namespace {

// A low byte of 0 would read as "not above" and one of 255 as a failure: 254.
TEST(HostExitStatus, KeepsTheThreeOutcomesApart) {
  struct Case {
    int iResult;
    int iExpected;
  } const cases[] = {
      {0, 0},
      {-1, 255},
      {1, 1},
      {254, 254},
      {2040, 248},
      {3000, 184},
      {2100, 52},
      {2560, 254},
      {255, 254},
      {511, 254},
      {-2, 254},
      {-256, 254},
      {static_cast<int>(0x80000001U), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iResult);
    EXPECT_EQ(HostExitStatus(c.iResult), c.iExpected);
  }
}

}  // namespace
