/*
 * Exercises the private profile functions on a test.ini in a fresh scratch folder for each test:
 * reading keys and integers with case and blanks ignored, defaults for a missing file, values cut
 * to the buffer, writes that create, replace and remove keys and sections, and file names with
 * backslashes or no folder.
 */
#include <gtest/gtest.h>

#include "testtools.h"
#include <unistd.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = NewScratchFolder();
    file_ = folder_ + "/test.ini";
  }

  void WriteFile(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::string ReadFile() {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Read(const char* section, const char* key, const char* fallback = "none", DWORD size = 64) {
    char buffer[64];
    DWORD length = GetPrivateProfileStringA(section, key, fallback, buffer, size, file_.c_str());
    // Every read also checks that the returned count equals the length of the text left in the
    // buffer.
    EXPECT_EQ(length, std::string(buffer).size());
    return buffer;
  }

  std::string folder_, file_;
};

TEST_F(Profile, ReadsKeysOfTheirSectionIgnoringCaseAndBlanks) {
  WriteFile("; comment\r\n[Other]\r\nstretch=7\r\n[ defaults ]\r\n StretchToFit = 1 \r\nname=\"a b\"\r\n");
  EXPECT_EQ(Read("defaults", "stretchtofit"), "1");
  EXPECT_EQ(Read("DEFAULTS", "name"), "a b");
  // stretch exists only in [Other], so the defaults section gives the fallback.
  EXPECT_EQ(Read("defaults", "stretch"), "none");
  EXPECT_EQ(Read("missing", "stretch"), "none");
  EXPECT_EQ(GetPrivateProfileIntA("defaults", "stretchtofit", 5, file_.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileIntA("other", "stretch", 5, file_.c_str()), 7u);
  // "a b" with its quotes has no leading number, so the integer is 0, not the default.
  EXPECT_EQ(GetPrivateProfileIntA("defaults", "name", 5, file_.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileIntA("defaults", "absent", 5, file_.c_str()), 5u);
}

TEST_F(Profile, MissingFileGivesTheDefaults) {
  EXPECT_EQ(Read("defaults", "stretchtofit", "x"), "x");
  EXPECT_EQ(GetPrivateProfileIntA("defaults", "stretchtofit", 0, file_.c_str()), 0u);
}

TEST_F(Profile, LongValuesAreCutToTheBuffer) {
  WriteFile("[s]\nk=abcdefghij\n");
  EXPECT_EQ(Read("s", "k", "", 5), "abcd");
}

TEST_F(Profile, WritesCreateReplaceAndRemove) {
  ASSERT_TRUE(WritePrivateProfileStringA("defaults", "stretchtofit", "1", file_.c_str()));
  EXPECT_EQ(ReadFile(), "[defaults]\r\nstretchtofit=1\r\n");
  // Key lookup ignores case; the line keeps the spelling already in the file, stretchtofit.
  ASSERT_TRUE(WritePrivateProfileStringA("defaults", "StretchToFit", "0", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("defaults", "other", "x", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("second", "k", "v", file_.c_str()));
  // New keys go at the end of their section and a new section at the end of the file; every line
  // ends in CRLF.
  EXPECT_EQ(ReadFile(), "[defaults]\r\nstretchtofit=0\r\nother=x\r\n[second]\r\nk=v\r\n");
  ASSERT_TRUE(WritePrivateProfileStringA("defaults", "other", nullptr, file_.c_str()));
  // A null value removes one key, a null key the whole [second] section with its header.
  ASSERT_TRUE(WritePrivateProfileStringA("second", nullptr, nullptr, file_.c_str()));
  EXPECT_EQ(ReadFile(), "[defaults]\r\nstretchtofit=0\r\n");
}

TEST_F(Profile, BackslashesSeparateFolders) {
  std::string windowsName = folder_ + "\\test.ini";
  ASSERT_TRUE(WritePrivateProfileStringA("defaults", "stretchtofit", "1", windowsName.c_str()));
  EXPECT_EQ(Read("defaults", "stretchtofit"), "1");
}

TEST_F(Profile, AFileInNoFolderLandsInTheCurrentFolder) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  EXPECT_TRUE(WritePrivateProfileStringA("defaults", "stretchtofit", "1", "test.ini"));
  // The file was written relative to folder_ while it was current, so the full-path read finds it
  // there.
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(Read("defaults", "stretchtofit"), "1");
}

}  // namespace
