/*
 * Tests the scripted file choosers GetSaveFileNameA and GetOpenFileNameA. The fixture gives each
 * test a fresh folder under the temp directory holding an existing scene.lwp, and a 256-byte name
 * buffer preset to start.avi that Chooser wires into an OPENFILENAMEA. Each test starts a UI
 * script whose file lines answer the chooser and makes the call. It then checks the buffer and
 * offsets, the recorded call and the journal entry, and ends with FinishScript, which gives empty
 * text when the script ran without error.
 */
#include <gtest/gtest.h>
#include <commdlg.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "standin/comdlg32.h"
#include "standin/journal.h"
#include "standin/uiscript.h"

namespace {

namespace fs = std::filesystem;

// Description and pattern pairs, each NUL-terminated, closed by the literal's own final NUL; the
// call record splits it into four strings.
const char kFilter[] = "AVI (*.avi)\0*.avi\0All (*.*)\0*.*\0";

class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Call records and the journal are global, so clearing them makes index 0 this test's own
    // call.
    standin::comdlg::ClearChooserCalls();
    standin::ClearJournal();
    folder_ = fs::path(::testing::TempDir()) / "choosers";
    fs::create_directories(folder_);
    existing_ = (folder_ / "scene.lwp").string();
    std::ofstream(existing_) << "x";
    // Refused and cancelled answers must leave this starting name in place.
    strcpy(buffer_, "start.avi");
  }
  // Ends any script a failed assertion left running.
  void TearDown() override { standin::FinishScript(); }

  OPENFILENAMEA Chooser(DWORD flags, const char* defaultExtension = "avi", DWORD size = sizeof buffer_) {
    OPENFILENAMEA chooser;
    // Zeroing leaves owner, file title and offsets null or zero; the first test expects a null
    // owner.
    memset(&chooser, 0, sizeof chooser);
    chooser.lStructSize = sizeof chooser;
    chooser.lpstrFilter = kFilter;
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = buffer_;
    chooser.nMaxFile = size;
    chooser.lpstrTitle = "Save AVI";
    chooser.lpstrDefExt = defaultExtension;
    chooser.Flags = flags;
    return chooser;
  }

  fs::path folder_;
  std::string existing_;
  char buffer_[256];
};

TEST_F(ChooserTest, TheCallIsRecordedAndJournaled) {
  standin::StartScript(standin::Script().Line("file " + (folder_ / "out.avi").string()));
  OPENFILENAMEA chooser = Chooser(OFN_EXPLORER | OFN_PATHMUSTEXIST);
  ASSERT_TRUE(GetSaveFileNameA(&chooser));
  EXPECT_EQ(standin::FinishScript(), "");

  ASSERT_EQ(standin::comdlg::ChooserCalls().size(), 1u);
  const standin::comdlg::ChooserCall& call = standin::comdlg::ChooserCalls()[0];
  EXPECT_TRUE(call.save);
  EXPECT_EQ(call.owner, nullptr);
  EXPECT_EQ(call.title, "Save AVI");
  EXPECT_EQ(call.filter, (std::vector<std::string>{"AVI (*.avi)", "*.avi", "All (*.*)", "*.*"}));
  EXPECT_EQ(call.filterIndex, 1u);
  EXPECT_EQ(call.initialFile, "start.avi");
  EXPECT_EQ(call.defaultExtension, "avi");
  EXPECT_EQ(call.flags, static_cast<DWORD>(OFN_EXPLORER | OFN_PATHMUSTEXIST));
  EXPECT_EQ(call.maxFile, 256u);

  ASSERT_EQ(standin::Journal().size(), 1u);
  const standin::JournalEntry& entry = standin::Journal()[0];
  EXPECT_EQ(entry.kind, "save file");
  EXPECT_EQ(entry.caption, "Save AVI");
  EXPECT_EQ(entry.text, (folder_ / "out.avi").string());
  EXPECT_EQ(entry.answer, TRUE);
}

