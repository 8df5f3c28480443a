/*
 * Nests Begin and Accept pairs and checks that only outermost Accepts record undo names, while a
 * stray Accept and a cancelled hold add nothing.
 */
#include "hold.h"

#include <gtest/gtest.h>

namespace {

TEST(Hold, OnlyTheOutermostAcceptMakesAnUndoStep) {
  theHold.ClearUndo();
  theHold.Begin();
  theHold.Accept("Spline Select");
  theHold.Begin();
  theHold.Begin();
  EXPECT_TRUE(theHold.Holding());
  theHold.Accept("inner");
  theHold.Accept("Spline Select");
  theHold.Accept("without a Begin");
  theHold.Begin();
  theHold.Cancel();
  EXPECT_FALSE(theHold.Holding());
  EXPECT_EQ((std::vector<std::string>{"Spline Select", "Spline Select"}), theHold.UndoNames());
}

}  // namespace
