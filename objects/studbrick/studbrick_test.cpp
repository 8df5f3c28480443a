// The toy brick through its module: identity, block and its older layout,
// the block and stud geometry, ray hits, validity and clones.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assert1.h"
#include "ioapi.h"
#include "objecttesting.h"

namespace {

// This is the module file the fixture loads its bricks from.
struct BrickTag {
  static constexpr const char* file = "studbrick.dlo";
};
using BrickModule = ObjectModuleTest<BrickTag>;

// These are local copies of the block indices and class id, kept equal to studbrick.h's values, so
// the tests check the module only through its loaded file.
enum { XSquares = 0, YSquares, SquareSize, Height, CylHeight, CylRadius, CylSegments };
const Class_ID BrickID(0x6F7301FF, 0x2AED0084);

TEST_F(BrickModule, Identity) {
  // Checks the missing-class text, the module number, the class title, the category, the id and
  // the object title exactly as the module registers them.
  ExpectIdentity({"Brik Object not found!!", 100, "Brik", "Tallyrand Studio", BrickID, "Brik "});
  EXPECT_EQ(NewObject()->CanDisplay(0), 1);
}

// The entry routine initialises the custom and common controls once.
TEST_F(BrickModule, EntryInitialisesControlsOnce) { ExpectControlsInitialisedOnce(1); }

TEST_F(BrickModule, BlockLayoutDefaultsNamesAndDimensions) {
  // The block must be at layout version 1, with each entry's name, type, default and dimension in
  // index order.
  ExpectBlockEntries(NewObject(), 1,
                     {{"X squares", ParamInt, 5, stdWorldDim},
                      {"Y squares", ParamInt, 2, stdWorldDim},
                      {"Square size", ParamFloat, 10.0f, defaultDim},
                      {"Height", ParamFloat, 10.0f, defaultDim},
                      {"Cyl Height", ParamFloat, 2.0f, defaultDim},
                      {"Cyl Radius", ParamFloat, 2.5f, defaultDim},
                      {"Cyl Segments", ParamInt, 10, defaultDim}});
}

TEST_F(BrickModule, DefaultBrickAndItsStuds) {
  Mesh& mesh = NewObject()->GetMesh(0);
  // The default brick has 5 by 2 cells, so 10 studs of 10 segments: 2·10·10 + 8 = 208 vertices and
  // (3·10 − 2)·10 + 12 = 292 faces.
  ASSERT_EQ(mesh.getNumVerts(), 208);
  ASSERT_EQ(mesh.getNumFaces(), 292);
  EXPECT_EQ(mesh.getNumTVerts(), 0);
  EXPECT_EQ(mesh.getNumTVFaces(), 0);
  EXPECT_EQ(mesh.verts[0], Point3(0.0f, 0.0f, 0.0f));
  // Corner 2 lies at (5·10, 2·10) = (50, 20) on the bottom, and corner 6 is the same point raised
  // by Height.
  EXPECT_EQ(mesh.verts[2], Point3(50.0f, 20.0f, 0.0f));
  EXPECT_EQ(mesh.verts[6], Point3(50.0f, 20.0f, 10.0f));
  // Studs by cell column, then row: stud (i, j) from vertex 8 + 20 (2i + j).
  struct Stud {
    int i, j;
    float cx, cy;
  };
  for (Stud s : {Stud{0, 0, 5, 5}, Stud{0, 1, 5, 15}, Stud{1, 0, 15, 5}, Stud{4, 1, 45, 15}}) {
    // For stud (4, 1) the first vertex is 8 + 20·9 = 188, and the centre is at (45, 15).
    int first = 8 + 20 * (2 * s.i + s.j);
    for (int k = 0; k < 20; ++k) {
      const Point3& v = mesh.verts[first + k];
      EXPECT_NEAR(std::hypot(v.x - s.cx, v.y - s.cy), 2.5, 1e-5) << s.i << " " << s.j << " " << k;
      // The first ten vertices form the ring on the block's top and the next ten the ring raised
      // by Cyl Height; both rings start at angle 0.
      EXPECT_EQ(v.z, k < 10 ? 10.0f : 12.0f);
      double angle = 2 * M_PI * (k % 10) / 10.0;
      EXPECT_NEAR(v.x, s.cx + 2.5 * std::cos(angle), 1e-5);
      EXPECT_NEAR(v.y, s.cy + 2.5 * std::sin(angle), 1e-5);
    }
  }
  for (const Face& face : mesh.faces) EXPECT_EQ(face.getMatID(), 0);
}

// Describes one expected face: its three corners in order, its smoothing word and its visible-edge
// bits.
struct FaceCase {
  DWORD v[3];
  DWORD smoothing;
  DWORD edges;
};

void ExpectFace(const Face& face, const FaceCase& c, int index) {
  EXPECT_EQ(Corners(face), (std::vector<DWORD>{c.v[0], c.v[1], c.v[2]})) << "face " << index;
  EXPECT_EQ(face.getSmGroup(), c.smoothing) << "face " << index;
  EXPECT_EQ(face.getEdgeVisBits(), c.edges) << "face " << index;
}

// The smoothing words of the sides are 1 to 4, so the sides at x = XS and
// y = YS share a bit: the only vertical edge that renders smooth.
TEST_F(BrickModule, BlockFacesAndTheirSmoothingWords) {
  Mesh& mesh = NewObject()->GetMesh(0);
  const DWORD AB = EdgeA | EdgeB, BC = EdgeB | EdgeC;
  const FaceCase block[12] = {{{2, 1, 0}, 0, AB}, {{0, 3, 2}, 0, AB}, {{0, 5, 4}, 1, BC}, {{0, 1, 5}, 1, AB},
                              {{1, 6, 5}, 2, BC}, {{1, 2, 6}, 2, AB}, {{2, 7, 6}, 3, BC}, {{2, 3, 7}, 3, AB},
                              {{3, 4, 7}, 4, BC}, {{3, 0, 4}, 4, AB}, {{4, 5, 6}, 0, AB}, {{6, 7, 4}, 0, AB}};
  for (int f = 0; f < 12; ++f) ExpectFace(mesh.faces[f], block[f], f);
  // Faces 4 and 6 are the sides with words 2 and 3, which share bit 2.
  EXPECT_NE(mesh.faces[4].getSmGroup() & mesh.faces[6].getSmGroup(), 0u);
  // The other neighbouring pairs of sides have words 1 and 2, 3 and 4, and 4 and 1, and none of
  // these pairs share a bit.
  for (int a : {2, 6, 8}) {
    int b = a == 8 ? 2 : a + 2;
    EXPECT_EQ(mesh.faces[a].getSmGroup() & mesh.faces[b].getSmGroup(), 0u) << a;
  }
}

TEST_F(BrickModule, StudFacesOpenSidesAndATopFan) {
  Mesh& mesh = NewObject()->GetMesh(0);
  const DWORD AB = EdgeA | EdgeB, BC = EdgeB | EdgeC;
  // The first stud: rings at 8..17 and 18..27, 28 faces from face 12.
  ExpectFace(mesh.faces[12], {{8, 19, 18}, 1, BC}, 12);
  ExpectFace(mesh.faces[13], {{8, 9, 19}, 1, AB}, 13);
  // Segment 9 wraps around, so its next vertex is 8 in the lower ring and 18 in the upper ring.
  ExpectFace(mesh.faces[30], {{17, 18, 27}, 1, BC}, 30);
  ExpectFace(mesh.faces[31], {{17, 8, 18}, 1, AB}, 31);
  // The top fan has segments − 2 = 8 triangles, all from vertex 18, and only the outer edge of
  // each is shown.
  for (int k = 1; k <= 8; ++k) ExpectFace(mesh.faces[31 + k], {{18, DWORD(18 + k), DWORD(19 + k)}, 2, EdgeB}, 31 + k);
  // The second stud starts right after.
  EXPECT_EQ(mesh.faces[40].v[0], 28u);
}

TEST_F(BrickModule, EveryFaceWindsOutward) {
  Mesh& mesh = NewObject()->GetMesh(0);
  // This is the middle of the default 50 by 20 by 10 block.
  Point3 centre(25.0f, 10.0f, 5.0f);
  auto middle = [&](const Face& face) {
    return (mesh.verts[face.v[0]] + mesh.verts[face.v[1]] + mesh.verts[face.v[2]]) / 3.0f;
  };
  for (int f = 0; f < 12; ++f)
    EXPECT_GT(DotProd(FaceNormal(mesh, mesh.faces[f]), middle(mesh.faces[f]) - centre), 0.0f) << f;
  for (int f = 12; f < 292; ++f) {
    Point3 n = FaceNormal(mesh, mesh.faces[f]);
    // Each stud has 28 faces, 20 for the sides and then 8 for the fan; studs go two to a column,
    // so stud s stands over cell (s / 2, s % 2).
    int stud = (f - 12) / 28;
    Point3 axis(5.0f + 10.0f * (stud / 2), 5.0f + 10.0f * (stud % 2), 0.0f);
    Point3 out = middle(mesh.faces[f]) - axis;
    if ((f - 12) % 28 >= 20)
      EXPECT_GT(n.z, 0.0f) << f;  // the top fan looks up
    else
      EXPECT_GT(n.x * out.x + n.y * out.y, 0.0f) << f;
  }
}

TEST_F(BrickModule, ThreeSegmentsGiveOneTopTriangle) {
  SimpleObject* brick = NewObject();
  brick->paramBlock->PutValue(CylSegments, 0, 3);
  Mesh& mesh = brick->GetMesh(0);
  // With 3 segments on each of the 10 default studs, every stud has 6 vertices and 3·3 − 2 = 7
  // faces.
  EXPECT_EQ(mesh.getNumVerts(), 8 + 10 * 6);
  EXPECT_EQ(mesh.getNumFaces(), 12 + 10 * 7);
  // Face 18 is the first stud's only fan triangle; it comes after that stud's 6 side faces, which
  // start at face 12.
  ExpectFace(mesh.faces[18], {{11, 12, 13}, 2, EdgeB}, 18);
}

// Counts out of range build as the nearest limit (cells 1 to 1000, at least
// 3 segments); a brick too big for a mesh is built empty.
TEST_F(BrickModule, CountsOutOfRange) {
  struct Case {
    int x, y, segments;
    int verts, faces;
  };
  // A cell count of 0 or −3 builds as 1, 5000 builds as 1000, and 1 or −5 segments build as 3. The
  // last case, 1000·1000 studs of 1000 segments, does not fit a mesh and builds empty.
  const Case cases[] = {
      {0, 2, 10, 2 * 1 * 2 * 10 + 8, 28 * 2 + 12},
      {-3, 1, 10, 2 * 10 + 8, 28 + 12},
      {5000, 1, 3, 2 * 1000 * 3 + 8, 1000 * 7 + 12},
      {1, 1, 1, 6 + 8, 7 + 12},
      {1, 1, -5, 6 + 8, 7 + 12},
      {1000, 1000, 1000, 0, 0},
  };
  for (const Case& c : cases) {
    SimpleObject* brick = NewObject();
    brick->paramBlock->PutValue(XSquares, 0, c.x);
    brick->paramBlock->PutValue(YSquares, 0, c.y);
    brick->paramBlock->PutValue(CylSegments, 0, c.segments);
    Mesh& mesh = brick->GetMesh(0);
    EXPECT_EQ(mesh.getNumVerts(), c.verts) << c.x << " " << c.y << " " << c.segments;
    EXPECT_EQ(mesh.getNumFaces(), c.faces) << c.x << " " << c.y << " " << c.segments;
    EXPECT_EQ(IntAt(brick, XSquares), c.x);  // the block keeps what it was given
  }
}

TEST_F(BrickModule, RayHitsTheMeshAsTheHostTestsIt) {
  SimpleObject* brick = NewObject();
  struct Case {
    Point3 origin;
    int hit;
    float at;
  };
  // Each ray points straight down from z = 100. The first meets the block top at z = 10, a
  // distance of 90; the second meets the first stud's fan at z = 12, a distance of 88; the third
  // starts beyond x = 50 and misses.
  const Case cases[] = {{{25, 10, 100}, 1, 90.0f}, {{5.0f, 5.5f, 100.0f}, 1, 88.0f}, {{60, 10, 100}, 0, 0.0f}};
  for (const Case& c : cases) {
    Ray ray{c.origin, Point3(0.0f, 0.0f, -1.0f)};
    float at = 0.0f;
    Point3 normal;
    EXPECT_EQ(brick->IntersectRay(0, ray, at, normal), c.hit) << c.origin.x;
    if (!c.hit) continue;
    EXPECT_NEAR(at, c.at, 1e-4);
    EXPECT_EQ(normal, Point3(0.0f, 0.0f, 1.0f));
  }
}

TEST_F(BrickModule, ValidityAndClone) {
  // Earlier reports are cleared so that the check at the end sees only this test's reports.
  ClearAssertReports();
  SimpleObject* brick = NewObject();
  brick->GetMesh(0);
  EXPECT_TRUE(brick->meshValidity == AlwaysValid);
  ASSERT_TRUE(brick->paramBlock->SetKey(CylRadius, 0, 1.0f));
  ASSERT_TRUE(brick->paramBlock->SetKey(CylRadius, 100, 3.0f));
  // Keys of 1 at frame 0 and 3 at frame 100 give a radius of 2 at frame 50, which puts the first
  // stud vertex at x = 5 + 2 = 7.
  EXPECT_NEAR(brick->GetMesh(50).verts[8].x, 7.0f, 1e-5);
  // Because the radius is animated, the mesh is valid at frame 50 only.
  EXPECT_TRUE(brick->meshValidity == Interval(50, 50));

  RemapDir remap;
  auto* copy = dynamic_cast<SimpleObject*>(brick->Clone(remap));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ClassID() == BrickID);
  EXPECT_NE(copy->paramBlock, brick->paramBlock);
  // The clone has not yet built a mesh.
  EXPECT_TRUE(copy->meshValidity.Empty());
  EXPECT_EQ(FloatAt(copy, CylRadius, 50), 2.0f);
  // The clone owns its own block, so a change to the clone leaves the original at its default of
  // 5.
  copy->paramBlock->PutValue(XSquares, 0, 9);
  EXPECT_EQ(IntAt(brick, XSquares), 5);
  copy->DeleteThis();
  EXPECT_TRUE(AssertReports().empty());
}

