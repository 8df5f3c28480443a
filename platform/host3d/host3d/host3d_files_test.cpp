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

const std::string kModules = std::string(MODULE_DIR) + "/";

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

class Host3dFiles : public Host3dFolder {
 protected:
  void SetUp() override {
    Host3dFolder::SetUp();
    std::filesystem::create_directory(folder_ + "/dir");
    std::filesystem::create_directory(folder_ + "/pages");
    ASSERT_EQ(Host3d("render " + kModules + "knot.dlo --size 40x30 --out frame.png --gbuffer frame.gbuf").exitCode, 0);
    Write("scene.txt", "shape s 0,0,0 1,0,0\n");
  }
};

TEST_F(Host3dFiles, AFolderIsNoInput) {
  const std::string filter = "filter " + kModules + "lumivex.flt ";
  const std::string print = "print " + kModules + "inkwell.bmi ";
  const char* dir = "dir: is a folder, not a file";
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {filter + "--config dir", dir},
      {filter + "--in frame.png --gbuffer dir", dir},
      {filter + "--in dir", dir},
      {filter + "--ui-script dir", dir},
      {print + "--config dir", dir},
      {print + "--in dir", dir},
      {"modify " + kModules + "spindrel.dlm --scene dir", dir},
      {filter + "--config /dev/zero", "/dev/zero: is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    HostRun run = Host3d(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("host3d: " + std::string(c.message)), std::string::npos) << run.out;
  }
}

TEST_F(Host3dFiles, AnOutputThatCannotBeWrittenWholeLeavesNoFile) {
  const std::vector<std::string> before = FolderEntries(folder_);
  const std::string print = "print " + kModules + "inkwell.bmi --ini-dir dir ";
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {"render " + kModules + "knot.dlo --size 40x30 --out out.png", "out.png: cannot write: File too large"},
      {"render " + kModules + "knot.dlo --size 40x30 --gbuffer out.gbuf", "out.gbuf: cannot write: File too large"},
      {"filter " + kModules + "lumivex.flt --save-config out.cfg", "out.cfg: cannot write: File too large"},
      {"filter " + kModules + "lumivex.flt --in frame.png --out out.png", "out.png: cannot write: File too large"},
      {print + "--save-config out.cfg", "out.cfg: cannot write: File too large"},
      {print + "--in frame.png --pages pages --page 100x100,10x10", "Write 0: 1"},
      {"modify " + kModules + "spindrel.dlm --scene scene.txt --save out.txt", "out.txt: cannot write: File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    DiskFullAfter full(0);
    HostRun run = Host3d(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    EXPECT_EQ(FolderEntries(folder_), before);
    EXPECT_TRUE(FolderEntries(folder_ + "/pages").empty());
  }
}

// A frame the reader takes but memory cannot hold (the address space is
// cut to 350 MB; the frame takes 400) ends the command with a message.
TEST_F(Host3dFiles, RunningOutOfMemoryEndsTheCommandWithAMessage) {
#ifdef UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  ASSERT_EQ(RunCommand("convert -size 5000x5000 xc:white -depth 1 '" + folder_ + "/big.png'").exitCode, 0);
  CommandRun run = RunCommand("cd '" + folder_ + "' && ulimit -v 350000 && " + kModules + "host3d filter " + kModules +
                              "lumivex.flt --in big.png 2>&1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("host3d: filter: out of memory"), std::string::npos) << run.out;
}

}  // namespace
