// The settings and about dialogs of the dithered alpha crop, answered by UI
// scripts on the module's own templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutmatte_testblock.h"
#include "filtertesting.h"

namespace {

class CutmatteDialogs : public FilterModuleTest {
 protected:
  CutmatteDialogs() : FilterModuleTest("cutmatte.flt") {}

  // The control interface journal starts empty after the base setup, so the counts only cover the
  // test body.
  void SetUp() override {
    FilterModuleTest::SetUp();
    ClearControlInterfaceJournal();
  }
  void Load(const StoredBlock& block) {
    std::vector<BYTE> bytes = block.Bytes();
    // LoadConfigure must accept the bytes, or the test stops here.
    ASSERT_TRUE(filter_->LoadConfigure(bytes.data()));
  }
};

TEST_F(CutmatteDialogs, CancelLeavesTheBlockAsItWas) {
  StoredBlock block;
  block.color[0] = 0x1234;
  Load(block);
  standin::Script script;
  // Every control is changed before the cancel on 2, so any early write to the block would show.
  script.Click(1002).Type(1027, "9").Type(1028, "0.3").Type(1030, "0.6").Type(1031, "40").Click(1005);
  script.Click(1029).Line("color 10 20 30").Click(1003).Click(2);
  ExpectDialogLeaves(script, 0, block.Bytes());
}

TEST_F(CutmatteDialogs, OkWritesWhatTheDialogShows) {
  // Values below the spinners' minimum stay as shown; only the swatch's low
  // bytes change, to 0xFF.
  StoredBlock block;
  block.region = 1003;
  block.randomThreshold = 55;
  block.color[0] = 0x1234;
  block.color[1] = 0x5600;
  block.color[3] = 7;
  Load(block);
  int result = -1;
  EXPECT_EQ(ShowControl(standin::Script().Click(1), &result), "");
  EXPECT_EQ(result, 1);
  StoredBlock expected = block;
  expected.color[0] = 0x12FF;
  // The swatch keeps each channel's high byte and sets the low one to 0xFF: 0x1234 becomes 0x12FF,
  // 0x5600 becomes 0x56FF.
  expected.color[1] = 0x56FF;
  expected.color[2] = 0xFFFF;
  EXPECT_EQ(Saved(), expected.Bytes());
}

TEST_F(CutmatteDialogs, OkReadsEveryControlAndOrdersTheThresholds) {
  standin::Script script;
  // 0.8 is typed into the first threshold edit and 0.2 into the second.
  script.Click(1002).Type(1027, "12").Type(1028, "0.8").Type(1030, "0.2").Type(1031, "30").Click(1005);
  script.Click(1029).Line("color 10 20 30").Click(1);
  int result = -1;
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 1);
  StoredBlock expected;
  expected.region = 1002;
  expected.objectChannel = 12;
  // The lower typed value lands in minThreshold whichever edit held it.
  expected.minThreshold = 0.2f;
  expected.maxThreshold = 0.8f;
  expected.randomThreshold = 30;
  expected.useReplaceColor = 0;
  // The picker's 8-bit 10 becomes 10 * 256 + 255 in the stored colour.
  expected.color[0] = 10 * 256 + 255;
  expected.color[1] = 20 * 256 + 255;
  expected.color[2] = 30 * 256 + 255;
  EXPECT_EQ(Saved(), expected.Bytes());
}

TEST_F(CutmatteDialogs, RegionChoiceEnablesItsValueControls) {
  ExpectRegionEnablesItsValueControls({
      {"object value with all image", standin::Script().Click(1003).Type(1027, "4").Click(1), true},
      {"material value with all image", standin::Script().Click(1003).Type(1026, "4").Click(1), true},
  });
}

TEST_F(CutmatteDialogs, EveryControlInterfaceIsReleasedOnce) {
  // Six interfaces: the swatch first and five spinners, released spinners first and swatch last.
  ExpectInterfacesGotAndReleased({1029, 1046, 1047, 1048, 1049, 1050}, {1046, 1047, 1048, 1049, 1050, 1029});
}

TEST_F(CutmatteDialogs, DialogThatCannotRunLeavesTheBlock) {
  // With no user to answer it the dialog ends at once and ShowControl
  // passes on DialogBoxParamA's -1.
  standin::FinishScript();
  EXPECT_EQ(filter_->ShowControl(nullptr), -1);
  // The second finish reports that the dialog ran without a script.
  EXPECT_NE(standin::FinishScript(), "");
  EXPECT_EQ(Saved(), StoredBlock().Bytes());
  // Even a dialog that cannot run leaves no control interface held.
  EXPECT_EQ(HeldControlInterfaces(), 0);
}

TEST_F(CutmatteDialogs, AboutBoxEndsOnOkOrClose) { ExpectAboutBoxEndsOnOkOrClose(); }

}  // namespace
