/*
 * Checks that GetFullPathNameA turns backslashes into slashes, puts drive-root and relative names
 * under the current directory, leaves names starting with '/' as they are, and reports the size
 * needed on short buffers and 0 on empty or null names.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <windows.h>

#include <string>

namespace {

std::string CurrentDirectory() {
  char current[4096];
  return getcwd(current, sizeof current) ? current : "";
}

TEST(FullPathNames, DriveRootAndRelativeNamesLandInTheCurrentDirectory) {
  const std::string here = CurrentDirectory();
  struct Case {
    const char* name;
    std::string path, filePart;
  } cases[] = {
      {"\\debug.txt", here + "/debug.txt", "debug.txt"},  {"\\logs\\run.txt", here + "/logs/run.txt", "run.txt"},
      {"motion.mot", here + "/motion.mot", "motion.mot"}, {"sub\\a.txt", here + "/sub/a.txt", "a.txt"},
      {"/tmp/frame.png", "/tmp/frame.png", "frame.png"},
  };
  for (const auto& c : cases) {
    char buffer[MAX_PATH];
    LPSTR filePart = nullptr;
    DWORD length = GetFullPathNameA(c.name, MAX_PATH, buffer, &filePart);
    EXPECT_EQ(length, c.path.size()) << c.name;
    EXPECT_EQ(std::string(buffer), c.path) << c.name;
    ASSERT_NE(filePart, nullptr) << c.name;
    EXPECT_EQ(std::string(filePart), c.filePart) << c.name;
  }
}

TEST(FullPathNames, ShortBuffersAndEmptyNames) {
  const std::string expected = CurrentDirectory() + "/debug.txt";
  char small[4] = "abc";
  // A 4-byte buffer is too small, so the call returns the length plus one for the zero and leaves
  // the buffer untouched.
  EXPECT_EQ(GetFullPathNameA("\\debug.txt", sizeof small, small, nullptr), expected.size() + 1);
  EXPECT_STREQ(small, "abc");
  // A null buffer with length 0 asks only for the size needed.
  EXPECT_EQ(GetFullPathNameA("\\debug.txt", 0, nullptr, nullptr), expected.size() + 1);

  char buffer[MAX_PATH];
  EXPECT_EQ(GetFullPathNameA("", MAX_PATH, buffer, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetFullPathNameA(nullptr, MAX_PATH, buffer, nullptr), 0u);
}

}  // namespace
