// The glow options and about dialogs, answered by UI scripts on the
// module's own templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "custcont.h"
#include "filters.h"
#include "lumivex_testblock.h"
#include "plugapi.h"
#include "standin/uiscript.h"

namespace {

const std::string kModule = std::string(MODULE_DIR) + "/lumivex.flt";

class LumivexDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    module_ = PluginModule::Load(kModule, &error);
    ASSERT_TRUE(module_) << error;
    filter_ = static_cast<ImageFilter*>(module_->ClassDesc(0)->NewInstance(FALSE));
    ClearControlInterfaceJournal();
  }
  void TearDown() override {
    delete filter_;
    module_.reset();
  }
  void Load(const StoredGlowBlock& block) {
    std::vector<BYTE> bytes = block.Bytes();
    ASSERT_TRUE(filter_->LoadConfigure(bytes.data()));
  }
  std::vector<BYTE> Saved() {
    std::vector<BYTE> bytes(60);
    filter_->SaveConfigure(bytes.data());
    return bytes;
  }
  std::string ShowControl(const standin::Script& script, int* result) {
    standin::StartScript(script);
    *result = filter_->ShowControl(nullptr);
    return standin::FinishScript();
  }

  std::unique_ptr<PluginModule> module_;
  ImageFilter* filter_ = nullptr;
};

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
  int result = -1;
  EXPECT_EQ(ShowControl(EveryControl().Click(2), &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Saved(), block.Bytes());
  EXPECT_EQ(HeldControlInterfaces(), 0);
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
  const WORD glow[4] = {10 * 256 + 255, 20 * 256 + 255, 30 * 256 + 255, 0xFFFF};
  const WORD core[4] = {200 * 256 + 255, 100 * 256 + 255, 255, 0xFFFF};
  std::copy(glow, glow + 4, expected.glowColor);
  std::copy(core, core + 4, expected.coreColor);
  EXPECT_EQ(Saved(), expected.Bytes());
}

TEST_F(LumivexDialogs, TypedValuesAreHeldToTheSpinnerRanges) {
  int result = -1;
  standin::Script script;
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
  HINSTANCE handle = module_->Handle();
  int before = InitCustomControlsCount(handle);
  int result = -1;
  EXPECT_EQ(ShowControl(standin::Script().Click(2), &result), "");
  EXPECT_EQ(InitCustomControlsCount(handle), before + 1);
  std::vector<int> got, released;
  for (const auto& use : ControlInterfaceJournal()) {
    EXPECT_TRUE(use.valid);
    (use.release ? released : got).push_back(use.controlId);
  }
  EXPECT_EQ(got, (std::vector<int>{1029, 1033, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1056}));
  EXPECT_EQ(released, (std::vector<int>{1047, 1048, 1049, 1050, 1029, 1051, 1052, 1053, 1054, 1056, 1033}));
}

TEST_F(LumivexDialogs, DialogThatCannotRunLeavesTheBlock) {
  standin::FinishScript();
  EXPECT_EQ(filter_->ShowControl(nullptr), -1);
  EXPECT_NE(standin::FinishScript(), "");
  EXPECT_EQ(Saved(), StoredGlowBlock().Bytes());
  EXPECT_EQ(HeldControlInterfaces(), 0);
}

TEST_F(LumivexDialogs, AboutBoxEndsOnOkOrClose) {
  for (const standin::Script& script : {standin::Script().Click(1), standin::Script().Close()}) {
    standin::StartScript(script);
    filter_->ShowAboutBox(nullptr);
    EXPECT_EQ(standin::FinishScript(), "") << script.Text();
  }
}

}  // namespace
