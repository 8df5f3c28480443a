// The utility from the command line: host3d utility with a scene, a UI
// script and the files it writes.
#include <string>

#include "interface.h"
#include "scenefile.h"
#include "utilitytesting.h"

namespace {

// Each test runs the host3d command on the built module; SetUp writes a scene whose only node is a
// three-knot shape named Reference, moved 10 units along x, so that a UI script can pick it by
// name.
class UtilityCommand : public UtilityCommandTest {
 protected:
  UtilityCommand() : UtilityCommandTest("branchcurve.dlu") {}
  void SetUp() override {
    UtilityCommandTest::SetUp();
    Write("scene.txt",
          "# the reference\n"
          "shape Reference 0,0,0 50,0,0 100,0,0\n"
          "move Reference 10,0,0\n");
  }
};

TEST_F(UtilityCommand, GrowsATreeListsItsNodesAndWritesTheScene) {
  // The script types 2, 3 and 3 into controls 1019, 1021 and 1023, pressing enter after each, then
  // clicks 1002 and picks Reference; the options ask for an OBJ file and a saved scene as well as
  // the node listing on stdout.
  HostRun run = RunUtility(
      "type 1019 2\nkey enter\ntype 1021 3\nkey enter\ntype 1023 3\nkey enter\n"
      "click 1002\npick Reference\n",
      {"--obj", "tree.obj", "--save", "tree.txt"});
  ASSERT_EQ(0, run.exitCode) << run.out;
  // One root with three children and no grandchildren, each depth with its own wire colour, while
  // the reference stays an unlinked white node.
  EXPECT_EQ(
      "node Reference parent=- colour=0xFFFFFF children=0\n"
      "node Fractal Spline parent=- colour=0x0000FF children=3\n"
      "node Fractal Spline01 parent=Fractal Spline colour=0x7F0000 children=0\n"
      "node Fractal Spline02 parent=Fractal Spline colour=0x7F0000 children=0\n"
      "node Fractal Spline03 parent=Fractal Spline colour=0x7F0000 children=0\n",
      run.out);
  std::string obj = Read("tree.obj");
  EXPECT_NE(std::string::npos, obj.find("o Fractal Spline03\n"));
  EXPECT_NE(std::string::npos, obj.find("\nl 4 5 6 7\n"));
  // The saved scene loads back into the same tree.
  IObjParam ip;
  SceneFile scene;
  std::string error;
  // Loading the written scene into a fresh interface must list exactly what the run printed.
  ASSERT_TRUE(scene.Load(ip, folder_ + "/tree.txt", &error)) << error;
  EXPECT_EQ(run.out, NodeListing(ip));
}

TEST_F(UtilityCommand, AScriptThatDoesNotFitFails) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"click 1002\npick Nobody\n", "host3d: UI script line 2 (pick Nobody): no node named Nobody\n"},
      {"pick Reference\n", "host3d: UI script line 1 (pick Reference): no pick mode is running\n"},
      {"rightclick now\n", nullptr},
  };
  // Every script here exits with 1; the rightclick case checks only the exit code, the other two
  // also the message naming the failing script line.
  for (const Case& c : cases) {
    HostRun run = RunUtility(c.script);
    EXPECT_EQ(1, run.exitCode) << c.script;
    if (c.error) {
      EXPECT_NE(std::string::npos, run.out.find(c.error)) << run.out;
    }
  }
}

TEST_F(UtilityCommand, WrongCommandLinesAreRefused) {
  // A missing module argument or an unloadable module is a usage error (2); a missing scene file
  // is a run error (1) with a message.
  EXPECT_EQ(2, Host3d({"utility"}).exitCode);
  EXPECT_EQ(2, Host3d({"utility", "x.dlu"}).exitCode);
  HostRun run = Host3d({"utility", std::string(MODULE_DIR) + "/branchcurve.dlu", "--scene", "missing.txt"});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.out.find("missing.txt: cannot open")) << run.out;
}

}  // namespace
