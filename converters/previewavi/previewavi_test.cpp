/*
 * Tests the preview-to-AVI program through its dialog. Each test opens the dialog with
 * ConvertPreviewDlgProc and runs a script of typed fields, clicks, keys, answers to the file
 * chooser and compressor choice, and the message box it expects. It then checks the status line
 * history, the message box icon, whether the AVI is left on disk, and what outside tools decode
 * from it. Failures are injected through the AVI services or a filling disk. Whole-program runs go
 * through RunProgram with a script file and compare its exit code and error output.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "avi_check.h"
#include "converter_test_support.h"
#include "preview_dialog.h"
#include "preview_fixture.h"
#include "resources/resource.h"
#include "testtools.h"
#include "standin/avifil32.h"

namespace {

namespace fs = std::filesystem;
using convertertest::ExpectChooser;
using convertertest::Field;
using convertertest::RunOn;
using convertertest::RunWinMain;
using standin::Script;

// The edit fields turn typed letters into lower case, so every path here is.
fs::path Folder() { return fs::path(::testing::TempDir()) / "previewavi_test"; }

Frame MakeFrame(int bytesPerRow, int rows, const std::function<bool(int x, int y)>& line) {
  Frame frame(rows, std::vector<unsigned char>(bytesPerRow));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 8 * bytesPerRow; ++x)
      if (line(x, y)) frame[y][x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
  return frame;
}

// Three frames, 16 pixels wide (two bytes a row) and 5 rows high: a
// diagonal that moves on by one pixel a frame, and a column at the boundary
// between the two bytes of a row.
std::vector<Frame> DiagonalFrames() {
  std::vector<Frame> frames;
  for (int f = 0; f < 3; ++f)
    frames.push_back(MakeFrame(2, 5, [f](int x, int y) { return x == y + f || x == 7 || (y == 0 && x == 8); }));
  return frames;
}

struct Outcome {
  std::string text;
  UINT type;
};

class PreviewAviTest : public avitest::AviServicesTest {
 protected:
  void SetUp() override {
    AviServicesTest::SetUp();
    convertertest::ResetShell();
    fs::create_directories(Folder());
    load_ = (Folder() / "scene.lwp").string();
    save_ = (Folder() / "scene.avi").string();
    fs::remove(save_);
    // A fresh preview of 2 bytes a row, 5 rows and 3 frames is written before each test.
    WritePreview(load_, EncodePreview(2, 5, 3, DiagonalFrames()));
  }
  void TearDown() override {
    standin::DestroyAllWindows();
    AviServicesTest::TearDown();
  }

  HWND OpenDialog() { return convertertest::OpenConverterDialog(ConvertPreviewDlgProc); }

  // Fills both paths and the rate, then Convert with a click.
  Script Convert(const std::string& rate = "7") {
    // The default rate of 7 differs from the field's starting 30, so the read-back rate shows the
    // typed value was used.
    return Script().Type(IDC_LOADPATH, load_).Type(IDC_SAVEPATH, save_).Type(IDC_FRAMERATE, rate).Click(IDOK);
  }

  // What the last message box said.
  Outcome LastMessage() {
    // Searches from the newest entry, so earlier message boxes in the run are passed over.
    for (auto entry = standin::Journal().rbegin(); entry != standin::Journal().rend(); ++entry)
      if (entry->kind == "message") return {entry->text, entry->type};
    return {"", 0};
  }

  std::string load_;
  std::string save_;
};

TEST_F(PreviewAviTest, TheDialogStartsCentredWithRateThirtyAndTheFocusInTheLoadField) {
  HWND dialog = OpenDialog();
  convertertest::ExpectCentred(dialog);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_LOADPATH));
  EXPECT_EQ(Field(dialog, IDC_FRAMERATE), "30");
  EXPECT_EQ(Field(dialog, IDC_STATUS), " ");
  char caption[64];
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "LW Wireframe Preview to AVI");
  LONG style = GetWindowLongA(dialog, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & DS_MODALFRAME);
  for (int id : {IDC_LOADPATH, IDC_SAVEPATH, IDC_FRAMERATE}) {
    LONG field = GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE);
    EXPECT_EQ(field & (ES_LOWERCASE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
              ES_LOWERCASE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  }
}

TEST_F(PreviewAviTest, TheControlsStandWhereTheTemplatePutsThemInTabOrder) {
  HWND dialog = OpenDialog();
  convertertest::ExpectControls(dialog, {
                                            {IDC_LOADPATH, "Edit", "", {6, 22, 156, 34}},
                                            {IDC_LOADBROWSE, "Button", "Browse...", {107, 6, 156, 20}},
                                            {IDC_SAVEPATH, "Edit", "", {6, 54, 156, 66}},
                                            {IDC_SAVEBROWSE, "Button", "Browse...", {107, 38, 156, 52}},
                                            {IDC_FRAMERATE, "Edit", "30", {106, 78, 156, 90}},
                                            {IDC_STATUS, "Static", " ", {6, 80, 58, 88}},
                                            {IDC_LOADLABEL, "Static", "Load Filename", {6, 10, 57, 18}},
                                            {IDC_SAVELABEL, "Static", "Save Filename", {6, 42, 57, 50}},
                                            {IDC_RATELABEL, "Static", "Frame Rate", {60, 80, 101, 88}},
                                            {IDOK, "Button", "Convert", {7, 102, 66, 116}},
                                            {IDCANCEL, "Button", "Quit", {97, 102, 156, 116}},
                                        });
  EXPECT_EQ(convertertest::TabOrder(dialog), (std::vector<int>{IDC_LOADPATH, IDC_LOADBROWSE, IDC_SAVEPATH,
                                                               IDC_SAVEBROWSE, IDC_FRAMERATE, IDOK, IDCANCEL}));
  for (int id : {IDC_LOADBROWSE, IDC_SAVEBROWSE, IDOK, IDCANCEL})
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(PreviewAviTest, TheRateIsClampedWhenItsFieldLosesTheFocus) {
  HWND dialog = OpenDialog();
  // An empty field and "x1" both read as 0 and clamp to 1; 45 clamps to 30.
  const char* cases[][2] = {{"0", "1"}, {"-5", "1"}, {"", "1"}, {"45", "30"}, {"7", "7"}, {"x1", "1"}, {"30", "30"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c[0]);
    // Tab moves the focus out, which sends EN_KILLFOCUS and runs the clamp.
    RunOn(dialog, Script().Type(IDC_FRAMERATE, c[0]).Key("tab"));
    EXPECT_EQ(Field(dialog, IDC_FRAMERATE), c[1]);
    EXPECT_EQ(frameRate, std::stoi(c[1]));
  }
}

TEST_F(PreviewAviTest, BrowseFillsTheFieldOnlyWhenConfirmed) {
  HWND dialog = OpenDialog();
  // A cancelled chooser leaves the typed text in the field.
  RunOn(dialog, Script().Type(IDC_LOADPATH, "typed.lwp").Click(IDC_LOADBROWSE).Line("file cancel"));
  EXPECT_EQ(Field(dialog, IDC_LOADPATH), "typed.lwp");
  RunOn(dialog, Script().Click(IDC_LOADBROWSE).Line("file " + load_));
  EXPECT_EQ(Field(dialog, IDC_LOADPATH), load_);
  fs::current_path(Folder());
  RunOn(dialog, Script().Click(IDC_SAVEBROWSE).Line("file movie"));
  // The bare name gets the chooser's default "avi" extension and is resolved against the current
  // folder set just before.
  EXPECT_EQ(Field(dialog, IDC_SAVEPATH), (Folder() / "movie.avi").string());

  const auto& calls = standin::comdlg::ChooserCalls();
  ASSERT_EQ(calls.size(), 3u);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    ExpectChooser(calls[i], false, "Open LW Wireframe Preview", {"All (*.*)", "*.*"}, "lwp");
    EXPECT_EQ(calls[i].owner, nullptr);
    EXPECT_EQ(calls[i].filterIndex, 1u);
    EXPECT_EQ(calls[i].maxFile, 256u);
    EXPECT_EQ(calls[i].initialFile, "");  // typed text is not seen before Convert reads it
  }
  ExpectChooser(calls[2], true, "Save AVI", {"AVI (*.avi)", "*.avi", "All (*.*)", "*.*"}, "avi");

  RunOn(dialog, Script().Click(IDC_LOADBROWSE).Line("file cancel"));
  EXPECT_EQ(calls.back().initialFile, load_);  // the one last chosen
}

TEST_F(PreviewAviTest, AConversionCountsFramesInTheStatusLineAndReportsSuccess) {
  HWND dialog = OpenDialog();
  RunOn(dialog, Convert().Line("avi DIB").Message("ok", "Conversion complete."));
  // The line starts blank, counts each frame from 1, and is blank again once the message is
  // answered.
  EXPECT_EQ(standin::TextHistory(GetDlgItem(dialog, IDC_STATUS)),
            (std::vector<std::string>{" ", "1 / 3", "2 / 3", "3 / 3", " "}));
  // Success shows the information icon; failures show the exclamation icon.
  EXPECT_EQ(LastMessage().type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(standin::Journal().back().caption, "LWWF to AVI");
  EXPECT_EQ(standin::Journal().back().owner, dialog);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  EXPECT_TRUE(fs::exists(save_));
}

// The outside check: what ffprobe and ffmpeg read from the AVI, for both
// compressors.
TEST_F(PreviewAviTest, OutsideToolsReadTheFramesBack) {
  for (const char* compressor : {"DIB", "MRLE"}) {
    SCOPED_TRACE(compressor);
    HWND dialog = OpenDialog();
    RunOn(dialog, Convert().Line(std::string("avi ") + compressor).Message("ok", "Conversion complete."));
    DestroyWindow(dialog);

    // Both compressors must give three palettised key frames of 16 x 5 at the typed rate of 7.
    avitest::ExpectPalettisedKeyFrames(save_, 16, 5, "7/1", 3);

    std::string error;
    auto decoded = avitest::DecodeRgbFrames(save_, 16, 5, &error);
    ASSERT_EQ(decoded.size(), 3u) << error;
    std::vector<Frame> frames = DiagonalFrames();
    for (int f = 0; f < 3; ++f)
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 16; ++x) {
          bool line = frames[f][y][x / 8] & (0x80 >> (x % 8));
          const unsigned char* rgb = &decoded[f][(y * 16 + x) * 3];
          // A set bit is palette entry 1, black, and a clear bit is entry 0, grey 0x80. Comparing
          // row y with decoded row y checks the flip.
          unsigned char expected = line ? 0x00 : 0x80;
          ASSERT_TRUE(rgb[0] == expected && rgb[1] == expected && rgb[2] == expected)
              << "frame " << f << " x " << x << " y " << y;
        }
  }
}

TEST_F(PreviewAviTest, EveryFailureShowsItsMessageAndLeavesTheOutputAsItShould) {
  std::vector<unsigned char> good = EncodePreview(2, 5, 3, DiagonalFrames());
  auto header = [&](size_t at, std::vector<unsigned char> bytes) {
    std::vector<unsigned char> changed = good;
    std::copy(bytes.begin(), bytes.end(), changed.begin() + at);
    return changed;
  };
  // Each frame is 10 bytes, so cutting 12 removes the third frame and the last 2 bytes of the
  // second.
  std::vector<unsigned char> shortFrame(good.begin(), good.end() - 12);
  // aviLeft is true where a file stays: a cancelled or unknown compressor leaves the file the open
  // created, a folder at the path is never deleted, and an empty preview converts to an empty AVI.
  struct Case {
    const char* name;
    std::vector<unsigned char> preview;  // empty: no file
    std::vector<std::string> lines;      // after Convert
    std::function<void()> inject;
    const char* message;
    bool aviLeft;
  } cases[] = {
      {"missing file", {}, {}, nullptr, "Couldn't open preview file.", false},
      {"short header",
       std::vector<unsigned char>(good.begin(), good.begin() + 11),
       {},
       nullptr,
       "Couldn't open preview file.",
       false},
      {"wrong magic", header(0, {'F', 'W', 'W', 'L'}), {}, nullptr, "Couldn't open preview file.", false},
      {"word at 10", header(10, {0, 1}), {}, nullptr, "Couldn't open preview file.", false},
      {"no rows", header(6, {0, 0}), {}, nullptr, "Couldn't open preview file.", false},
      {"short frame", shortFrame, {"avi DIB"}, nullptr, "Couldn't read preview file.", false},
      {"compressor cancelled", good, {"avi cancel"}, nullptr, "AVI saving was cancelled.  No big deal.", true},
      {"no such compressor", good, {"avi XVID"}, nullptr, "Unable to initialize the AVI file.", true},
      {"old Video for Windows",
       good,
       {},
       [] { standin::avi::SetVersion(0x01000000); },
       "Unable to initialize the AVI file.",
       false},
      {"disk error at open",
       good,
       {},
       [] { standin::avi::FailNextCall("AVIFileOpenA", AVIERR_FILEOPEN); },
       "A disk error occurred while opening the AVI file.",
       false},
      // Only a file is deleted as the old output; the folder stays.
      {"a folder at the save path",
       good,
       {},
       [this] { fs::create_directory(save_); },
       "A disk error occurred while opening the AVI file.",
       true},
      {"format refused",
       good,
       {"avi MRLE"},
       [] { standin::avi::FailNextCall("AVIStreamSetFormat", AVIERR_BADFORMAT); },
       "Image format not supported by the selected AVI compressor.",
       false},
      {"third frame not written",
       good,
       {"avi DIB"},
       [] { standin::avi::FailFrameWrite(2, AVIERR_FILEWRITE); },
       "A disk error occurred while writing to the AVI file.",
       false},
      {"no frames", EncodePreview(2, 5, 0, {}), {"avi DIB"}, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(load_);
    fs::remove(save_);
    // An empty preview vector writes no file, which gives the missing-file case.
    if (!c.preview.empty()) WritePreview(load_, c.preview);
    // The reset comes before the injection, so the injected failure applies to this run only.
    standin::avi::Reset();
    if (c.inject) c.inject();
    Script script = Convert();
    for (const std::string& line : c.lines) script.Line(line);
    script.Message("ok", c.message ? c.message : "Conversion complete.");

    HWND dialog = OpenDialog();
    RunOn(dialog, script);
    EXPECT_EQ(LastMessage().type, static_cast<UINT>(MB_OK | (c.message ? MB_ICONEXCLAMATION : MB_ICONINFORMATION)));
    EXPECT_EQ(fs::exists(save_), c.aviLeft);
    // Whatever the outcome, the status line ends blank and Convert is enabled again.
    EXPECT_EQ(Field(dialog, IDC_STATUS), " ");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    DestroyWindow(dialog);
  }
}

// Headers of 1248 bytes, then 88 a frame: the disk fills up during the
// second frame, whose write fails; the partial file is removed.
TEST_F(PreviewAviTest, AFullDiskShowsTheDiskErrorAndLeavesNoFile) {
  HWND dialog = OpenDialog();
  {
    // 1248 header bytes plus the first frame's 88 leave 40 bytes, too few for the second frame.
    DiskFullAfter full(1248 + 88 + 40);
    RunOn(dialog, Convert().Line("avi DIB").Message("ok", "A disk error occurred while writing to the AVI file."));
  }
  // Two writes were made, and only the second failed.
  EXPECT_EQ(standin::avi::Calls().writes.size(), 2u);
  EXPECT_FALSE(fs::exists(save_));
  // The release reports no error, since the partial file is deleted rather than finished.
  EXPECT_EQ(standin::avi::ReleaseError(), "");
}

// The frames fit but not the index: the program hears nothing of it (the
// release has no result), so the AVI services say it and the program exits
// with an error.
TEST_F(PreviewAviTest, AFileThatCannotBeFinishedIsRemovedAndTheProgramFails) {
  // All three frames fit, with only 20 bytes left after them.
  DiskFullAfter full(1248 + 3 * 88 + 20);
  convertertest::ProgramRun run = convertertest::RunProgram(
      "previewavi", Folder().string(),
      "type 100 " + load_ + "\ntype 101 " + save_ + "\nclick 1\navi DIB\nmessage ok Conversion complete.\nclick 2\n");
  EXPECT_EQ(run.exitCode, 1);
  // The error output names the file and says it was removed, which makes the exit code 1.
  EXPECT_EQ(run.errors, save_ + ": the AVI file could not be finished (File too large) and was removed\n");
  EXPECT_FALSE(fs::exists(save_));
}

TEST_F(PreviewAviTest, AShortFrameStopsAfterTheFramesBefore) {
  std::vector<unsigned char> bytes = EncodePreview(2, 5, 3, DiagonalFrames());
  // The last 5 of the third frame's 10 bytes are cut, so "3 / 3" is shown before its read fails,
  // and only two frames are written.
  bytes.resize(bytes.size() - 5);  // the third frame is cut
  WritePreview(load_, bytes);
  HWND dialog = OpenDialog();
  RunOn(dialog, Convert().Line("avi DIB").Message("ok", "Couldn't read preview file."));
  EXPECT_EQ(standin::TextHistory(GetDlgItem(dialog, IDC_STATUS)),
            (std::vector<std::string>{" ", "1 / 3", "2 / 3", "3 / 3", " "}));
  EXPECT_EQ(standin::avi::Calls().writes.size(), 2u);
  EXPECT_FALSE(fs::exists(save_));
}

TEST_F(PreviewAviTest, EnterInTheRateFieldConvertsAtTheClampedRate) {
  HWND dialog = OpenDialog();
  RunOn(dialog, Script()
                    .Type(IDC_LOADPATH, load_)
                    .Type(IDC_SAVEPATH, save_)
                    .Type(IDC_FRAMERATE, "45")
                    .Key("enter")
                    .Line("avi DIB")
                    .Message("ok", "Conversion complete."));
  // Enter starts Convert, which clamps 45 to 30 before the conversion uses the rate.
  EXPECT_EQ(Field(dialog, IDC_FRAMERATE), "30");
  EXPECT_EQ(avitest::ProbeAvi(save_).frameRate, "30/1");
  RunOn(dialog, Script().Type(IDC_FRAMERATE, "-3").Key("enter").Line("avi DIB").Message("ok", "Conversion complete."));
  // -3 clamps to the lowest rate, 1.
  EXPECT_EQ(avitest::ProbeAvi(save_).frameRate, "1/1");
}

TEST_F(PreviewAviTest, APathTooLongForItsBufferIsRefusedNotCut) {
  // A name of 300 characters is longer than the path buffer.
  std::string longName = (Folder() / std::string(300, 'a')).string();
  struct Case {
    int field;
    const char* message;
  } cases[] = {{IDC_LOADPATH, "Couldn't open preview file."},
               {IDC_SAVEPATH, "A disk error occurred while opening the AVI file."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    HWND dialog = OpenDialog();
    RunOn(dialog, Script()
                      .Type(IDC_LOADPATH, load_)
                      .Type(IDC_SAVEPATH, save_)
                      .Type(c.field, longName + ".avi")
                      .Click(IDOK)
                      .Message("ok", c.message));
    // No compressor choice was asked for, so the conversion never started.
    EXPECT_TRUE(standin::avi::Calls().saveOptions.empty());
    // No file was made under the name cut to 255 characters.
    EXPECT_FALSE(fs::exists(longName.substr(0, 255)));
    standin::avi::Reset();
    DestroyWindow(dialog);
  }
}

TEST_F(PreviewAviTest, StaticsButtonsAndTheDialogAreBlackOnLightGrey) {
  convertertest::ExpectBlackOnLightGrey(
      OpenDialog(), {0, IDC_STATUS, IDC_LOADLABEL, IDC_RATELABEL, IDOK, IDC_SAVEBROWSE}, IDC_LOADPATH);
}

TEST_F(PreviewAviTest, WinMainEndsWithQuitEscOrTheCloseBox) {
  // "click 2" is IDCANCEL, the Quit button; Esc and the close box end the dialog as well. Each way
  // leaves no top-level window.
  for (const char* line : {"click 2", "key esc", "close"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(RunWinMain(Script().Line(line)), "");
    EXPECT_TRUE(standin::TopLevelWindows().empty());
  }
  EXPECT_EQ(RunWinMain(Script(), GetModuleHandleA(nullptr)), "");
}

convertertest::ProgramRun RunProgram(const std::string& script) {
  return convertertest::RunProgram("previewavi", Folder().string(), script);
}

TEST_F(PreviewAviTest, TheProgramConvertsFromAScriptFile) {
  // The line starting with "#" is skipped. No rate is typed, so the AVI uses the field's starting
  // 30.
  convertertest::ProgramRun run = RunProgram("# convert the preview\ntype 100 " + load_ + "\ntype 101 " + save_ +
                                             "\nclick 1\navi MRLE\nmessage ok Conversion complete.\nclick 2\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  avitest::ExpectPalettisedKeyFrames(save_, 16, 5, "30/1", 3);
}

TEST_F(PreviewAviTest, TheProgramFailsWhenTheScriptDoesNotMatch) {
  // Each script fails differently: a different message appears, an action is never used, or a line
  // is not an action.
  convertertest::ExpectScriptsRefused(
      "previewavi", Folder().string(),
      {
          "type 100 /no/such.lwp\nclick 1\nmessage ok Conversion complete.\nclick 2\n",  // another message shows
          "click 2\nclick 2\n",                                                          // an action left over
          "frobnicate\n",                                                                // not an action
      });
}

}  // namespace
