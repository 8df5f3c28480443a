// The settings and about dialogs of the dithered alpha crop, answered by UI
// scripts on the module's own templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutmatte_testblock.h"
#include "custcont.h"
#include "filters.h"
#include "plugapi.h"
#include "standin/uiscript.h"

namespace {

const std::string kModule = std::string(MODULE_DIR) + "/cutmatte.flt";

class CutmatteDialogs : public ::testing::Test {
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
  void Load(const StoredBlock& block) {
    std::vector<BYTE> bytes = block.Bytes();
    ASSERT_TRUE(filter_->LoadConfigure(bytes.data()));
  }
  std::vector<BYTE> Saved() {
    std::vector<BYTE> bytes(40);
    filter_->SaveConfigure(bytes.data());
    return bytes;
  }
  // Runs the settings dialog with the script; the script's error, if any.
  std::string ShowControl(const standin::Script& script, int* result) {
    standin::StartScript(script);
    *result = filter_->ShowControl(nullptr);
    return standin::FinishScript();
  }

  std::unique_ptr<PluginModule> module_;
  ImageFilter* filter_ = nullptr;
};

TEST_F(CutmatteDialogs, CancelLeavesTheBlockAsItWas) {
  StoredBlock block;
  block.color[0] = 0x1234;
  Load(block);
  standin::Script script;
  script.Click(1002).Type(1027, "9").Type(1028, "0.3").Type(1030, "0.6").Type(1031, "40").Click(1005);
  script.Click(1029).Line("color 10 20 30").Click(1003).Click(2);
  int result = -1;
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Saved(), block.Bytes());
  EXPECT_EQ(HeldControlInterfaces(), 0);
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
  expected.color[1] = 0x56FF;
  expected.color[2] = 0xFFFF;
  EXPECT_EQ(Saved(), expected.Bytes());
}

TEST_F(CutmatteDialogs, OkReadsEveryControlAndOrdersTheThresholds) {
  standin::Script script;
  script.Click(1002).Type(1027, "12").Type(1028, "0.8").Type(1030, "0.2").Type(1031, "30").Click(1005);
  script.Click(1029).Line("color 10 20 30").Click(1);
  int result = -1;
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 1);
  StoredBlock expected;
  expected.region = 1002;
  expected.objectChannel = 12;
  expected.minThreshold = 0.2f;
  expected.maxThreshold = 0.8f;
  expected.randomThreshold = 30;
  expected.useReplaceColor = 0;
  expected.color[0] = 10 * 256 + 255;
  expected.color[1] = 20 * 256 + 255;
  expected.color[2] = 30 * 256 + 255;
  EXPECT_EQ(Saved(), expected.Bytes());
}

TEST_F(CutmatteDialogs, RegionChoiceEnablesItsValueControls) {
  // A control the dialog has disabled cannot be typed into: the script
  // stops there with an error.
  struct Case {
    const char* name;
    standin::Script script;
    bool refused;
  } cases[] = {
      {"material value with material region", standin::Script().Type(1026, "4").Click(1), false},
      {"object value with material region", standin::Script().Type(1027, "4").Click(1), true},
      {"object value with object region", standin::Script().Click(1002).Type(1027, "4").Click(1), false},
      {"material value with object region", standin::Script().Click(1002).Type(1026, "4").Click(1), true},
      {"object value with all image", standin::Script().Click(1003).Type(1027, "4").Click(1), true},
      {"material value with all image", standin::Script().Click(1003).Type(1026, "4").Click(1), true},
  };
  for (const auto& c : cases) {
    int result = -1;
    std::string error = ShowControl(c.script, &result);
    EXPECT_EQ(!error.empty(), c.refused) << c.name << ": " << error;
    EXPECT_EQ(HeldControlInterfaces(), 0) << c.name;
  }
}

TEST_F(CutmatteDialogs, EveryControlInterfaceIsReleasedOnce) {
  HINSTANCE handle = module_->Handle();
  int before = InitCustomControlsCount(handle);
  int result = -1;
  EXPECT_EQ(ShowControl(standin::Script().Click(2), &result), "");
  EXPECT_EQ(InitCustomControlsCount(handle), before + 1) << "the dialog initialises the custom controls";
  std::vector<ControlInterfaceUse> uses = ControlInterfaceJournal();
  std::vector<int> got, released;
  for (const auto& use : uses) {
    EXPECT_TRUE(use.valid);
    (use.release ? released : got).push_back(use.controlId);
  }
  EXPECT_EQ(got, (std::vector<int>{1029, 1046, 1047, 1048, 1049, 1050}));
  EXPECT_EQ(released, (std::vector<int>{1046, 1047, 1048, 1049, 1050, 1029}));
}

TEST_F(CutmatteDialogs, DialogThatCannotRunLeavesTheBlock) {
  // With no user to answer it the dialog ends at once and ShowControl
  // passes on DialogBoxParamA's -1.
  standin::FinishScript();
  EXPECT_EQ(filter_->ShowControl(nullptr), -1);
  EXPECT_NE(standin::FinishScript(), "");
  EXPECT_EQ(Saved(), StoredBlock().Bytes());
  EXPECT_EQ(HeldControlInterfaces(), 0);
}

TEST_F(CutmatteDialogs, AboutBoxEndsOnOkOrClose) {
  for (const standin::Script& script : {standin::Script().Click(1), standin::Script().Close()}) {
    standin::StartScript(script);
    filter_->ShowAboutBox(nullptr);
    EXPECT_EQ(standin::FinishScript(), "") << script.Text();
  }
}

}  // namespace
