// host3d mesh on the knot: the OBJ and the listing hold exactly the mesh
// the module builds.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "knot_test.h"
#include "host3drun.h"

namespace {

// Uses the KnotModule fixture as it is, for host3d runs and in-process objects alike.
class KnotHost3d : public KnotModule {};

TEST_F(KnotHost3d, ObjHoldsTheModulesMesh) {
  std::string obj = TempPath("knot.obj");
  // Sets P, Q, radius, UV generation, 8 segments and 5 sides by name; host3d prints the vertex and
  // face counts, and 80 faces is 8 x 5 x 2 triangles.
  HostRun run =
      Host3d({"mesh", "knot.dlo", "P=3", "Q=5", "Radius=40", "Generate UV=1", "Segments=8", "Sides=5", "--obj", obj});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "verts 54 faces 80\n");

  SimpleObject* knot = NewObject();
  // The same values put by index (8 P, 9 Q, 0 Radius, 14 Generate UV, 4 Segments, 5 Sides), so the
  // in-process mesh must equal the one host3d wrote.
  knot->paramBlock->PutValue(8, 0, 3.0f);
  knot->paramBlock->PutValue(9, 0, 5.0f);
  knot->paramBlock->PutValue(0, 0, 40.0f);
  knot->paramBlock->PutValue(14, 0, 1);
  knot->paramBlock->PutValue(4, 0, 8);
  knot->paramBlock->PutValue(5, 0, 5);
  const Mesh& mesh = knot->GetMesh(0);

  std::vector<std::string> lines = ReadLines(obj);
  // The OBJ holds all vertex lines, then all texture vertex lines, then all faces, with nothing
  // else.
  ASSERT_EQ(lines.size(), size_t(54 + 54 + 80));
  for (int i = 0; i < 54; ++i) {
    Point3 v, t;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "v %f %f %f", &v.x, &v.y, &v.z), 3) << lines[i];
    EXPECT_EQ(v, mesh.verts[i]) << i;  // %.9g gives every float back exactly
    ASSERT_EQ(std::sscanf(lines[54 + i].c_str(), "vt %f %f %f", &t.x, &t.y, &t.z), 3) << lines[54 + i];
    EXPECT_EQ(t, mesh.tVerts[i]) << i;
  }
  for (int f = 0; f < 80; ++f) {
    unsigned v[3], t[3];
    ASSERT_EQ(std::sscanf(lines[108 + f].c_str(), "f %u/%u %u/%u %u/%u", &v[0], &t[0], &v[1], &t[1], &v[2], &t[2]), 6);
    for (int k = 0; k < 3; ++k) {
      // OBJ face indices are 1-based, so each is one more than the mesh index.
      EXPECT_EQ(v[k], mesh.faces[f].v[k] + 1);
      EXPECT_EQ(t[k], mesh.tvFace[f].t[k] + 1);
    }
  }
}

// The outside check: assimp reads the OBJ as the triangles of the mesh,
// over the same box.
TEST_F(KnotHost3d, AssimpReadsTheObj) {
  std::string obj = TempPath("assimp_knot.obj");
  // With the default 120 segments and 12 sides the mesh has 120 x 12 x 2 = 2880 triangles, which
  // assimp must report.
  ASSERT_EQ(Host3d({"mesh", "knot.dlo", "P=3", "Q=5", "Radius=40", "--obj", obj}).exitCode, 0);
  CommandRun info = RunTool({"assimp", "info", obj});
  ASSERT_EQ(info.exitCode, 0) << "assimp (Debian assimp-utils) is needed: " << info.out;
  EXPECT_NE(info.out.find("Faces:              2880\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Primitive Types:    triangles\n"), std::string::npos) << info.out;

  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(8, 0, 3.0f);
  knot->paramBlock->PutValue(9, 0, 5.0f);
  knot->paramBlock->PutValue(0, 0, 40.0f);
  // Start beyond any vertex so the first vertex sets both corners of the box.
  Point3 low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
  for (const Point3& v : knot->GetMesh(0).verts)
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], v[k]);
      high[k] = std::max(high[k], v[k]);
    }
  Point3 readLow, readHigh;
  size_t at = info.out.find("Minimum point");
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(std::sscanf(info.out.c_str() + at, "Minimum point (%f %f %f)", &readLow.x, &readLow.y, &readLow.z), 3);
  at = info.out.find("Maximum point");
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(std::sscanf(info.out.c_str() + at, "Maximum point (%f %f %f)", &readHigh.x, &readHigh.y, &readHigh.z), 3);
  for (int k = 0; k < 3; ++k) {
    // assimp's box must agree with the module's own vertices to within 1e-4 on every axis.
    EXPECT_NEAR(readLow[k], low[k], 1e-4);
    EXPECT_NEAR(readHigh[k], high[k], 1e-4);
  }
}