TEST_F(ChooserTest, AnswersBecomeFullPathsWithTheDefaultExtension) {
  // Relative answers resolve against the current folder, so movie becomes folder_/movie.avi.
  fs::current_path(folder_);
  struct Case {
    const char* answer;
    const char* defaultExtension;
    std::string path;
  } cases[] = {
      {"movie", "avi", (folder_ / "movie.avi").string()},
      {"movie.mov", "avi", (folder_ / "movie.mov").string()},
      {"movie", nullptr, (folder_ / "movie").string()},
      {"movie", "", (folder_ / "movie").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    standin::StartScript(standin::Script().Line(std::string("file ") + c.answer));
    OPENFILENAMEA chooser = Chooser(OFN_EXPLORER | OFN_PATHMUSTEXIST, c.defaultExtension);
    ASSERT_TRUE(GetSaveFileNameA(&chooser));
    EXPECT_EQ(std::string(buffer_), c.path);
    // nFileOffset indexes the name after the folder, movie.avi for folder_/movie.avi.
    EXPECT_EQ(std::string(buffer_ + chooser.nFileOffset), fs::path(c.path).filename().string());
    std::string extension = fs::path(c.path).extension().string();
    // nFileExtension indexes the text after the dot, or is 0 when there is none: movie.avi gives
    // avi, while movie with a null or empty default extension gives empty text.
    EXPECT_EQ(chooser.nFileExtension ? std::string(buffer_ + chooser.nFileExtension) : "",
              extension.empty() ? "" : extension.substr(1));
    EXPECT_EQ(standin::FinishScript(), "");
  }
}

TEST_F(ChooserTest, OpenNeedsAnExistingFileAndGivesItsTitle) {
  // Eight bytes hold seven characters and the NUL, so scene.lwp is cut to scene.l.
  char title[8];
  standin::StartScript(standin::Script().Line("file " + existing_));
  OPENFILENAMEA chooser = Chooser(OFN_EXPLORER | OFN_FILEMUSTEXIST, "lwp");
  chooser.lpstrFileTitle = title;
  chooser.nMaxFileTitle = sizeof title;
  ASSERT_TRUE(GetOpenFileNameA(&chooser));
  EXPECT_EQ(std::string(buffer_), existing_);
  EXPECT_STREQ(title, "scene.l");  // cut to its buffer
  EXPECT_FALSE(standin::comdlg::ChooserCalls().back().save);
  EXPECT_EQ(standin::Journal().back().kind, "open file");
  EXPECT_EQ(standin::FinishScript(), "");
}

TEST_F(ChooserTest, RefusedAndCancelledAnswersLeaveTheBuffer) {
  struct Case {
    const char* name;
    std::string line;
    DWORD flags;
    bool scriptError;
  } cases[] = {
      {"cancel", "file cancel", OFN_EXPLORER | OFN_FILEMUSTEXIST, false},
      {"missing file", "file " + (folder_ / "none.lwp").string(), OFN_EXPLORER | OFN_FILEMUSTEXIST, true},
      {"missing folder", "file " + (folder_ / "none" / "out.avi").string(), OFN_EXPLORER | OFN_PATHMUSTEXIST, true},
      {"no answer", "message ok", OFN_EXPLORER, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standin::StartScript(standin::Script().Line(c.line));
    OPENFILENAMEA chooser = Chooser(c.flags);
    EXPECT_FALSE(GetOpenFileNameA(&chooser));
    // A refusal or cancel is not a chooser failure, so the extended error stays 0.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(buffer_, "start.avi");
    EXPECT_EQ(standin::Journal().back().answer, FALSE);
    std::string error = standin::FinishScript();
    EXPECT_EQ(error.find("line 1") != std::string::npos, c.scriptError) << error;
  }
}

TEST_F(ChooserTest, APathTooLongForTheBufferIsRefused) {
  std::string path = (folder_ / "out.avi").string();
  standin::StartScript(standin::Script().Line("file " + path));
  // nMaxFile equals the path length, one byte short of room for the NUL.
  OPENFILENAMEA chooser = Chooser(OFN_EXPLORER, "avi", static_cast<DWORD>(path.size()));
  EXPECT_FALSE(GetSaveFileNameA(&chooser));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  // The buffer's first two bytes hold the size needed, low byte first: the path length plus one.
  EXPECT_EQ(static_cast<BYTE>(buffer_[0]) | static_cast<BYTE>(buffer_[1]) << 8, static_cast<int>(path.size() + 1));
  EXPECT_EQ(standin::FinishScript(), "");

  OPENFILENAMEA wrongSize = Chooser(OFN_EXPLORER);
  wrongSize.lStructSize = 12;
  EXPECT_FALSE(GetSaveFileNameA(&wrongSize));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

}  // namespace
