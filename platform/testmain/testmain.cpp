// The main of every test program. ctest runs each test in a process of its
// own and several at once, so each process gets a temporary folder of its
// own (GoogleTest's TempDir() reads TEST_TMPDIR) and tests that name their
// files alike never meet. The name is lower case and digits only: some
// dialogs under test lower-case what is typed into their path fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

std::string MakeOwnFolder() {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string folder = "/tmp/plugins96-test-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    if (mkdir(folder.c_str(), 0700) == 0) return folder;
  }
  return std::string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = MakeOwnFolder();
  if (!folder.empty()) setenv("TEST_TMPDIR", (folder + "/").c_str(), 1);
  ::testing::InitGoogleMock(&argc, argv);
  int result = RUN_ALL_TESTS();
  if (!folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  return result;
}
