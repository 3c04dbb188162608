// The run's result as a Windows exit status: all 32 bits, as they are.

#include "platform/host_process.h"

#include <gtest/gtest.h>

namespace {

TEST(HostExitStatus, PassesTheResultWhole) {
  for (const int iResult : {0, -1, 1, 255, 256, 2040, 2560, 2815, -2, static_cast<int>(0x80000001U)}) {
    EXPECT_EQ(HostExitStatus(iResult), iResult);
  }
}

}  // namespace
