// The spline length meter from the command line: host3d utility with a
// scene, a UI script and the report of what the page showed.
#include <string>

#include "utilitytesting.h"

namespace {

class SplineLengthCommand : public UtilityCommandTest {
 protected:
  SplineLengthCommand() : UtilityCommandTest("utility.dlu") {}
  void SetUp() override {
    UtilityCommandTest::SetUp();
    Write("scene.txt",
          "shape Short 0,0,0 10,0,0\n"
          "shape Bent 0,0,0 30,0,0 30,40,0\n"
          "move Bent 0,-100,0\n");
  }

  HostRun Utility(const std::string& script) { return RunUtility(script, {"--report"}); }
};

TEST_F(SplineLengthCommand, ReportsTheLastLengthTheSelectionAndTheUndoSteps) {
  HostRun run = Utility("click 1015\npick Short\npick Bent\n");
  ASSERT_EQ(0, run.exitCode) << run.out;
  EXPECT_EQ(
      "node Short parent=- colour=0xFFFFFF children=0\n"
      "node Bent parent=- colour=0xFFFFFF children=0\n"
      "status 1017 70.000000.\n"
      "selected Bent\n"
      "undo Spline Select\n"
      "undo Spline Select\n",
      run.out);
}

TEST_F(SplineLengthCommand, PickingWithoutThePickModeFails) {
  HostRun run = Utility("pick Short\n");
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.out.find("host3d: UI script line 1 (pick Short): no pick mode is running\n"))
      << run.out;
}

}  // namespace
