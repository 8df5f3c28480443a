#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "converter_test_support.h"
#include "dem_dialog.h"
#include "dem_fixture.h"

namespace {

namespace fs = std::filesystem;
using convertertest::ExpectChooser;
using convertertest::Field;
using convertertest::RunOn;
using convertertest::RunWinMain;
using standin::Script;

// These must match the program's message texts exactly, since scripts expect a message box by its
// text; kFailure is the same string that ConvertPaths returns.
constexpr char kSuccess[] = "Conversion complete.";
constexpr char kFailure[] = "An error occurred during conversion.";

// The edit fields turn typed letters into lower case, so every path here is.
fs::path Folder() { return fs::path(::testing::TempDir()) / "demtostm_test"; }

// Two rows of three: the plain DEM and the STM it becomes.
Bytes SmallDem() { return Concat(EncodeDemHeader(0, 3, 2), {0x12, 0x34, 0x00, 0x00, 0xFF, 0xFF, 1, 0, 2, 0, 3, 0}); }
// The STM header text "STM 3 2 " comes first, then the order mark and the line end. The twelve
// sample bytes follow unchanged, because each plain sample is read as a little-endian value and
// written back little-endian.
Bytes SmallStm() {
  return {'S',  'T',  'M',  ' ',  '3',  ' ',  '2', ' ', 0x01, 0x02, 0x03, 0x04, 0x0A,
          0x12, 0x34, 0x00, 0x00, 0xFF, 0xFF, 1,   0,   2,    0,    3,    0};
}

// Every test starts from a reset shell and an existing folder, with valley.dem holding SmallDem
// and no valley.stm.
class DemToStmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    convertertest::ResetShell();
    fs::create_directories(Folder());
    dem_ = (Folder() / "valley.dem").string();
    stm_ = (Folder() / "valley.stm").string();
    // A leftover STM from an earlier test would satisfy the existence and content checks, so it is
    // removed first.
    fs::remove(stm_);
    WriteFile(dem_, SmallDem());
  }
  void TearDown() override {
    standin::DestroyAllWindows();
    standin::FinishScript();
  }

  HWND OpenDialog() { return convertertest::OpenConverterDialog(ConvertDemDlgProc); }

  // Types both paths and clicks Convert; the caller appends the message box it expects.
  Script Convert(const std::string& load, const std::string& save) {
    return Script().Type(IDC_LOADPATH, load).Type(IDC_SAVEPATH, save).Click(IDOK);
  }

  std::string dem_;
  std::string stm_;
};

// The caption is the one SetDialogTitle sets, not the template's. The missing WS_SYSMENU means
// there is no close box, which is why Quit has to end the dialog.
TEST_F(DemToStmTest, TheDialogStartsCentredUnderItsNewCaption) {
  HWND dialog = OpenDialog();
  convertertest::ExpectCentred(dialog);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_LOADPATH));
  char caption[64];
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "Vistapro DEM to Simple Terrain Map");
  LONG style = GetWindowLongA(dialog, GWL_STYLE);
  EXPECT_FALSE(style & WS_SYSMENU);
  EXPECT_TRUE(style & DS_MODALFRAME);
  EXPECT_TRUE(style & WS_CAPTION);
}

TEST_F(DemToStmTest, TheControlsStandWhereTheTemplatePutsThemInTabOrder) {
  HWND dialog = OpenDialog();
  convertertest::ExpectControls(dialog, {
                                            {IDC_LOADPATH, "Edit", "", {6, 22, 156, 34}},
                                            {IDC_LOADBROWSE, "Button", "Browse...", {107, 6, 156, 20}},
                                            {IDC_SAVEPATH, "Edit", "", {6, 54, 156, 66}},
                                            {IDC_SAVEBROWSE, "Button", "Browse...", {107, 38, 156, 52}},
                                            {IDC_LOADLABEL, "Static", "Load Filename", {6, 10, 57, 18}},
                                            {IDC_SAVELABEL, "Static", "Save Filename", {6, 42, 57, 50}},
                                            {IDOK, "Button", "Convert", {7, 78, 66, 92}},
                                            {IDCANCEL, "Button", "Quit", {97, 78, 156, 92}},
                                        });
  // The two labels are left out of the tab order, so Tab moves only between the edits and the
  // buttons.
  EXPECT_EQ(convertertest::TabOrder(dialog),
            (std::vector<int>{IDC_LOADPATH, IDC_LOADBROWSE, IDC_SAVEPATH, IDC_SAVEBROWSE, IDOK, IDCANCEL}));
  // ES_LOWERCASE is why every test path is lower case: typed capitals would not survive the field.
  for (int id : {IDC_LOADPATH, IDC_SAVEPATH})
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & (ES_LOWERCASE | ES_AUTOHSCROLL | WS_BORDER),
              ES_LOWERCASE | ES_AUTOHSCROLL | WS_BORDER);
  for (int id : {IDC_LOADBROWSE, IDC_SAVEBROWSE, IDOK, IDCANCEL})
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(DemToStmTest, StaticsButtonsAndTheDialogAreBlackOnLightGrey) {
  convertertest::ExpectBlackOnLightGrey(OpenDialog(), {0, IDC_LOADLABEL, IDC_SAVELABEL, IDOK, IDC_LOADBROWSE},
                                        IDC_SAVEPATH);
}

