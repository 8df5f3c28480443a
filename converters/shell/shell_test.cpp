// The shell as a second program uses it: the terrain converter's dialog
// template (no close box, modal frame) and chooser texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "converter_test_support.h"
#include "standin/comdlg32.h"
#include "standin/journal.h"
#include "standin/uiscript.h"
#include "standin/windows_state.h"

namespace {

namespace fs = std::filesystem;

// The result EndWithResult hands to EndDialog; a test sets it before Esc ends the dialog.
INT_PTR endResult;

void KeepTheTitle(HWND) {}

// Always fails, so any Convert here ends in the exclamation box.
const char* NoConversion(HWND, int) { return "An error occurred during conversion."; }

void EndWithResult(HWND dialog) { EndDialog(dialog, endResult); }

// Hooks in field order: caption, opened, no readFields, convert, no converted, quit, no other.
const ConverterDialog kTerrainDialog = {
    "DEM to STM", KeepTheTitle, nullptr, NoConversion, nullptr, EndWithResult, nullptr,
};

INT_PTR CALLBACK TerrainDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ConverterDialogProc(kTerrainDialog, dialog, message, wParam);
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { convertertest::ResetShell(); }
  // Destroys windows a test left and ends any running script, so the next test starts clean.
  void TearDown() override {
    standin::DestroyAllWindows();
    standin::FinishScript();
  }
  // The name differs in case from convertdlg; Windows matches resource names without regard to
  // case.
  HWND OpenDialog() { return CreateDialogParamA(GetModuleHandleA(nullptr), "CONVERTDLG", nullptr, TerrainDialog, 0); }
};

TEST_F(ShellTest, TheEntryRunsTheDialogOnceAndGivesZero) {
  // Whatever EndDialog's result, one Esc ends the dialog through IDCANCEL and the entry still
  // gives 0.
  for (INT_PTR result : {1, 2, -1}) {
    endResult = result;
    standin::StartScript(standin::Script().Key("esc"));
    EXPECT_EQ(RunConverterDialog(GetModuleHandleA(nullptr), nullptr, TerrainDialog), 0);
    EXPECT_EQ(standin::FinishScript(), "");
  }
  // An empty script with a previous instance: any dialog shown would not fit the script, and no
  // top-level window may remain.
  standin::StartScript(standin::Script());
  EXPECT_EQ(RunConverterDialog(GetModuleHandleA(nullptr), GetModuleHandleA(nullptr), TerrainDialog), 0);
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_TRUE(standin::TopLevelWindows().empty());
}

TEST_F(ShellTest, CentringTruncatesTowardZeroAndKeepsTheSize) {
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // The template gives no system menu, hence no close box.
  EXPECT_FALSE(GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU);
  struct Case {
    int desktopWidth, desktopHeight, width, height;
    LONG x, y;
  } cases[] = {
      {1024, 768, 300, 200, 362, 284},
      {1023, 767, 300, 200, 361, 283},
      {1023, 767, 1100, 800, -38, -16},  // larger than the desktop
  };
  for (const Case& c : cases) {
    standin::SetDesktopSize(c.desktopWidth, c.desktopHeight);
    // Moves the dialog off centre first, so each case proves that CenterOnDesktop moved it.
    MoveWindow(dialog, 5, 7, c.width, c.height, FALSE);
    CenterOnDesktop(dialog);
    RECT rect;
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.left, c.x);
    EXPECT_EQ(rect.top, c.y);
    EXPECT_EQ(rect.right - rect.left, c.width);
    EXPECT_EQ(rect.bottom - rect.top, c.height);
  }
}

