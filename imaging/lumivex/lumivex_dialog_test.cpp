// The glow options and about dialogs, answered by UI scripts on the
// module's own templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtertesting.h"
#include "lumivex_testblock.h"

namespace {

// Each test loads lumivex.flt through the shared module fixture, and Load hands the filter a
// stored block byte for byte before a dialog runs.
class LumivexDialogs : public FilterModuleTest {
 protected:
  LumivexDialogs() : FilterModuleTest("lumivex.flt") {}

  void SetUp() override {
    FilterModuleTest::SetUp();
    // Clears the record of control interfaces got and released, so the interface test sees only
    // its own dialog's gets and releases.
    ClearControlInterfaceJournal();
  }
  void Load(const StoredGlowBlock& block) {
    std::vector<BYTE> bytes = block.Bytes();
    ASSERT_TRUE(filter_->LoadConfigure(bytes.data()));
  }
};

// Ids 1027, 1028, 1030, 1031 and 1036 set the object channel, glow radius, glow radius noise, glow
// intensity and glow intensity noise; 1032, 1034, 1035 and 1038 set the core's radius, radius
// noise, intensity and intensity noise; clicks on 1029 and 1033 open the glow and core swatches.
standin::Script EveryControl() {
  standin::Script script;
  script.Type(1027, "7").Type(1028, "20").Type(1030, "3").Type(1031, "2.5").Type(1036, "40");
  script.Type(1032, "4").Type(1034, "6").Type(1035, "12.5").Type(1038, "60");
  script.Click(1029).Line("color 10 20 30").Click(1033).Line("color 200 100 0");
  return script;
}

TEST_F(LumivexDialogs, CancelLeavesTheBlockAsItWas) {
  StoredGlowBlock block;
  block.reserved = 77;
  block.glowColor[0] = 0x1234;
  Load(block);
  // Click 2 cancels, so no typed value or colour reaches the block, and the odd reserved word and
  // red channel come back untouched.
  ExpectDialogLeaves(EveryControl().Click(2), 0, block.Bytes());
}

TEST_F(LumivexDialogs, OkWritesWhatTheDialogShows) {
  // Values outside the spinners' ranges stay as shown; the swatches' low
  // bytes become 0xFF and the fourth channels keep their values.
  StoredGlowBlock block;
  block.objectChannel = 0;
  block.glowRadius = 500;
  block.glowColor[3] = 5;
  block.coreColor[1] = 0x1200;
  Load(block);
  int result = -1;
  EXPECT_EQ(ShowControl(standin::Script().Click(1), &result), "");
  EXPECT_EQ(result, 1);
  StoredGlowBlock expected = block;
  // 0x9999 keeps its high byte and becomes 0x99FF; 0x1200 becomes 0x12FF.
  expected.glowColor[0] = expected.glowColor[1] = 0x99FF;
  expected.coreColor[1] = 0x12FF;
  EXPECT_EQ(Saved(), expected.Bytes());
}

TEST_F(LumivexDialogs, OkReadsEveryControl) {
  int result = -1;
  EXPECT_EQ(ShowControl(EveryControl().Click(1), &result), "");
  EXPECT_EQ(result, 1);
  StoredGlowBlock expected;
  expected.objectChannel = 7;
  expected.glowRadius = 20;
  expected.glowRadiusNoise = 3;
  expected.glowIntensity = 2.5f;
  expected.glowIntensityNoise = 40;
  expected.coreRadius = 4;
  expected.coreRadiusNoise = 6;
  expected.coreIntensity = 12.5f;
  expected.coreIntensityNoise = 60;
  // Each 8-bit swatch value v is stored as v * 256 + 255, so red 10 becomes 2815 and a zero
  // becomes 255, while the fourth channel keeps 0xFFFF.
  const WORD glow[4] = {10 * 256 + 255, 20 * 256 + 255, 30 * 256 + 255, 0xFFFF};
  const WORD core[4] = {200 * 256 + 255, 100 * 256 + 255, 255, 0xFFFF};
  std::copy(glow, glow + 4, expected.glowColor);
  std::copy(core, core + 4, expected.coreColor);
  EXPECT_EQ(Saved(), expected.Bytes());
}

TEST_F(LumivexDialogs, TypedValuesAreHeldToTheSpinnerRanges) {
  int result = -1;
  standin::Script script;
  // Each typed value is held to its spinner's range: glow radius 0 becomes 1, glow intensity 11
  // becomes 10, core intensity -1 becomes 0 and object channel 70000 becomes 65535.
  script.Type(1028, "0").Type(1031, "11").Type(1035, "-1").Type(1027, "70000").Click(1);
  EXPECT_EQ(ShowControl(script, &result), "");
  StoredGlowBlock expected;
  expected.glowRadius = 1;
  expected.glowIntensity = 10.0f;
  expected.coreIntensity = 0.0f;
  expected.objectChannel = 65535;
  expected.glowColor[0] = expected.glowColor[1] = 0x99FF;
  EXPECT_EQ(Saved(), expected.Bytes());
}

TEST_F(LumivexDialogs, EveryControlInterfaceIsReleasedOnce) {
  // The first list follows the order in which InitDialog gets the swatches and spinners, and the
  // second the order in which ReleaseDialog lets them go.
  ExpectInterfacesGotAndReleased({1029, 1033, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1056},
                                 {1047, 1048, 1049, 1050, 1029, 1051, 1052, 1053, 1054, 1056, 1033});
}

TEST_F(LumivexDialogs, DialogThatCannotRunLeavesTheBlock) {
  // With no script queued the dialog cannot run, so ShowControl answers -1, the block stays at its
  // defaults and no interface is held.
  standin::FinishScript();
  EXPECT_EQ(filter_->ShowControl(nullptr), -1);
  EXPECT_NE(standin::FinishScript(), "");
  EXPECT_EQ(Saved(), StoredGlowBlock().Bytes());
  EXPECT_EQ(HeldControlInterfaces(), 0);
}

TEST_F(LumivexDialogs, AboutBoxEndsOnOkOrClose) { ExpectAboutBoxEndsOnOkOrClose(); }

}  // namespace
