/*
 * Tests PrintDlgA against a printer list set in SetUp: an Office printer and a default Photo
 * printer. Calls either take the default with PD_RETURNDEFAULT or read printer lines from a UI
 * script. The results are read back from the DEVNAMES and DEVMODEA blocks and the device context
 * the chooser hands over, which TearDown frees.
 */
#include <gtest/gtest.h>
#include <commdlg.h>

#include <cstring>
#include <string>

#include "standin/printing.h"
#include "standin/uiscript.h"

namespace {

using standin::printing::Printer;

class PrintChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    Printer office("Office", "LPT1:", "OFFICEDRV");
    Printer photo("Photo", "USB1:", "PHOTODRV", 1200, 1800, 100, 150);
    photo.isDefault = true;
    // Photo is the only default, so PD_RETURNDEFAULT must pick it over Office, which comes first.
    standin::printing::SetPrinters({office, photo});
    std::memset(&chooser_, 0, sizeof chooser_);
    // Zeroed so hDevNames, hDevMode and hDC start null and TearDown frees only what a call
    // returned.
    chooser_.lStructSize = sizeof chooser_;
  }
  void TearDown() override {
    if (chooser_.hDevNames) GlobalFree(chooser_.hDevNames);
    if (chooser_.hDevMode) GlobalFree(chooser_.hDevMode);
    if (chooser_.hDC) DeleteDC(chooser_.hDC);
    standin::FinishScript();
  }

  // Driver, device and port from the DEVNAMES block.
  std::string Names() {
    auto* names = static_cast<DEVNAMES*>(GlobalLock(chooser_.hDevNames));
    const char* base = reinterpret_cast<const char*>(names);
    // Joins driver, device, port and wDefault with bars, e.g. PHOTODRV|Photo|USB1:|1 for the
    // default.
    std::string text = std::string(base + names->wDriverOffset) + "|" + (base + names->wDeviceOffset) + "|" +
                       (base + names->wOutputOffset) + "|" + std::to_string(names->wDefault);
    GlobalUnlock(chooser_.hDevNames);
    return text;
  }

  PRINTDLGA chooser_;
};

TEST_F(PrintChooser, ReturnsTheDefaultPrinterWithoutAsking) {
  chooser_.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlgA(&chooser_));
  EXPECT_EQ(Names(), "PHOTODRV|Photo|USB1:|1");
  auto* settings = static_cast<DEVMODEA*>(GlobalLock(chooser_.hDevMode));
  ASSERT_NE(settings, nullptr);
  EXPECT_STREQ(reinterpret_cast<char*>(settings->dmDeviceName), "Photo");
  EXPECT_EQ(settings->dmSize, sizeof(DEVMODEA));
  GlobalUnlock(chooser_.hDevMode);
  EXPECT_EQ(standin::ScriptError(), "");
}

TEST_F(PrintChooser, NoDefaultPrinterIsAnError) {
  standin::printing::SetPrinters({Printer("Office", "LPT1:", "OFFICEDRV")});
  chooser_.Flags = PD_RETURNDEFAULT;
  EXPECT_FALSE(PrintDlgA(&chooser_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
  // The failed call left hDevNames untouched.
  EXPECT_EQ(chooser_.hDevNames, nullptr);
  chooser_.lStructSize = 12;
  EXPECT_FALSE(PrintDlgA(&chooser_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

TEST_F(PrintChooser, TheScriptChoosesOrCancels) {
  // Two lines consumed in order, one per call.
  standin::StartScriptText("printer Office\nprinter cancel\n");
  chooser_.Flags = PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&chooser_));
  EXPECT_EQ(Names(), "OFFICEDRV|Office|LPT1:|0");
  ASSERT_NE(chooser_.hDC, nullptr);
  EXPECT_EQ(GetDeviceCaps(chooser_.hDC, HORZRES), 2400);
  // The second line cancels; hDevNames from the first call stays for TearDown to free.
  EXPECT_FALSE(PrintDlgA(&chooser_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(standin::FinishScript(), "");
}

TEST_F(PrintChooser, AnUnknownPrinterOrAMissingAnswerIsAScriptError) {
  standin::StartScriptText("printer Nowhere\n");
  EXPECT_FALSE(PrintDlgA(&chooser_));
  EXPECT_NE(standin::FinishScript(), "");
  // An empty script leaves the chooser without an answer, which is also a script error.
  standin::StartScriptText("");
  EXPECT_FALSE(PrintDlgA(&chooser_));
  EXPECT_NE(standin::FinishScript(), "");
}

}  // namespace
