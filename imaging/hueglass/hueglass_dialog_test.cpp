// The settings and about dialogs of the depth colour ramp, answered by UI
// scripts on the module's own templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hueglass_testblock.h"

namespace {

class HueglassDialogs : public FilterModuleTest {
 protected:
  // Each test loads the filter module by its file name.
  HueglassDialogs() : FilterModuleTest("hueglass.flt") {}
};

// Cancel (2) after changing every control returns 0 and keeps the configured bytes unchanged.
TEST_F(HueglassDialogs, CancelLeavesTheBlockAsItWas) {
  StoredBlock block;
  block.color[0] = 0x1234;
  Configure(block.Bytes());
  standin::Script script;
  // The script selects object source 1002, types into value 1027 and size 1028, picks user colour
  // 1004, then sets swatch 1029.
  script.Click(1002).Type(1027, "9").Type(1028, "70").Click(1004);
  script.Click(1029).Line("color 10 20 30").Click(2);
  ExpectDialogLeaves(script, 0, block.Bytes());
}

TEST_F(HueglassDialogs, OkWritesWhatTheDialogShows) {
  // The channel values below the spinners' minimum stay as shown; only the
  // swatch's low bytes change, to 0xFF.
  StoredBlock block;
  block.region = 1002;
  block.colorMode = 1004;
  block.size = 100;
  block.color[0] = 0x1234;
  block.color[1] = 0x5600;
  block.color[3] = 7;
  Configure(block.Bytes());
  StoredBlock expected = block;
  // OK with no edits rewrites the three colour words the dialog shows, keeping each high byte
  // (0x1234 becomes 0x12FF). The fourth word keeps its 7.
  expected.color[0] = 0x12FF;
  expected.color[1] = 0x56FF;
  expected.color[2] = 0xFFFF;
  ExpectDialogLeaves(standin::Script().Click(1), 1, expected.Bytes());
}

TEST_F(HueglassDialogs, OkReadsEveryControl) {
  standin::Script script;
  script.Click(1002).Type(1027, "12").Type(1028, "55").Click(1004);
  script.Click(1029).Line("color 10 20 30").Click(1);
  StoredBlock expected;
  expected.region = 1002;
  expected.objectChannel = 12;
  expected.size = 55;
  expected.colorMode = 1004;
  // Each swatch channel of 0 ... 255 is stored as c * 256 + 255, so 10 gives 2815.
  expected.color[0] = 10 * 256 + 255;
  expected.color[1] = 20 * 256 + 255;
  expected.color[2] = 30 * 256 + 255;
  ExpectDialogLeaves(script, 1, expected.Bytes());

  // Back to the material source and colour; the size is held to 1 ... 100.
  expected.region = 1001;
  expected.materialChannel = 5;
  // The typed 500 is held to the maximum of 100.
  expected.size = 100;
  expected.colorMode = 1003;
  ExpectDialogLeaves(standin::Script().Click(1001).Type(1026, "5").Type(1028, "500").Click(1003).Click(1), 1,
                     expected.Bytes());
}

TEST_F(HueglassDialogs, ButtonsEnableTheirControls) {
  // Each flag is true where the script's control should be disabled by the current buttons, so the
  // dialog refuses the script.
  ExpectScriptsRefusedOrTaken({
      {"material value with material source", standin::Script().Type(1026, "4").Click(1), false},
      {"object value with material source", standin::Script().Type(1027, "4").Click(1), true},
      {"object value with object source", standin::Script().Click(1002).Type(1027, "4").Click(1), false},
      {"material value with object source", standin::Script().Click(1002).Type(1026, "4").Click(1), true},
      {"swatch with material colour", standin::Script().Click(1029).Line("color 1 2 3").Click(1), true},
      {"swatch with user colour", standin::Script().Click(1004).Click(1029).Line("color 1 2 3").Click(1), false},
      {"swatch after material colour again",
       standin::Script().Click(1004).Click(1003).Click(1029).Line("color 1 2 3").Click(1), true},
  });
}

TEST_F(HueglassDialogs, EveryControlInterfaceIsReleasedOnce) {
  // Each control interface the dialog takes is released exactly once, in the second order given.
  ExpectInterfacesGotAndReleased({1029, 1046, 1047, 1048}, {1046, 1047, 1048, 1029});
}

// When the dialog cannot run, the configured block stays as it was.
TEST_F(HueglassDialogs, DialogThatCannotRunLeavesTheBlock) { ExpectDialogThatCannotRunLeavesTheBlock(); }

TEST_F(HueglassDialogs, AboutBoxEndsOnOkOrClose) { ExpectAboutBoxEndsOnOkOrClose(); }

}  // namespace
