/*
 * Loads the built AreaVolume module into a host that records lookups, messages, mesh edits and the
 * final mesh, and runs the command on small meshes: unit cubes, a triangle, and cubes with chosen
 * polygons selected or flagged to be skipped. Each case compares the two message lines with areas
 * and volumes worked out by hand. The fixture's Run also checks every recorded edit's arguments
 * and that it was ended exactly once. A last test runs the lwhost program as a separate process on
 * an OBJ file and compares its printed output.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lwhost.h"
#include "testtools.h"

namespace lwhost {
namespace {

// MODULE_DIR comes from the build and also holds the lwhost program used by the command-line test.
const std::string kModule = std::string(MODULE_DIR) + "/meshmeasure.p";

MeshPoint At(double x, double y, double z) {
  MeshPoint point;
  point.position[0] = x;
  point.position[1] = y;
  point.position[2] = z;
  return point;
}

MeshPolygon Face(std::vector<int> points, uint32_t flags = 0) {
  MeshPolygon polygon;
  polygon.points = std::move(points);
  polygon.flags = flags;
  return polygon;
}

// A unit cube with its lowest corner at (x, y, z); corner i is at
// (i & 1, i >> 1 & 1, i >> 2 & 1). Each face runs counter-clockwise seen from
// outside, or from inside when flipped.
Mesh Cube(double x, double y, double z, bool flipped = false) {
  Mesh mesh;
  // Bit 0 of i gives x, bit 1 gives y and bit 2 gives z, so corner 6 is at (x, y + 1, z + 1).
  for (int i = 0; i < 8; ++i) mesh.points.push_back(At(x + (i & 1), y + (i >> 1 & 1), z + (i >> 2 & 1)));
  // Face 0 is the bottom, 1 the top, 2 the y side, 3 the y + 1 side, 4 the x side and 5 the x + 1
  // side; the first point of each is the one the module's volume term uses.
  const std::vector<std::vector<int>> faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                               {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const std::vector<int>& face : faces)
    mesh.polygons.push_back(Face(flipped ? std::vector<int>(face.rbegin(), face.rend()) : face));
  return mesh;
}

Mesh Triangle(double z) {
  Mesh mesh;
  mesh.points = {At(0, 0, z), At(1, 0, z), At(0, 1, z)};
  mesh.polygons = {Face({0, 1, 2})};
  return mesh;
}

Mesh WithSelectedFaces(Mesh mesh, std::vector<int> faces) {
  for (int face : faces) mesh.polygons[face].flags |= ElementSelected;
  return mesh;
}

// A cube with polygons the measurement must pass over: a two-point polygon,
// and large squares flagged 0x10 and 0x20.
Mesh CubeWithSkippedPolygons() {
  Mesh mesh = Cube(0, 0, 0);
  int base = static_cast<int>(mesh.points.size());
  mesh.points.push_back(At(10, 10, 10));
  mesh.points.push_back(At(20, 10, 10));
  mesh.points.push_back(At(20, 20, 10));
  mesh.points.push_back(At(10, 20, 10));
  // A polygon of fewer than three points is passed over whatever its flags.
  mesh.polygons.push_back(Face({base, base + 1}));
  mesh.polygons.push_back(Face({base, base + 1, base + 2, base + 3}, 0x10));
  mesh.polygons.push_back(Face({base, base + 1, base + 2, base + 3}, 0x20));
  return mesh;
}

struct Outcome {
  int result;
  std::vector<LookupCall> lookups;
  std::vector<Message> messages;
  Mesh mesh;
  int edits;
};

class AreaVolume : public ::testing::Test {
 protected:
  AreaVolume() : module_(kModule) {}

  // Each call builds a fresh Host from the script and mesh, so cases share nothing but the loaded
  // module.
  Outcome Run(Mesh mesh, Script script = Script(), int version = 1) {
    Host host(std::move(script), std::move(mesh));
    Outcome outcome;
    outcome.result = host.Activate(module_, "CommandSequence", "AreaVolume", version);
    outcome.lookups = host.lookups;
    outcome.messages = host.messages;
    outcome.mesh = host.mesh;
    outcome.edits = static_cast<int>(host.edits.size());
    for (const MeshEdit& edit : host.edits) {
      EXPECT_EQ(edit.timesEnded, 1);
      // The count arguments match the 1, 1 the module passes to CountPolygons; the start and end
      // arguments are those the host records for StartCommandMeshEdit and EndMeshEdit.
      EXPECT_EQ(std::vector<int>(edit.startArguments, edit.startArguments + 3), (std::vector<int>{0, 0, 1}));
      EXPECT_EQ(edit.countArguments[0], 1);
      EXPECT_EQ(edit.countArguments[1], 1);
      EXPECT_EQ(edit.endArguments[0], 0);
      EXPECT_EQ(edit.endArguments[1], 0);
    }
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // when problems is non-empty.
    EXPECT_TRUE(host.problems.empty()) << host.problems.front();
    return outcome;
  }

  Module module_;
};

// The module record's words are checked by the host as it loads the module.
TEST_F(AreaVolume, StartsAndOffersItsServer) {
  EXPECT_EQ(module_.startupResult(), 4);
  EXPECT_EQ(ServerLines(module_), (std::vector<std::string>{"\"CommandSequence\" \"AreaVolume\""}));
}

TEST_F(AreaVolume, AcceptsVersionOneOnly) {
  for (int version : {0, 2, -1}) {
    Outcome outcome = Run(Cube(0, 0, 0), Script(), version);
    EXPECT_EQ(outcome.result, ActivateWrongVersion) << version;
    EXPECT_TRUE(outcome.lookups.empty());
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(outcome.edits, 0);
  }
}

TEST_F(AreaVolume, ShowsAreaAndVolume) {
  // Volume comes from each face's first point dotted with its normal: for Cube(1, 2, 4) with top
  // and bottom selected, the bottom gives -4 × 1 / 3 and the top 5 × 1 / 3, so 1/3; the triangle
  // at z = 3 gives 3 × 0.5 / 3 = 0.5.
  const struct {
    const char* name;
    Mesh mesh;
    const char* area;
    const char* volume;
  } cases[] = {
      {"cube at the origin", Cube(0, 0, 0), "Area:  6 square meters", "Volume:  1 cubic meters"},
      {"cube elsewhere", Cube(5, -3, 2.5), "Area:  6 square meters", "Volume:  1 cubic meters"},
      {"cube turned inside out", Cube(-2, 7, 1, true), "Area:  6 square meters", "Volume:  1 cubic meters"},
      {"triangle through the origin", Triangle(0), "Area:  0.5 square meters", "Volume:  0 cubic meters"},
      {"triangle at z = 3", Triangle(3), "Area:  0.5 square meters", "Volume:  0.5 cubic meters"},
      {"top and bottom selected", WithSelectedFaces(Cube(1, 2, 4), {0, 1}), "Area:  2 square meters",
       "Volume:  0.333333 cubic meters"},
      {"one side selected", WithSelectedFaces(Cube(0, 0, 0), {5}), "Area:  1 square meters",
       "Volume:  0.333333 cubic meters"},
      {"skipped polygons", CubeWithSkippedPolygons(), "Area:  6 square meters", "Volume:  1 cubic meters"},
      {"empty mesh", Mesh(), "Area:  0 square meters", "Volume:  0 cubic meters"},
  };
  // The cube at the origin gives 1 because its three faces through the origin add 0 and the three
  // opposite faces add 1/3 each.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = Run(c.mesh);
    EXPECT_EQ(outcome.result, ActivateDone);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_FALSE(outcome.messages[0].error);
    EXPECT_EQ(outcome.messages[0].line1, c.area);
    // line2 is optional because an error message carries only one line.
    EXPECT_EQ(outcome.messages[0].line2, std::optional<std::string>(c.volume));
    EXPECT_EQ(outcome.edits, 1);
  }
}

// A selected polygon that is skipped still makes the count non-zero, so the
// unselected ones are not measured either.
TEST_F(AreaVolume, ASkippedSelectionStillLimitsTheMeasurement) {
  Mesh mesh = Cube(0, 0, 0);
  mesh.polygons[0].flags = ElementSelected | 0x20;
  Outcome outcome = Run(mesh);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0].line1, "Area:  0 square meters");
}

TEST_F(AreaVolume, LeavesTheMeshAsItWas) {
  Mesh cube = Cube(1, 1, 1);
  Outcome outcome = Run(cube);
  std::ostringstream before, after;
  FormatObj(cube, before);
  FormatObj(outcome.mesh, after);
  EXPECT_EQ(after.str(), before.str());
}

// Messages are looked up only once the edit is over; without them the
// measurement still runs and nothing is shown.
TEST_F(AreaVolume, WithoutMessagesShowsNothing) {
  Script script;
  script.missingServices = {"Info Messages"};
  Outcome outcome = Run(Cube(0, 0, 0), script);
  EXPECT_EQ(outcome.result, ActivateDone);
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_EQ(outcome.edits, 1);
  ASSERT_EQ(outcome.lookups.size(), 1u);
  EXPECT_EQ(outcome.lookups[0].name, "Info Messages");
  EXPECT_EQ(outcome.lookups[0].mode, 0);
}

TEST_F(AreaVolume, AMeshThatCannotBeEditedIsSaidSo) {
  Script script;
  script.failStartMeshEdit = true;
  Outcome outcome = Run(Cube(0, 0, 0), script);
  EXPECT_EQ(outcome.result, ActivateDone);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_TRUE(outcome.messages[0].error);
  EXPECT_EQ(outcome.messages[0].line1, "Couldn't edit mesh");
  EXPECT_FALSE(outcome.messages[0].line2.has_value());
  EXPECT_EQ(outcome.edits, 0);
}

// The command-line host: the cube goes in as OBJ, the message comes out.
TEST(AreaVolumeFromTheCommandLine, MeasuresAnObjMesh) {
  std::string in = ::testing::TempDir() + "meshmeasure_cube.obj";
  {
    std::ofstream obj(in);
    FormatObj(Cube(3, 3, 3), obj);
  }
  // Polygons are numbered from 1 here: 2 and 6 are the top (z = 4) and the x = 4 side, each adding
  // 4 × 1 / 3, which gives 8/3.
  const struct {
    std::vector<std::string> options;
    const char* out;
  } cases[] = {
      {{}, "result: 0\ninfo: Area:  6 square meters\ninfo: Volume:  1 cubic meters\n"},
      {{"--select-polygons", "2,6"}, "result: 0\ninfo: Area:  2 square meters\ninfo: Volume:  2.66667 cubic meters\n"},
      {{"--version", "2"}, "result: 1\n"},
  };
  for (const auto& c : cases) {
    std::string out = ::testing::TempDir() + "meshmeasure_cli.txt";
    std::vector<std::string> command =
        Concat({std::string(MODULE_DIR) + "/lwhost", "run", kModule, "AreaVolume", "--mesh", in}, c.options);
    RunOptions toFile;
    toFile.outputFile = out;
    // The process exits with 0 even for the refused version; the module's result is read from the
    // printed text instead.
    EXPECT_EQ(RunProcess(command, toFile).exitCode, 0) << ::testing::PrintToString(command);
    std::ifstream text(out);
    std::stringstream printed;
    printed << text.rdbuf();
    EXPECT_EQ(printed.str(), c.out);
    std::remove(out.c_str());
  }
  std::remove(in.c_str());
}

}  // namespace
}  // namespace lwhost