TEST_F(KnotHost3d, DumpListsEverythingTheMeshHolds) {
  std::string dump = TempPath("knot.dump");
  // "#14=1" sets Generate UV by index rather than name; 4 segments and 3 sides give 4 x 3 x 2 = 24
  // faces.
  HostRun run = Host3d(
      {"mesh", "knot.dlo", "Segments=4", "Sides=3", "Smooth=1", "#14=1", "Radius=20", "--time", "7", "--dump", dump});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "verts 20 faces 24\n");
  std::vector<std::string> lines = ReadLines(dump);
  ASSERT_EQ(lines.size(), size_t(4 + 20 + 24 + 20 + 24));
  EXPECT_EQ(lines[0], "verts 20");
  EXPECT_EQ(lines[21], "faces 24");
  // Segment 0, side 2 (the last of three) wraps to vertex 0: smoothing 4;
  // edges a-b b-c, then b-c c-a; material 0.
  EXPECT_EQ(lines[22 + 4], "f 4 2 6 4 4 3 0");
  EXPECT_EQ(lines[22 + 5], "f 5 2 4 0 4 6 0");
  EXPECT_EQ(lines[46], "tverts 20");
  EXPECT_EQ(lines[47], "t 0 0 0 0");
  EXPECT_EQ(lines[67], "tvfaces 24");
  EXPECT_EQ(lines[68], "tf 0 0 4 5");
  float x, y, z;
  int index;
  ASSERT_EQ(std::sscanf(lines[1].c_str(), "v %d %f %f %f", &index, &x, &y, &z), 4);
  EXPECT_EQ(index, 0);
}

TEST_F(KnotHost3d, Errors) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  // Malformed command lines exit 2 with the usage text; unknown parameters (ids run 0..20, so
  // "#21" has none), values that do not fit the parameter's type, unwritable outputs and a missing
  // module exit 1; only the start of each message is compared.
  const Case cases[] = {
      {{"mesh"}, 2, "usage: host3d mesh"},
      {{"mesh", "knot.dlo", "--time"}, 2, "usage: host3d mesh"},
      {{"mesh", "knot.dlo", "--time", "soon"}, 2, "usage: host3d mesh"},
      {{"mesh", "knot.dlo", "Radius"}, 2, "usage: host3d mesh"},
      {{"mesh", "knot.dlo", "Bogus=1"}, 1, "host3d: the object has no parameter \"Bogus\"\n"},
      {{"mesh", "knot.dlo", "#21=1"}, 1, "host3d: the object has no parameter \"#21\"\n"},
      {{"mesh", "knot.dlo", "Segments=1.5"}, 1, "host3d: \"1.5\" is not a value for parameter \"Segments\"\n"},
      {{"mesh", "knot.dlo", "P=x"}, 1, "host3d: \"x\" is not a value for parameter \"P\"\n"},
      {{"mesh", "knot.dlo", "--obj", "/nonexistent/dir/k.obj"},
       1,
       "host3d: /nonexistent/dir/k.obj: cannot write: No such file or directory\n"},
      {{"mesh", "missing.dlo"}, 1, "host3d: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    HostRun run = Host3d(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out.compare(0, std::strlen(c.message), c.message), 0) << run.out;
  }
}

