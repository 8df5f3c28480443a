// The utility from the command line: host3d utility with a scene whose
// emitter is an object module's mesh.
#include <string>

#include "scenefile.h"
#include "utilitytesting.h"

namespace {

class ScatterCommand : public UtilityCommandTest {
 protected:
  ScatterCommand() : UtilityCommandTest("scatter.dlu") {}
  void SetUp() override {
    UtilityCommandTest::SetUp();
    Write("scene.txt",
          "shape Marker 250,200,0 260,200,0\nobject Emitter " + SceneWord(MODULE_DIR "/knot.dlo") + " Radius=60\n");
  }
};

TEST_F(ScatterCommand, ScattersInstancesOfTheMarkerOverTheEmitter) {
  HostRun run = RunUtility(
      "click 1003\npick Marker\nclick 1004\npick Emitter\n"
      "type 1031 3\nkey enter\nclick 1029\nclick 1002\n",
      {"--save", "scattered.txt"});
  ASSERT_EQ(0, run.exitCode) << run.out;
  EXPECT_EQ(
      "node Marker parent=- colour=0xFFFFFF children=0\n"
      "node Emitter parent=- colour=0xFFFFFF children=0\n"
      "node Scatter parent=- colour=0xFFFFFF children=0\n"
      "node Scatter01 parent=- colour=0xFFFFFF children=0\n"
      "node Scatter02 parent=- colour=0xFFFFFF children=0\n",
      run.out);
  // The instances share the marker's shape, each at its own place.
  std::string saved = Read("scattered.txt");
  EXPECT_NE(std::string::npos, saved.find("shape Scatter02 250,200,0 260,200,0\n")) << saved;
  EXPECT_NE(std::string::npos, saved.find("move Scatter01 ")) << saved;
}

TEST_F(ScatterCommand, TheEmitterButtonRefusesAShape) {
  HostRun run = RunUtility("click 1004\npick Marker\nrightclick\nclick 1002\n");
  ASSERT_EQ(0, run.exitCode) << run.out;
  EXPECT_EQ(std::string::npos, run.out.find("Scatter")) << run.out;
}

}  // namespace
