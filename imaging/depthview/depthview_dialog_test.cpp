// The settings and about dialogs of depth to grey, answered by UI scripts
// on the module's own templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depthview_testblock.h"

namespace {

class DepthviewDialogs : public FilterModuleTest {
 protected:
  DepthviewDialogs() : FilterModuleTest("depthview.flt") {}
};

TEST_F(DepthviewDialogs, CancelLeavesTheBlockAsItWas) {
  StoredBlock block;
  block.closeRange = -10.0f;
  Configure(block.Bytes());
  standin::Script script;
  // Every control is changed, then button 2 closes the dialog, so the block must come back exactly
  // as configured.
  script.Click(1002).Type(1027, "9").Click(1006).Type(1028, "-300").Type(1029, "-100").Click(2);
  ExpectDialogLeaves(script, 0, block.Bytes());
}

TEST_F(DepthviewDialogs, OkWritesWhatTheDialogShows) {
  // Values outside the spinners' ranges stay as shown.
  StoredBlock block;
  block.region = 1003;
  block.objectChannel = 0;
  block.materialChannel = 20;
  block.useRange = 1;
  block.closeRange = 5.0f;
  block.farRange = -1500000.0f;
  Configure(block.Bytes());
  // Pressing 1 at once must write back a close range of 5 and a far range of -1500000, both beyond
  // what typing allows.
  ExpectDialogLeaves(standin::Script().Click(1), 1, block.Bytes());
}

TEST_F(DepthviewDialogs, OkReadsEveryControlAndOrdersTheRange) {
  struct Case {
    const char* name;
    standin::Script script;
    StoredBlock expected;
  } cases[3];
  // The typed pair comes back ordered, so closeRange holds the greater depth, -200, and farRange
  // the smaller, -400.
  cases[0].name = "far typed nearer than close";
  cases[0].script.Click(1002).Type(1027, "12").Click(1006).Type(1028, "-400").Type(1029, "-200").Click(1);
  cases[0].expected.region = 1002;
  cases[0].expected.objectChannel = 12;
  cases[0].expected.useRange = 1;
  cases[0].expected.closeRange = -200.0f;
  cases[0].expected.farRange = -400.0f;
  cases[1].name = "range in order, held to the spinners' limits";
  // Typed values are held to the spinners' limits: 25 becomes 0, and -2000000 becomes -999999.
  cases[1].script.Type(1026, "3").Type(1028, "25").Type(1029, "-2000000").Click(1);
  cases[1].expected.materialChannel = 3;
  cases[1].expected.closeRange = 0.0f;
  cases[1].expected.farRange = -999999.0f;
  cases[2].name = "equal values stay";
  cases[2].script.Click(1003).Type(1028, "-7").Type(1029, "-7").Click(1);
  cases[2].expected.region = 1003;
  cases[2].expected.closeRange = -7.0f;
  cases[2].expected.farRange = -7.0f;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the default block, so earlier cases leave nothing behind.
    Configure(StoredBlock().Bytes());
    ExpectDialogLeaves(c.script, 1, c.expected.Bytes());
  }
}

TEST_F(DepthviewDialogs, RegionChoiceEnablesItsValueControlsOnly) {
  // "Use Range" enables nothing: the range edits take input whatever it
  // shows.
  ExpectRegionEnablesItsValueControls({
      {"object value with all image", standin::Script().Click(1003).Type(1027, "4").Click(1), true},
      {"range without Use Range", standin::Script().Type(1028, "-5").Type(1029, "-9").Click(1), false},
      {"range after Use Range twice",
       standin::Script().Click(1006).Click(1006).Type(1028, "-5").Type(1029, "-9").Click(1), false},
  });
}

TEST_F(DepthviewDialogs, EveryControlInterfaceIsReleasedOnce) {
  // Each of the four control interfaces must be got once and released once.
  ExpectInterfacesGotAndReleased({1046, 1047, 1048, 1049}, {1046, 1047, 1048, 1049});
}

TEST_F(DepthviewDialogs, DialogThatCannotRunLeavesTheBlock) { ExpectDialogThatCannotRunLeavesTheBlock(); }

TEST_F(DepthviewDialogs, AboutBoxEndsOnOkOrClose) { ExpectAboutBoxEndsOnOkOrClose(); }

}  // namespace
