// The settings and about dialogs of the alpha threshold crop, answered by
// UI scripts on the module's own templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipmatte_testblock.h"

namespace {

// Each test loads clipmatte.flt and drives the dialog through the FilterModuleTest helpers.
class ClipmatteDialogs : public FilterModuleTest {
 protected:
  ClipmatteDialogs() : FilterModuleTest("clipmatte.flt") {}
};

TEST_F(ClipmatteDialogs, CancelLeavesTheBlockAsItWas) {
  StoredBlock block;
  block.color[0] = 0x1234;
  Configure(block.Bytes());
  standin::Script script;
  // The script changes the region, both value edits, the replace check box and the swatch before
  // ending on 2, so any control read before OK would show in the block.
  script.Click(1002).Type(1027, "9").Type(1028, "0.3").Click(1005);
  script.Click(1029).Line("color 10 20 30").Click(1003).Click(2);
  ExpectDialogLeaves(script, 0, block.Bytes());
}

TEST_F(ClipmatteDialogs, OkWritesWhatTheDialogShows) {
  // The channel values below the spinners' minimum stay as shown; only the
  // swatch's low bytes change, to 0xFF.
  StoredBlock block;
  block.region = 1002;
  block.threshold = 0.3f;
  block.useReplaceColor = 0;
  block.color[0] = 0x1234;
  block.color[1] = 0x5600;
  block.color[3] = 7;
  Configure(block.Bytes());
  StoredBlock expected = block;
  // The swatch keeps each channel's high byte and sets the low byte to 0xFF: 0x1234 becomes
  // 0x12FF. The fourth channel, 7, is kept.
  expected.color[0] = 0x12FF;
  expected.color[1] = 0x56FF;
  expected.color[2] = 0xFFFF;
  ExpectDialogLeaves(standin::Script().Click(1), 1, expected.Bytes());
}

TEST_F(ClipmatteDialogs, OkReadsEveryControl) {
  standin::Script script;
  script.Click(1002).Type(1027, "12").Type(1028, "0.8").Click(1005);
  script.Click(1029).Line("color 10 20 30").Click(1);
  StoredBlock expected;
  expected.region = 1002;
  expected.objectChannel = 12;
  expected.threshold = 0.8f;
  expected.useReplaceColor = 0;
  // The picker's 8-bit value lands in the high byte: 10 becomes 10 * 256 + 255 = 2815.
  expected.color[0] = 10 * 256 + 255;
  expected.color[1] = 20 * 256 + 255;
  expected.color[2] = 30 * 256 + 255;
  ExpectDialogLeaves(script, 1, expected.Bytes());

  // Typed values beyond the ranges are held to them.
  expected.objectChannel = 65535;
  // This dialog opens on the block the first OK left, so only the two typed fields differ: 70000
  // is held to 65535 and 1.5 to 1.0.
  expected.threshold = 1.0f;
  ExpectDialogLeaves(standin::Script().Type(1027, "70000").Type(1028, "1.5").Click(1), 1, expected.Bytes());
}

TEST_F(ClipmatteDialogs, RegionChoiceEnablesItsValueControls) {
  ExpectRegionEnablesItsValueControls({
      {"either value with all image", standin::Script().Click(1003).Type(1026, "4").Click(1), true},
      {"threshold with all image", standin::Script().Click(1003).Type(1028, "0.5").Click(1), false},
  });
}

TEST_F(ClipmatteDialogs, EveryControlInterfaceIsReleasedOnce) {
  // Interfaces are got as swatch, region spinners, threshold spinner, following InitDialog, and
  // released spinners first and swatch last, following ReleaseDialog.
  ExpectInterfacesGotAndReleased({1029, 1046, 1047, 1048}, {1046, 1047, 1048, 1029});
}

TEST_F(ClipmatteDialogs, DialogThatCannotRunLeavesTheBlock) { ExpectDialogThatCannotRunLeavesTheBlock(); }

TEST_F(ClipmatteDialogs, AboutBoxEndsOnOkOrClose) { ExpectAboutBoxEndsOnOkOrClose(); }

}  // namespace
