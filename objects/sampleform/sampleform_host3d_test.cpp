// The super-ellipsoid through host3d: what the host reads, the mesh it
// writes and a mouse creation from the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "host3drun.h"
#include "sampleform_test.h"

namespace {

// Reuses the module fixture, so its TearDown restores the load-time defaults after each run.
class SuperEllipsoidHost3d : public SuperEllipsoidModule {};

TEST_F(SuperEllipsoidHost3d, InfoShowsTheModulesIdentity) {
  HostRun run = Host3d({"info", "sampleform.dlo"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "module: sampleform.dlo\n"
            "LibDescription: HOOOOOPPP\n"
            "LibVersion: 100\n"
            "LibNumberClasses: 1\n"
            "ClassTitle: SupEllipsoid\n"
            "CategoryName: Standard Primitives\n"
            "SuperClassID: 0x10\n"
            "ClassID: (0x00000000, 0x03846F7B)\n");
}

// A rounded box: the listing holds exactly the module's mesh.
TEST_F(SuperEllipsoidHost3d, DumpHoldsTheModulesMesh) {
  std::string dump = TempPath("sampleform.dump");
  // With Segments 3 the builder makes 4 * 3 * (2 * 3 - 1) + 2 = 62 vertices and 8 * 3 * 5 = 120
  // faces.
  HostRun run = Host3d({"mesh", "sampleform.dlo", "Radius=30", "S1=0.3", "S2=0.4", "Segments=3", "--dump", dump});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "verts 62 faces 120\n");

  // The same object built in-process, so the listing can be compared line by line with the
  // module's own mesh.
  SimpleObject* object = NewObject();
  object->paramBlock->PutValue(Radius, 0, 30.0f);
  object->paramBlock->PutValue(S1, 0, 0.3f);
  object->paramBlock->PutValue(S2, 0, 0.4f);
  object->paramBlock->PutValue(Segments, 0, 3);
  const Mesh& mesh = object->GetMesh(0);
  std::vector<std::string> lines = ReadLines(dump);
  // A header, 62 vertex lines, a second header and 120 face lines: 184 lines at least.
  ASSERT_GE(lines.size(), size_t(1 + 62 + 1 + 120));
  EXPECT_EQ(lines[0], "verts 62");
  for (int i = 0; i < 62; ++i) {
    int index;
    Point3 v;
    ASSERT_EQ(std::sscanf(lines[1 + i].c_str(), "v %d %f %f %f", &index, &v.x, &v.y, &v.z), 4) << lines[1 + i];
    EXPECT_EQ(index, i);
    EXPECT_EQ(v, mesh.verts[i]) << i;
  }
  // The face header follows the vertex header and the 62 vertices, at index 63.
  EXPECT_EQ(lines[63], "faces 120");
  for (int f = 0; f < 120; ++f) {
    unsigned index, v[3], group, visible, material;
    ASSERT_EQ(std::sscanf(lines[64 + f].c_str(), "f %u %u %u %u %u %u %u", &index, &v[0], &v[1], &v[2], &group,
                          &visible, &material),
              7)
        << lines[64 + f];
    EXPECT_EQ(index, unsigned(f));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(v[k], mesh.faces[f].v[k]);
    // SetFace gives every face smoothing group 1; the listing's material is 0 for all of them.
    EXPECT_EQ(group, 1u);
    EXPECT_EQ(visible, mesh.faces[f].getEdgeVisBits());
    EXPECT_EQ(material, 0u);
  }
}

TEST_F(SuperEllipsoidHost3d, CreateByMouse) {
  // A drag of 30 by 40 pixels from the first point is 50 long, the radius printed; the other
  // parameters keep their defaults.
  HostRun run = Host3d({"create", "sampleform.dlo", "--mouse", "330,240 360,200"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "result: stop\n"
            "Radius = 50\n"
            "S1 = 1\n"
            "S2 = 1\n"
            "Segments = 8\n"
            "transform: [1 0 0] [0 1 0] [0 0 1] [10 0 0]\n");
  // A drag of 2 by 1 pixels stays within FinishCreationClick's limit of 3, so the creation aborts.
  run = Host3d({"create", "sampleform.dlo", "--mouse", "320,240 322,241"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "result: abort\n");
}

}  // namespace