TEST_F(KnotHost3d, CreatePrintsResultParametersAndTransform) {
  // The output is the result line, one line for each of the 21 parameters, then the transform.
  HostRun run = Host3d({"create", "knot.dlo", "--mouse", "330,240 355,240 330,190"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::istringstream lines(run.out);
  std::vector<std::string> printed;
  for (std::string line; std::getline(lines, line);) printed.push_back(line);
  ASSERT_EQ(printed.size(), size_t(1 + 21 + 1)) << run.out;
  EXPECT_EQ(printed[0], "result: stop");
  EXPECT_EQ(printed[1], "Radius = 37.5");  // (25 + 50) / 2
  EXPECT_EQ(printed[2], "Radius2 = 12.5");
  EXPECT_EQ(printed[5], "Segments = 120");
  EXPECT_EQ(printed[21], "Warp Frequency = 0");
  EXPECT_EQ(printed[22], "transform: [1 0 0] [0 1 0] [0 0 1] [10 0 0]");

  // With --flags 2 the transform's rotation part turns by about half a turn, shown with the float
  // residue of that turn.
  run = Host3d({"create", "knot.dlo", "--mouse", "320,240 320,200 270,240", "--flags", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("transform: [-1 -8.74227766e-08 -0] [8.74227766e-08 -1 0] [0 0 1] [0 0 0]"), std::string::npos)
      << run.out;

  // When the second mouse point is one pixel from the first the creation aborts and nothing else
  // is printed.
  run = Host3d({"create", "knot.dlo", "--mouse", "320,240 321,241 400,190"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "result: abort\n");
}

// The creation rollups are answered by a UI script: keyboard entry without
// the mouse, the diameter method before the mouse points, the parameters
// rollup after them.
TEST_F(KnotHost3d, CreateAnswersTheRollupsWithAUIScript) {
  struct Case {
    const char* script;
    const char* mouse;
    std::vector<std::string> lines;  // printed lines that must be there
  };
  // Each case lists lines that must appear somewhere in the output, not the whole output; the
  // second case clicks without typing, leaves the radius at 0 and creates nothing; the last sends
  // the mouse points mid-script so the Parameters rollup can be changed after them.
  const Case cases[] = {
      {"rollup Keyboard Entry\ntype 1043 30\nkey enter\ntype 1045 5\nkey enter\ntype 3019 10\nkey enter\n"
       "click 3023\n",
       "",
       {"result: created", "Radius = 30", "Radius2 = 5", "transform: [1 0 0] [0 1 0] [0 0 1] [10 0 0]"}},
      {"rollup Keyboard Entry\nclick 3023\n", "", {"result: not created", "Radius = 0"}},
      {"click 1002\n",
       "330,240 355,240 330,190",
       {"result: stop", "Radius = 37.5", "Radius2 = 12.5", "transform: [1 0 0] [0 1 0] [0 0 1] [22.5 0 0]"}},
      {"click 1002\nmouse\nrollup Parameters\ntype 1001 9\nkey enter\nclick 3073\ntype 3085 2\nkey enter\n",
       "330,240 355,240 330,190",
       {"result: stop", "Radius = 37.5", "Segments = 9", "Base Curve = 1", "Warp Height = 2"}},
  };
  for (const Case& c : cases) {
    std::string script = TempPath("create.ui");
    std::ofstream(script) << c.script;
    std::vector<std::string> mouse;
    if (*c.mouse) mouse = {"--mouse", c.mouse};
    HostRun run = Host3d(Concat({"create", "knot.dlo", "--ui-script", script}, mouse));
    ASSERT_EQ(run.exitCode, 0) << c.script << run.out;
    for (const std::string& line : c.lines)
      EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << c.script << ": " << line << "\n" << run.out;
  }
}

TEST_F(KnotHost3d, CreateScriptErrors) {
  struct Case {
    const char* script;
    std::vector<std::string> mouse;
    const char* message;
  };
  // A failing script line exits 1, naming its line number and text; a second "mouse" and a rollup
  // that is not open are errors as well as mouse without --mouse.
  const Case cases[] = {
      {"mouse\n", {}, "host3d: UI script line 1 (mouse): no mouse points were given (--mouse)\n"},
      {"mouse\nmouse\n", {"--mouse", "1,1"}, "host3d: UI script line 2 (mouse): the mouse points were sent already\n"},
      {"rollup Nothing\n",
       {"--mouse", "1,1"},
       "host3d: UI script line 1 (rollup Nothing): no rollup \"Nothing\" is open\n"},
      {"click 3085\n", {"--mouse", "1,1"}, "host3d: UI script line 1 (click 3085): "},
  };
  for (const Case& c : cases) {
    std::string script = TempPath("create.ui");
    std::ofstream(script) << c.script;
    HostRun run = Host3d(Concat({"create", "knot.dlo", "--ui-script", script}, c.mouse));
    EXPECT_EQ(run.exitCode, 1) << c.script;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.script << run.out;
  }
}

TEST_F(KnotHost3d, CreateErrors) {
  // Missing or malformed --mouse, a non-numeric --flags and a missing module name exit 2 with the
  // create usage text first.
  const std::vector<std::string> usages[] = {{"create", "knot.dlo"},
                                             {"create", "knot.dlo", "--mouse", "1,2 3"},
                                             {"create", "knot.dlo", "--mouse"},
                                             {"create", "knot.dlo", "--mouse", "1,1", "--flags", "x"},
                                             {"create", "--mouse", "1,1"}};
  for (const std::vector<std::string>& args : usages) {
    SCOPED_TRACE(::testing::PrintToString(args));
    HostRun run = Host3d(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out.rfind("usage: host3d create", 0), 0u) << run.out;
  }
  // A module file that cannot be loaded exits 1.
  HostRun run = Host3d({"create", "missing.dlo", "--mouse", "1,1"});
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
