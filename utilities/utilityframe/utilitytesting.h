// What the utility modules' tests share: the module loaded as the host loads
// it, the checks of what the host reads of it, its page opened in the host's
// utility panel and answered by UI scripts, and its command-line runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "custcont.h"
#include "interface.h"
#include "host3dfolder.h"
#include "plugapi.h"
#include "standin/uiscript.h"
#include "utilapi.h"

// The module named by the test (its file in MODULE_DIR) and its first class;
// for a utility, or any other module of one class.
class PluginModuleTest : public ::testing::Test {
 protected:
  explicit PluginModuleTest(const std::string& file) : path_(std::string(MODULE_DIR) + "/" + file) {}

  void SetUp() override {
    std::string error;
    module_ = PluginModule::Load(path_, &error);
    ASSERT_TRUE(module_) << error;
    descriptor_ = module_->ClassDesc(0);
    ASSERT_TRUE(descriptor_);
  }

  // What the host reads of a module with one class.
  struct Identity {
    const char* libDescription;
    ULONG version;
    const char* classTitle;
    const char* category;
    SClass_ID superClassId;
    Class_ID classId;
  };
  void ExpectIdentity(const Identity& id) {
    EXPECT_STREQ(id.libDescription, module_->Description());
    EXPECT_EQ(id.version, module_->Version());
    EXPECT_EQ(1, module_->NumberClasses());
    EXPECT_EQ(nullptr, module_->ClassDesc(1));
    EXPECT_EQ(nullptr, module_->ClassDesc(-1));
    EXPECT_EQ(1, descriptor_->IsUserVisible());
    EXPECT_STREQ(id.classTitle, descriptor_->ClassTitle());
    EXPECT_STREQ(id.category, descriptor_->CategoryName());
    EXPECT_EQ(id.superClassId, descriptor_->SuperClassID());
    EXPECT_EQ(id.classId, descriptor_->ClassID());
  }

  // Every NewInstance gives the module's one static utility, which DeleteThis
  // leaves in place.
  void ExpectOneStaticUtility() {
    void* first = descriptor_->NewInstance(FALSE);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, descriptor_->NewInstance(TRUE));
    static_cast<UtilityPlugin*>(first)->DeleteThis();
    EXPECT_EQ(first, descriptor_->NewInstance(FALSE));
  }

  std::string path_;
  std::unique_ptr<PluginModule> module_;
  PluginClassDescriptor* descriptor_ = nullptr;
};

// The module's utility with its page (the rollup of the title) in a utility
// panel of the host; every control interface the page took must be given
// back by the end of the test.
template <class Host = IObjParam>
class UtilityPageTest : public PluginModuleTest {
 protected:
  UtilityPageTest(const std::string& file, const char* title) : PluginModuleTest(file), title_(title) {}

  void SetUp() override {
    PluginModuleTest::SetUp();
    utility_ = static_cast<UtilityPlugin*>(descriptor_->NewInstance(FALSE));
    panel_ = std::make_unique<UtilityPanel>(&ip_);
    ClearControlInterfaceJournal();
  }
  void TearDown() override {
    panel_.reset();
    EXPECT_EQ(0, HeldControlInterfaces());
  }

  void Open() {
    panel_->Open(utility_);
    page_ = ip_.FindRollup(title_);
    ASSERT_NE(nullptr, page_);
  }
  void Run(const standin::Script& script) {
    standin::StartScript(script);
    standin::RunScript(page_);
    EXPECT_EQ("", standin::FinishScript());
  }
  std::string TextOf(int id) {
    char text[64] = "";
    GetDlgItemTextA(page_, id, text, sizeof text);
    return text;
  }

  const char* title_;
  Host ip_;
  UtilityPlugin* utility_ = nullptr;
  std::unique_ptr<UtilityPanel> panel_;
  HWND page_ = nullptr;
};

// host3d utility runs of the module named by the test on the scene the test
// writes to scene.txt in its folder.
class UtilityCommandTest : public Host3dFolder {
 protected:
  explicit UtilityCommandTest(const std::string& file) : file_(file) {}

  // Writes the UI script to script.txt and runs the utility with it and any
  // further options.
  HostRun RunUtility(const std::string& script, const std::vector<std::string>& more = {}) {
    Write("script.txt", script);
    return Host3d(Concat(
        {"utility", std::string(MODULE_DIR) + "/" + file_, "--scene", "scene.txt", "--ui-script", "script.txt"}, more));
  }

  std::string file_;
};
