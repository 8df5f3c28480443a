// The lofter from the command line: host3d utility with a tree of splines.
#include <string>

#include "utilitytesting.h"

namespace {

// Runs the bolt.dlu utility through the host3d command on a scene file that SetUp writes: a Trunk
// spline along x with a Branch spline linked below it.
class LofterCommand : public UtilityCommandTest {
 protected:
  LofterCommand() : UtilityCommandTest("bolt.dlu") {}
  void SetUp() override {
    UtilityCommandTest::SetUp();
    Write("scene.txt",
          "shape Trunk 0,0,0 100,0,0\n"
          "shape Branch 50,0,0 50,40,0\n"
          "link Branch Trunk\n");
  }
};

TEST_F(LofterCommand, LoftsTheTreeAndWritesTheTubes) {
  // Picks Trunk after setting a value and clicking controls; the output lists every node, with the
  // two tubes after the two splines: a green root and a child tube below it.
  HostRun run = RunUtility("type 1015 3\nkey enter\nclick 1002\npick Trunk\nclick 1023\n", {"--obj", "tubes.obj"});
  ASSERT_EQ(0, run.exitCode) << run.out;
  EXPECT_EQ(
      "node Trunk parent=- colour=0xFFFFFF children=1\n"
      "node Branch parent=Trunk colour=0xFFFFFF children=0\n"
      "node Lightning Bolt parent=- colour=0x00FF00 children=1\n"
      "node Lightning Bolt01 parent=Lightning Bolt colour=0x00FFFF children=0\n",
      run.out);
  std::string obj = Read("tubes.obj");
  EXPECT_NE(std::string::npos, obj.find("o Lightning Bolt01\n"));
  EXPECT_NE(std::string::npos, obj.find("\nf "));
}

}  // namespace