TEST_F(ShellTest, BothChoosersPassTheProgramsTextsAndFlags) {
  fs::path folder = fs::path(::testing::TempDir()) / "shell_test";
  fs::create_directories(folder);
  std::string dem = (folder / "valley.dem").string();
  std::ofstream(dem) << "x";
  HWND dialog = OpenDialog();
  // Open picks the file, the first save picks a name without an extension, and the second save is
  // cancelled and must change nothing.
  standin::StartScript(standin::Script()
                           .Click(IDC_LOADBROWSE)
                           .Line("file " + dem)
                           .Click(IDC_SAVEBROWSE)
                           .Line("file " + (folder / "valley").string())
                           .Click(IDC_SAVEBROWSE)
                           .Line("file cancel"));
  standin::RunScript(dialog);
  EXPECT_EQ(standin::FinishScript(), "");

  char text[kPathChars];
  GetDlgItemTextA(dialog, IDC_LOADPATH, text, sizeof text);
  EXPECT_EQ(text, dem);
  EXPECT_STREQ(loadPath, dem.c_str());
  GetDlgItemTextA(dialog, IDC_SAVEPATH, text, sizeof text);
  // The chooser adds .stm from the default extension.
  EXPECT_EQ(text, (folder / "valley.stm").string());
  EXPECT_EQ(std::string(savePath), text);

  const auto& calls = standin::comdlg::ChooserCalls();
  ASSERT_EQ(calls.size(), 3u);
  convertertest::ExpectChooser(calls[0], false, "Open VistaPro Binary DEM",
                               {"DEM (*.dem)", "*.dem", "All (*.*)", "*.*"}, "dem");
  convertertest::ExpectChooser(calls[1], true, "Save Simple Terrain Map", {"STM (*.stm)", "*.stm", "All (*.*)", "*.*"},
                               "stm");
  for (const auto& call : calls) {
    EXPECT_EQ(call.owner, nullptr);
    EXPECT_EQ(call.filterIndex, 1u);
    EXPECT_EQ(call.maxFile, static_cast<DWORD>(kPathChars));
  }
  // The cancelled third call began from the previous save path.
  EXPECT_EQ(calls[2].initialFile, savePath);  // starts from the last chosen path
}

TEST_F(ShellTest, PathFieldsAreReadWholeOrNotAtAll) {
  HWND dialog = OpenDialog();
  strcpy(loadPath, "before.dem");
  strcpy(savePath, "before.stm");
  // kPathChars - 1 characters, the most a buffer holds next to its terminator.
  std::string fits(kPathChars - 1, 'a');
  // A refused read keeps both before-values, and the load field is checked before the save field.
  struct Case {
    std::string load, save;
    bool read;
    int tooLong;
  } cases[] = {
      {std::string(kPathChars, 'a'), "out.stm", false, IDC_LOADPATH},
      {"in.dem", std::string(kPathChars, 'b'), false, IDC_SAVEPATH},
      {fits, "out.stm", true, 0},
  };
  for (const Case& c : cases) {
    SetDlgItemTextA(dialog, IDC_LOADPATH, c.load.c_str());
    SetDlgItemTextA(dialog, IDC_SAVEPATH, c.save.c_str());
    int tooLong = 0;
    EXPECT_EQ(ReadPathFields(dialog, &tooLong), c.read);
    EXPECT_EQ(tooLong, c.tooLong);
    EXPECT_EQ(std::string(loadPath), c.read ? c.load : "before.dem");
    EXPECT_EQ(std::string(savePath), c.read ? c.save : "before.stm");
  }
}

// Both outcomes go to the journal, owned by the dialog with the program's caption.
TEST_F(ShellTest, TheOutcomeIsOneMessageBoxOwnedByTheDialog) {
  HWND dialog = OpenDialog();
  ReportConversion(dialog, nullptr, "DEM to STM");
  ReportConversion(dialog, "An error occurred during conversion.", "DEM to STM");
  const auto& journal = standin::Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].text, "Conversion complete.");
  EXPECT_EQ(journal[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(journal[1].text, "An error occurred during conversion.");
  EXPECT_EQ(journal[1].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  for (const auto& entry : journal) {
    EXPECT_EQ(entry.owner, dialog);
    EXPECT_EQ(entry.caption, "DEM to STM");
  }
}

TEST_F(ShellTest, TheColoursAreBlackOnLightGrey) {
  // A screen DC is enough to see the colours set on it.
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(ConverterColours(dc), reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH)));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(0xC0, 0xC0, 0xC0));
  ReleaseDC(nullptr, dc);
}

}  // namespace
