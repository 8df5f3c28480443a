// What the window manager's tests share: the test dialogs' module, and a
// clean desktop, script and journal around each test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "standin/journal.h"
#include "standin/uiscript.h"
#include "standin/windows_state.h"

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module = LoadLibraryA((std::string(MODULE_DIR) + "/dialogtest.dll").c_str());
    ASSERT_NE(module, nullptr);
    InitCommonControls();
    standin::ClearJournal();
  }
  void TearDown() override {
    standin::FinishScript();
    standin::DestroyAllWindows();
    FreeLibrary(module);
  }
  HMODULE module = nullptr;
};
