// What host3d does with files it is given and files it writes: an input
// that is not a readable file is refused with its reason, and an output
// that cannot be written whole leaves no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host3dfolder.h"
#include "testtools.h"

namespace {

// Module paths are formed by appending file names to this prefix.
const std::string kModules = std::string(MODULE_DIR) + "/";

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with __SANITIZE_ADDRESS__ and Clang through __has_feature;
// either sets the same flag.
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

class Host3dFiles : public Host3dFolder {
 protected:
  // Each test starts with a 40x30 frame and its G-buffer rendered into the folder, plus empty dir
  // and pages folders and a one-shape scene, as inputs for filter, print and modify; a failed
  // render stops the test.
  void SetUp() override {
    Host3dFolder::SetUp();
    std::filesystem::create_directory(folder_ + "/dir");
    std::filesystem::create_directory(folder_ + "/pages");
    HostRun frame =
        Host3d({"render", kModules + "knot.dlo", "--size", "40x30", "--out", "frame.png", "--gbuffer", "frame.gbuf"});
    ASSERT_EQ(frame.exitCode, 0);
    Write("scene.txt", "shape s 0,0,0 1,0,0\n");
  }
};

TEST_F(Host3dFiles, AFolderIsNoInput) {
  const std::vector<std::string> filter = {"filter", kModules + "lumivex.flt"};
  const std::vector<std::string> print = {"print", kModules + "inkwell.bmi"};
  const char* dir = "dir: is a folder, not a file";
  // Every option that reads a file is handed the folder dir; /dev/zero exists but is a device, so
  // it is refused for another reason.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {Concat(filter, {"--config", "dir"}), dir},
      {Concat(filter, {"--in", "frame.png", "--gbuffer", "dir"}), dir},
      {Concat(filter, {"--in", "dir"}), dir},
      {Concat(filter, {"--ui-script", "dir"}), dir},
      {Concat(print, {"--config", "dir"}), dir},
      {Concat(print, {"--in", "dir"}), dir},
      {{"modify", kModules + "spindrel.dlm", "--scene", "dir"}, dir},
      {Concat(filter, {"--config", "/dev/zero"}), "/dev/zero: is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    HostRun run = Host3d(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("host3d: " + std::string(c.message)), std::string::npos) << run.out;
  }
}

TEST_F(Host3dFiles, AnOutputThatCannotBeWrittenWholeLeavesNoFile) {
  // Taken after SetUp's files exist, so a case passes only if it leaves no output or temporary
  // file beside them.
  const std::vector<std::string> before = FolderEntries(folder_);
  const std::vector<std::string> render = {"render", kModules + "knot.dlo", "--size", "40x30"};
  const std::vector<std::string> filter = {"filter", kModules + "lumivex.flt"};
  const std::vector<std::string> print = {"print", kModules + "inkwell.bmi", "--ini-dir", "dir"};
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {Concat(render, {"--out", "out.png"}), "out.png: cannot write: File too large"},
      {Concat(render, {"--gbuffer", "out.gbuf"}), "out.gbuf: cannot write: File too large"},
      {Concat(filter, {"--save-config", "out.cfg"}), "out.cfg: cannot write: File too large"},
      {Concat(filter, {"--in", "frame.png", "--out", "out.png"}), "out.png: cannot write: File too large"},
      {Concat(print, {"--save-config", "out.cfg"}), "out.cfg: cannot write: File too large"},
      {Concat(print, {"--in", "frame.png", "--pages", "pages", "--page", "100x100,10x10"}), "Write 0: 1"},
      {{"modify", kModules + "spindrel.dlm", "--scene", "scene.txt", "--save", "out.txt"},
       "out.txt: cannot write: File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // Every case runs with full in scope, where writing fails; most messages end in EFBIG's text,
    // File too large.
    DiskFullAfter full(0);
    HostRun run = Host3d(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    EXPECT_EQ(FolderEntries(folder_), before);
    // The print case writes its pages into pages, which must also stay empty.
    EXPECT_TRUE(FolderEntries(folder_ + "/pages").empty());
  }
}

// A frame the reader takes but memory cannot hold (the address space is
// cut to 350 MB; the frame takes 400) ends the command with a message.
TEST_F(Host3dFiles, RunningOutOfMemoryEndsTheCommandWithAMessage) {
#ifdef UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  // A 1-bit PNG of 25 million pixels is small on disk; the stated 400 MB in memory comes to 16
  // bytes a pixel.
  ASSERT_EQ(RunProcess({"convert", "-size", "5000x5000", "xc:white", "-depth", "1", folder_ + "/big.png"}).exitCode, 0);
  RunOptions limited;
  limited.folder = folder_;
  // host3d's error stream is gathered into out, where the message is looked for.
  limited.errorsToo = true;
  // 350000 KiB is 358,400,000 bytes, below the 400 MB the frame needs.
  limited.addressSpace = rlim_t(350000) * 1024;
  CommandRun run = RunProcess({kModules + "host3d", "filter", kModules + "lumivex.flt", "--in", "big.png"}, limited);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("host3d: filter: out of memory"), std::string::npos) << run.out;
}

}  // namespace