// A scene saved with the three whole-number entries of version 0 comes back
// as version 1: the counts and the size by id (the size cast to a float),
// the entries version 0 lacked at the host's initial 0.
TEST_F(BrickModule, VersionZeroBlocksLoadAsVersionOne) {
  SimpleObject* brick = NewObject();
  SavedObject saved(BrickID, 0, {{ParamInt, 0, 4}, {ParamInt, 1, 3}, {ParamInt, 2, 7}});
  ILoad iload(saved.bytes);
  std::string error;
  ASSERT_EQ(LoadReferenceMaker(&iload, brick, &error), IoOk) << error;
  ASSERT_NE(brick->paramBlock, nullptr);
  EXPECT_EQ(brick->paramBlock->GetVersion(), 1u);
  ASSERT_EQ(brick->paramBlock->NumParams(), 7);
  EXPECT_EQ(IntAt(brick, XSquares), 4);
  EXPECT_EQ(IntAt(brick, YSquares), 3);
  EXPECT_EQ(FloatAt(brick, SquareSize), 7.0f);
  EXPECT_EQ(FloatAt(brick, Height), 0.0f);
  EXPECT_EQ(IntAt(brick, CylSegments), 0);
  Mesh& mesh = brick->GetMesh(0);
  // The loaded segment count of 0 builds as 3, so the 12 studs give 2·12·3 + 8 = 80 vertices.
  EXPECT_EQ(mesh.getNumVerts(), 2 * 12 * 3 + 8);
  // Corner 2 lies at (4·7, 3·7) from the converted counts and size.
  EXPECT_EQ(mesh.verts[2], Point3(28.0f, 21.0f, 0.0f));

  // A current block loads as it was saved.
  SimpleObject* current = NewObject();
  SavedObject same(BrickID, 1,
                   {{ParamInt, 0, 2},
                    {ParamInt, 1, 2},
                    {ParamFloat, 2, 4.5f},
                    {ParamFloat, 3, 3.0f},
                    {ParamFloat, 4, 1.0f},
                    {ParamFloat, 5, 0.5f},
                    {ParamInt, 6, 6}});
  ILoad again(same.bytes);
  ASSERT_EQ(LoadReferenceMaker(&again, current, &error), IoOk) << error;
  EXPECT_EQ(FloatAt(current, SquareSize), 4.5f);
  EXPECT_EQ(IntAt(current, CylSegments), 6);
  // Here 2 by 2 studs of 6 segments give 2·4·6 + 8 = 56 vertices.
  EXPECT_EQ(current->GetMesh(0).getNumVerts(), 2 * 4 * 6 + 8);
}

TEST_F(BrickModule, SavedBrickLoadsBackWithKeys) {
  SimpleObject* brick = NewObject();
  brick->paramBlock->PutValue(Height, 0, 4.0f);
  brick->paramBlock->SetKey(XSquares, 0, 2);
  brick->paramBlock->SetKey(XSquares, 100, 6);
  SimpleObject* loaded = SavedAndLoaded(brick);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->paramBlock->GetVersion(), 1u);
  EXPECT_EQ(FloatAt(loaded, Height), 4.0f);
  // Keys of 2 at frame 0 and 6 at frame 100 read back as 4 at frame 50, which shows the keys
  // survived the save and load.
  EXPECT_EQ(IntAt(loaded, XSquares, 50), 4);
}

}  // namespace