TEST_F(DemToStmTest, BrowseOffersDemAndStmFiles) {
  HWND dialog = OpenDialog();
  // Cancelling the chooser must leave the typed text in place.
  RunOn(dialog, Script().Type(IDC_LOADPATH, "typed.dem").Click(IDC_LOADBROWSE).Line("file cancel"));
  EXPECT_EQ(Field(dialog, IDC_LOADPATH), "typed.dem");
  RunOn(dialog, Script().Click(IDC_LOADBROWSE).Line("file " + dem_));
  EXPECT_EQ(Field(dialog, IDC_LOADPATH), dem_);
  // The save chooser adds its default extension, "stm", to a name typed without one.
  RunOn(dialog, Script().Click(IDC_SAVEBROWSE).Line("file " + (Folder() / "peaks").string()));
  EXPECT_EQ(Field(dialog, IDC_SAVEPATH), (Folder() / "peaks.stm").string());

  const auto& calls = standin::comdlg::ChooserCalls();
  ASSERT_EQ(calls.size(), 3u);
  // Calls 0 and 1 are the two load browses and must match each other; call 2 is the save chooser.
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    ExpectChooser(calls[i], false, "Open VistaPro Binary DEM", {"DEM (*.dem)", "*.dem", "All (*.*)", "*.*"}, "dem");
  }
  ExpectChooser(calls[2], true, "Save Simple Terrain Map", {"STM (*.stm)", "*.stm", "All (*.*)", "*.*"}, "stm");
}

TEST_F(DemToStmTest, ConvertWritesTheStmAndSaysSo) {
  // Both the Convert button and Enter in the save field must convert.
  for (const char* press : {"click", "enter"}) {
    SCOPED_TRACE(press);
    fs::remove(stm_);
    standin::ClearJournal();
    HWND dialog = OpenDialog();
    Script script = Script().Type(IDC_LOADPATH, dem_).Type(IDC_SAVEPATH, stm_);
    if (strcmp(press, "click") == 0)
      script.Click(IDOK);
    else
      script.Key("enter");  // from the save field: the dialog's default command
    RunOn(dialog, script.Message("ok", kSuccess));
    EXPECT_EQ(ReadFile(stm_), SmallStm());
    const auto& journal = standin::Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(journal[0].caption, "DEM to STM");
    EXPECT_EQ(journal[0].owner, dialog);
    // After the message box the Convert button is enabled again, so a second conversion can
    // follow.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    // The shared path buffers hold exactly what was typed; these are the buffers ConvertPaths
    // converts from.
    EXPECT_STREQ(loadPath, dem_.c_str());
    EXPECT_STREQ(savePath, stm_.c_str());
    DestroyWindow(dialog);
  }
}

