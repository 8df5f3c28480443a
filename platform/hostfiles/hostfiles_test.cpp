/*
 * Checks the input and output helpers against real files in a scratch folder. For inputs it checks
 * the exact "PATH: why" text given for a folder, a pipe, a device and a missing path. For outputs
 * it checks that a file is replaced whole, that no temporary file is left beside it, and that the
 * old contents survive a failed write.
 */
#include "hostfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testtools.h"

namespace {

namespace fs = std::filesystem;

// Reads through the helper under test, so a failed read shows its error text in the test output.
std::string ReadAll(const std::string& path) {
  std::string bytes, error;
  EXPECT_TRUE(hostfiles::ReadInput(path, &bytes, &error)) << error;
  return bytes;
}

TEST(HostFiles, OnlyAReadableRegularFileIsAnInput) {
  std::string folder = NewScratchFolder();
  // The embedded zero byte shows that reads are binary and are not cut short at a NUL.
  std::ofstream(folder + "/frame.bin", std::ios::binary) << std::string("ab\0c", 4);
  fs::create_directory(folder + "/empty");
  // A real fifo is made so the pipe case exists on disk; opening a fifo for reading would wait for
  // a writer, which is why the refusal must come first.
  mkfifo((folder + "/pipe").c_str(), 0600);
  EXPECT_EQ(ReadAll(folder + "/frame.bin"), std::string("ab\0c", 4));
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {folder + "/empty", folder + "/empty: is a folder, not a file"},
      {folder + "/pipe", folder + "/pipe: is not a regular file"},
      {"/dev/zero", "/dev/zero: is not a regular file"},
      {folder + "/missing", folder + "/missing: cannot open: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string bytes, error;
    // Each path goes through both entry points, and both must give the identical text.
    EXPECT_EQ(hostfiles::OpenInput(c.path, &error), nullptr);
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(hostfiles::ReadInput(c.path, &bytes, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(HostFiles, AnOutputReplacesTheFileWhole) {
  std::string folder = NewScratchFolder();
  std::string path = folder + "/out.txt";
  std::string error;
  ASSERT_TRUE(hostfiles::WriteOutputBytes(path, "first", 5, &error)) << error;
  ASSERT_TRUE(hostfiles::WriteOutputBytes(path, "second", 6, &error)) << error;
  EXPECT_EQ(ReadAll(path), "second");
  // Only the final name remains: each write's temporary file has been renamed away.
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"out.txt"});
  // A device is written in place.
  EXPECT_TRUE(hostfiles::WriteOutputBytes("/dev/null", "x", 1, &error)) << error;
}

TEST(HostFiles, AFailedOutputLeavesWhatWasThere) {
  std::string folder = NewScratchFolder();
  std::string path = folder + "/out.txt";
  std::ofstream(path) << "kept";
  std::string error;
  {
    // Within this scope writes past 1000 bytes fail, as the expected "File too large" text shows,
    // so the 5000 bytes cannot all go out.
    DiskFullAfter full(1000);
    EXPECT_FALSE(hostfiles::WriteOutputBytes(path, std::string(5000, 'x').data(), 5000, &error));
  }
  EXPECT_EQ(error, path + ": cannot write: File too large");
  // The old contents survive because the rename never took place.
  EXPECT_EQ(ReadAll(path), "kept");
  // The writer's own refusal, and a folder at the path.
  EXPECT_FALSE(hostfiles::WriteOutput(
      path, [](std::FILE*) { return false; }, &error));
  EXPECT_EQ(ReadAll(path), "kept");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"out.txt"});
  fs::create_directory(folder + "/sub");
  // A folder at the path is refused before anything is written, and it is still a folder
  // afterwards.
  EXPECT_FALSE(hostfiles::WriteOutputBytes(folder + "/sub", "x", 1, &error));
  EXPECT_EQ(error, folder + "/sub: is a folder, not a file");
  EXPECT_TRUE(fs::is_directory(folder + "/sub"));
}

}  // namespace
