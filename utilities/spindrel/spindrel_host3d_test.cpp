// The modifier from the command line: host3d modify on a scene of shapes.
#include <string>
#include <vector>

#include "host3dfolder.h"

namespace {

// The scene has two shapes of three knots: Line, open, and Ring, closed and moved 50 along y.
// Modify runs the modify command with the built module on that scene and adds each test's own
// arguments.
class ModifyCommand : public Host3dFolder {
 protected:
  void SetUp() override {
    Host3dFolder::SetUp();
    Write("scene.txt",
          "shape Line 0,0,0 50,0,0 100,10,0\n"
          "shape Ring closed 0,0,0 10,0,0 0,10,0\n"
          "move Ring 0,50,0\n");
  }
  HostRun Modify(const std::vector<std::string>& more) {
    return Host3d(Concat({"modify", std::string(MODULE_DIR) + "/spindrel.dlm", "--scene", "scene.txt"}, more));
  }
};

TEST_F(ModifyCommand, FlipsEveryShapeAndWritesTheFlippedScene) {
  HostRun run = Modify({"--save", "flipped.txt", "--obj", "flipped.obj"});
  ASSERT_EQ(0, run.exitCode) << run.out;
  EXPECT_EQ(
      "Line spline 0: 100,10,0 50,0,0 0,0,0\n"
      "Ring spline 0: 0,10,0 10,0,0 0,0,0 closed\n",
      run.out);
  EXPECT_NE(std::string::npos, Read("flipped.txt").find("shape Line 100,10,0 50,0,0 0,0,0\n"));
  // Ring's vertices follow Line's three, so they are numbered 4 to 6 and carry the move: flipped
  // 0,10,0 becomes 0 60 0, and the closed spline's line ends back at 4.
  EXPECT_NE(std::string::npos, Read("flipped.obj").find("o Ring\nv 0 60 0\nv 10 50 0\nv 0 50 0\nl 4 5 6 4\n"));
}

TEST_F(ModifyCommand, TwoInstancesOnANodeGiveItsDirectionBack) {
  // Line gets two instances, whose flips cancel, and Ring gets one.
  HostRun run = Modify({"--node", "Line", "--node", "Line", "--node", "Ring"});
  ASSERT_EQ(0, run.exitCode) << run.out;
  EXPECT_EQ(
      "Line spline 0: 0,0,0 50,0,0 100,10,0\n"
      "Ring spline 0: 0,10,0 10,0,0 0,0,0 closed\n",
      run.out);
}

TEST_F(ModifyCommand, WrongCommandLinesAreRefused) {
  // Without a module or a scene the command exits with 2; an unknown node, or a module whose class
  // 0 is not a modifier, exits with 1 and says why.
  EXPECT_EQ(2, Host3d({"modify"}).exitCode);
  EXPECT_EQ(2, Host3d({"modify", std::string(MODULE_DIR) + "/spindrel.dlm"}).exitCode);
  HostRun run = Modify({"--node", "Nobody"});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.out.find("no node named Nobody")) << run.out;
  run = Host3d({"modify", std::string(MODULE_DIR) + "/branchcurve.dlu", "--scene", "scene.txt"});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.out.find("class 0 is no modifier")) << run.out;
}

}  // namespace