TEST_F(DemToStmTest, EveryFailureShowsTheOneMessageAndLeavesNoStm) {
  // The 300-letter name is too long for the save path buffer, so ConvertPaths gets tooLong and
  // refuses it.
  std::string longName = (Folder() / std::string(300, 'a')).string();
  struct Case {
    const char* name;
    Bytes dem;  // empty: no DEM file
    std::string save;
  } cases[] = {
      {"no DEM", {}, stm_},
      {"wrong title", Concat(EncodeDemHeader(0, 3, 2, "Vista DEM File "), Bytes(12, 0)), stm_},
      {"huge size", EncodeDemHeader(0, 0x40000000, 0x40000000), stm_},
      {"short samples", Concat(EncodeDemHeader(0, 3, 2), Bytes(11, 0)), stm_},
      {"STM folder missing", SmallDem(), (Folder() / "no-such-folder" / "valley.stm").string()},
      {"no save path", SmallDem(), ""},
      {"save path too long for its buffer", SmallDem(), longName + ".stm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dem_);
    // An empty dem field leaves the file removed, so the load fails at open.
    if (!c.dem.empty()) WriteFile(dem_, c.dem);
    standin::ClearJournal();
    HWND dialog = OpenDialog();
    // The save field differs per case, but the load path is always valley.dem.
    RunOn(dialog, Convert(dem_, c.save).Message("ok", kFailure));
    ASSERT_EQ(standin::Journal().size(), 1u);
    EXPECT_EQ(standin::Journal()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(standin::Journal()[0].caption, "DEM to STM");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    EXPECT_FALSE(fs::exists(stm_));
    EXPECT_FALSE(fs::exists(longName.substr(0, 255)));  // a long path is not cut to another name
    DestroyWindow(dialog);
  }
}

// The cut DEM fails in ReadDem, so WriteStm never opens the STM for writing and the first result
// is not truncated.
TEST_F(DemToStmTest, AFailedConversionKeepsAnEarlierStm) {
  HWND dialog = OpenDialog();
  RunOn(dialog, Convert(dem_, stm_).Message("ok", kSuccess));
  Bytes cut = SmallDem();
  cut.pop_back();
  WriteFile(dem_, cut);
  RunOn(dialog, Convert(dem_, stm_).Message("ok", kFailure));
  EXPECT_EQ(ReadFile(stm_), SmallStm());
}

TEST_F(DemToStmTest, WinMainEndsWithQuitOrEscAndHasNoCloseBox) {
  // Control 2 is IDCANCEL, the Quit button; Esc sends the same command.
  for (const char* line : {"click 2", "key esc"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(RunWinMain(Script().Line(line)), "");
    EXPECT_TRUE(standin::TopLevelWindows().empty());
  }
  // The script refuses a close request because the dialog has no close box, so an error is
  // reported.
  EXPECT_NE(RunWinMain(Script().Close()), "");
  EXPECT_EQ(RunWinMain(Script(), GetModuleHandleA(nullptr)), "");
}

convertertest::ProgramRun RunProgram(const std::string& script) {
  return convertertest::RunProgram("demtostm", Folder().string(), script);
}

TEST_F(DemToStmTest, TheProgramConvertsFromAScriptFile) {
  std::string packed = (Folder() / "packed.dem").string();
  std::vector<Row> rows = {{0x3412, 0, -1}, {1, 2, 3}};
  WriteFile(packed, Concat(EncodeDemHeader(1, 3, 2), PackedSamples(rows)));
  // The script names controls by number: 100 and 101 are the path fields and 1 is Convert. The
  // packed rows hold SmallDem's samples, so both STMs must equal SmallStm. The last attempt types
  // only a load path; it fails in ReadDem and leaves stm_2 untouched.
  convertertest::ProgramRun run = RunProgram(
      "# a plain and a packed DEM, then a failure\n"
      "type 100 " +
      dem_ + "\ntype 101 " + stm_ + "\nclick 1\nmessage ok Conversion complete.\n" + "type 100 " + packed +
      "\ntype 101 " + stm_ +
      "2\nkey enter\n"
      "message ok Conversion complete.\n"
      "type 100 /no/such.dem\nclick 1\nmessage ok An error occurred during conversion.\n"
      "key esc\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(ReadFile(stm_), SmallStm());
  EXPECT_EQ(ReadFile(stm_ + "2"), SmallStm());
}

TEST_F(DemToStmTest, TheProgramFailsWhenTheScriptDoesNotMatch) {
  // Each script must be refused. The first expects success where the failure message appears, the
  // second asks to close, and the third clicks Quit again after the dialog has ended.
  convertertest::ExpectScriptsRefused(
      "demtostm", Folder().string(),
      {
          "type 100 /no/such.dem\nclick 1\nmessage ok Conversion complete.\nclick 2\n",  // another message shows
          "close\n",                                                                     // there is no close box
          "click 2\nclick 2\n",                                                          // an action left over
      });
}

}  // namespace
