// The sphere through host3d: what the host reads, the mesh it writes and a
// mouse creation from the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "host3drun.h"
#include "metaball_test.h"

namespace {

// Reuses the module fixture, so its TearDown puts the class-static defaults back after each test,
// and NewObject can build the same sphere in-process.
class MetaballHost3d : public MetaballModule {};

TEST_F(MetaballHost3d, InfoShowsTheModulesIdentity) {
  HostRun run = Host3d({"info", "metaball.dlo"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "module: metaball.dlo\n"
            "LibDescription: Metaball Objects\n"
            "LibVersion: 100\n"
            "LibNumberClasses: 1\n"
            "ClassTitle: Metaball\n"
            "CategoryName: Roundforms\n"
            "SuperClassID: 0x10\n"
            "ClassID: (0x454B3CF1, 0x238C2A07)\n");
}

// A squashed, raised half sphere: the OBJ holds exactly the module's mesh.
TEST_F(MetaballHost3d, ObjHoldsTheModulesMesh) {
  std::string obj = TempPath("metaball.obj");
  // Parameters 4 and 5 have empty names, so the command line sets Squash and BaseToPivot by index
  // as #4 and #5; Hemimetaball is parameter 3's name.
  HostRun run =
      Host3d({"mesh", "metaball.dlo", "Radius=20", "Segments=8", "Hemimetaball=0.5", "#4=1", "#5=1", "--obj", obj});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "verts 26 faces 48\n");

  // The same sphere built in-process, so the OBJ the host wrote can be compared with GetMesh's
  // vertices and faces.
  SimpleObject* sphere = NewObject();
  sphere->paramBlock->PutValue(Radius, 0, 20.0f);
  sphere->paramBlock->PutValue(Segments, 0, 8);
  sphere->paramBlock->PutValue(Hemisphere, 0, 0.5f);
  sphere->paramBlock->PutValue(Squash, 0, 1);
  sphere->paramBlock->PutValue(BaseToPivot, 0, 1);
  const Mesh& mesh = sphere->GetMesh(0);
  // One OBJ line per vertex and per face and nothing else: 26 + 48 lines.
  ASSERT_EQ(ReadLines(obj).size(), size_t(26 + 48));
  ExpectObjHoldsMesh(obj, mesh);
  EXPECT_EQ(mesh.verts[25].z, 0.0f);  // the base's centre on the pivot
}

// The smooth full sphere answers rays itself; the hemisphere through the
// host's mesh test, here on its flat base.
TEST_F(MetaballHost3d, RayHits) {
  struct Case {
    std::vector<std::string> args;
    bool hit;
    float at;
    Point3 normal;
  };
  // Radius 10 seen from z 50 straight down is met at 40. With #5 the top rises to z 20, and a
  // direction of length 2 gives (50 - 20) / 2 = 15. The hemisphere is met on its flat base at z 0
  // with the normal down. The 1e20 sphere is hit from inside. A NaN radius is taken as 0, so a ray
  // one unit off the centre misses.
  const Case cases[] = {
      {{"Radius=10", "--ray", "0,0,50 0,0,-1"}, true, 40.0f, {0.0f, 0.0f, 1.0f}},
      {{"Radius=10", "#5=1", "--ray", "0,0,50 0,0,-2"}, true, 15.0f, {0.0f, 0.0f, 1.0f}},
      {{"Radius=10", "--ray", "0,0,50 0,0,1"}, false, 0.0f, {}},
      {{"Radius=10", "Hemimetaball=0.5", "--ray", "1,2,-50 0,0,1"}, true, 50.0f, {0.0f, 0.0f, -1.0f}},
      {{"Radius=1e20", "--ray", "-30,0,0 1,0,0"}, true, 1e20f, {1.0f, 0.0f, 0.0f}},
      {{"Radius=nan", "--ray", "-30,0,1 1,0,0"}, false, 0.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    HostRun run = Host3d(Concat({"mesh", "metaball.dlo"}, c.args));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The first output line holds the mesh counts; the ray's answer is on the second.
    std::string printed = run.out.substr(run.out.find('\n') + 1);
    if (!c.hit) {
      EXPECT_EQ(printed, "ray: miss\n");
      continue;
    }
    float at;
    Point3 normal;
    ASSERT_EQ(std::sscanf(printed.c_str(), "ray: hit at %f normal %f %f %f", &at, &normal.x, &normal.y, &normal.z), 4)
        << printed;
    // Relative tolerance, so the 1e20 case is compared at its own scale.
    EXPECT_NEAR(at, c.at, 1e-6 * c.at);
    EXPECT_NEAR((normal - c.normal).Length(), 0.0f, 1e-6);
  }
  // A missing direction, a two-component direction or a non-numeric coordinate makes the host exit
  // with 2 and print its usage, checked as a prefix by rfind at 0.
  const std::vector<std::string> rays[] = {
      {"--ray"}, {"--ray", "0,0,50"}, {"--ray", "0,0,50 0,0"}, {"--ray", "0,0,x 0,0,1"}};
  for (const std::vector<std::string>& ray : rays) {
    SCOPED_TRACE(::testing::PrintToString(ray));
    HostRun run = Host3d(Concat({"mesh", "metaball.dlo"}, ray));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out.rfind("usage: host3d mesh", 0), 0u) << run.out;
  }
}

TEST_F(MetaballHost3d, CreateByMouse) {
  // The first click lands at x 10, and a drag of 30 by 40 pixels gives radius 50 by the default
  // radius method; without flag 2 the frame keeps no rotation.
  HostRun run = Host3d({"create", "metaball.dlo", "--mouse", "330,240 360,200"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "result: stop\n"
            "Radius = 50\n"
            "Segments = 16\n"
            "Smooth = 2\n"
            "Hemimetaball = 0\n"
            "#4 = 0\n"
            "#5 = 0\n"
            "Strength = 1\n"
            "transform: [1 0 0] [0 1 0] [0 0 1] [10 0 0]\n");
  // Released 2 across and 1 down, under the limit of 3 given to FinishCreationClick, so creation
  // aborts.
  run = Host3d({"create", "metaball.dlo", "--mouse", "320,240 322,241"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "result: abort\n");
}

}  // namespace
