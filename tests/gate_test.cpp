// The whole-version test in this process, against the double's layer: the
// comparison of whole versions under each operator, and whole runs.

#include "gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "gate_cases.h"
#include "in_process.h"
#include "whole_version.h"

namespace {

TEST(WholeVersion, EachOperatorOnBelowAtAndAbove) {
  // Pairs of running and required versions, each in one order; every
  // component decides once, the higher ones over the lower.
  struct Pair {
    WholeVersion running;
    WholeVersion required;
    int iOrder;
  } const pairs[] = {
      {{5, 10, 0}, {5, 10, 0}, 0},
      {{5, 10, 1}, {5, 10, 0}, 1},
      {{5, 10, 0}, {5, 10, 1}, -1},
      {{5, 11, 0}, {5, 10, 99}, 1},
      {{5, 9, 99}, {5, 10, 0}, -1},
      {{6, 0, 0}, {5, 99, 99}, 1},
      {{4, 99, 99}, {5, 0, 0}, -1},
      {{4294967295U, 4294967295U, 4294967295U}, {4294967295U, 4294967295U, 4294967294U}, 1},
      {{0, 0, 0}, {0, 0, 1}, -1},
      {{2147483648U, 0, 0}, {2147483647U, 0, 0}, 1},  // unsigned: the top bit is no sign
      // 2^31 and more apart, where a difference read as signed has the wrong sign.
      {{2147483648U, 0, 0}, {0, 0, 0}, 1},
      {{0, 0, 0}, {4294967295U, 0, 0}, -1},
      {{7, 3000000000U, 0}, {7, 1, 0}, 1},
      {{7, 1, 0}, {7, 3000000001U, 0}, -1},
      {{7, 1, 2147483648U}, {7, 1, 0}, 1},
      {{7, 1, 0}, {7, 1, 4294967294U}, -1},
  };
  struct Operator {
    VersionOperator op;
    bool afHolds[3];  // for an order of -1, 0 and 1
  } const operators[] = {
      {OP_EQ, {false, true, false}}, {OP_NE, {true, false, true}},  {OP_LT, {true, false, false}},
      {OP_LE, {true, true, false}},  {OP_GT, {false, false, true}}, {OP_GE, {false, true, true}},
  };
  for (const Pair& pair : pairs) {
    for (const Operator& o : operators) {
      SCOPED_TRACE(testing::Message() << "operator " << o.op << ", order " << pair.iOrder << ", running "
                                      << pair.running.ulMajor << "." << pair.running.ulMinor << "."
                                      << pair.running.ulRevision);
      EXPECT_EQ(VersionRelationHolds(pair.running, o.op, pair.required) != FALSE, o.afHolds[pair.iOrder + 1]);
    }
  }
}

TEST(WholeVersion, ReadsOnlyWholeVersionTexts) {
  WholeVersion version = {1, 2, 3};
  EXPECT_TRUE(ReadWholeVersion("10.0.22000", &version));
  EXPECT_EQ(version.ulMajor, 10U);
  EXPECT_EQ(version.ulMinor, 0U);
  EXPECT_EQ(version.ulRevision, 22000U);
  EXPECT_TRUE(ReadWholeVersion("6.1", &version));
  EXPECT_EQ(version.ulRevision, 0U);
  EXPECT_TRUE(ReadWholeVersion("10.0.22000", &version));
  EXPECT_TRUE(ReadWholeVersion("5", &version));  // MAJOR alone: the others are 0, not what they were
  EXPECT_EQ(version.ulMajor, 5U);
  EXPECT_EQ(version.ulMinor, 0U);
  EXPECT_EQ(version.ulRevision, 0U);
  EXPECT_TRUE(ReadWholeVersion("6.1", &version));
  // A refused text leaves the version as it was.
  EXPECT_FALSE(ReadWholeVersion("7.8.", &version));
  EXPECT_EQ(version.ulMajor, 6U);
  EXPECT_EQ(version.ulMinor, 1U);
}

TEST(Gate, RunsEveryCase) {
  for (const GateCase& c : kGateCases) {
    SCOPED_TRACE(testing::PrintToString(c.argv) + " with " + c.pszScript);
    const InProcessRun run = RunInProcess(RunGate, c.argv, c.pszScript);
    EXPECT_EQ(run.iResult, c.iStatus);
    EXPECT_EQ(run.output.out, c.out);
    EXPECT_EQ(run.output.err, c.err);
  }
}

}  // namespace
