// The terrain through its module: identity, block, the slab's mesh and its
// heights, validity and clones.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "assert1.h"
#include "objecttesting.h"

namespace {

struct TerrainTag {
  static constexpr const char* file = "terrain.dlo";
};
using TerrainModule = ObjectModuleTest<TerrainTag>;

enum { Length = 0, Width, Lsegs, Wsegs, Seed, Pert, PeakX, PeakY };

TEST_F(TerrainModule, Identity) {
  const Class_ID id(0x2E642712, 0x030007BF);
  ExpectIdentity({"Fractal Terrain.", 110, "TerrainDEMO", "Curiosa", id, "TerrainDEMO"});
  SimpleObject* terrain = NewObject();
  EXPECT_EQ(terrain->CanDisplay(0), 1);
  EXPECT_TRUE(terrain->CanConvertToType(id));
  EXPECT_EQ(terrain->ConvertToType(0, id), terrain);
}

// The entry routine initialises the custom controls once, and no common controls.
TEST_F(TerrainModule, EntryInitialisesControlsOnce) { ExpectControlsInitialisedOnce(0); }

TEST_F(TerrainModule, BlockLayoutDefaultsNamesAndDimensions) {
  ExpectBlockEntries(NewObject(), 0,
                     {{"Length", ParamFloat, 10.0f, stdWorldDim},
                      {"Width", ParamFloat, 10.0f, stdWorldDim},
                      {"Lsegs", ParamInt, 20, stdSegmentsDim},
                      {"Wsegs", ParamInt, 20, stdSegmentsDim},
                      {"Seed", ParamFloat, 0.25f, stdWorldDim},
                      {"Pert", ParamFloat, 1.37f, stdWorldDim},
                      {"PeakX", ParamInt, 15, stdSegmentsDim},
                      {"PeakY", ParamInt, 18, stdSegmentsDim}});
}

// The slab's heights as this test works them out on its own: the
// generator's sequence, one factor per vertex (the peak's first, then row
// by row), the falloff of the distance from the peak against the reach.
struct Slab {
  float length = 10.0f, width = 10.0f;
  int lsegs = 20, wsegs = 20;
  float seed = 0.25f, pert = 1.37f;
  int peakX = 15, peakY = 18;
};

std::vector<double> ExpectedHeights(const Slab& s) {
  uint32_t x = uint32_t(int(s.seed * 32767.0f));
  auto factor = [&] {
    x = x * 214013u + 2531011u;
    return 1.0 - int((x >> 16) & 0x7FFF) / 32767.0 * s.seed;
  };
  double reach = std::max(s.lsegs, s.wsegs);
  auto falloff = [&](double d) {
    double e = std::fabs(reach - d);
    return e > 1.0 ? std::pow(e, double(s.pert)) : 0.0;
  };
  std::vector<double> heights(size_t((s.wsegs + 1) * (s.lsegs + 1)));
  heights[size_t(s.peakY * (s.lsegs + 1) + s.peakX)] = falloff(1.1) * factor() + 0.01;
  for (int i = 0; i <= s.wsegs; ++i)
    for (int j = 0; j <= s.lsegs; ++j) {
      if (i == s.peakY && j == s.peakX) continue;
      double r = factor();
      heights[size_t(i * (s.lsegs + 1) + j)] = falloff(std::hypot(i - s.peakY, j - s.peakX)) * r + 0.01;
    }
  return heights;
}

SimpleObject* Shape(SimpleObject* terrain, const Slab& s) {
  IParamBlock* block = terrain->paramBlock;
  block->PutValue(Length, 0, s.length);
  block->PutValue(Width, 0, s.width);
  block->PutValue(Lsegs, 0, s.lsegs);
  block->PutValue(Wsegs, 0, s.wsegs);
  block->PutValue(Seed, 0, s.seed);
  block->PutValue(Pert, 0, s.pert);
  block->PutValue(PeakX, 0, s.peakX);
  block->PutValue(PeakY, 0, s.peakY);
  return terrain;
}

TEST_F(TerrainModule, DefaultSlab) {
  Mesh& mesh = NewObject()->GetMesh(0);
  ASSERT_EQ(mesh.getNumVerts(), 882);
  ASSERT_EQ(mesh.getNumFaces(), 1760);
  EXPECT_EQ(mesh.getNumTVerts(), 0);
  EXPECT_EQ(mesh.getNumTVFaces(), 0);
  // The peak vertex, worked by hand: the first factor from seed 8191 is
  // 1 - 26786 / 32767 / 4, the falloff 18.9^1.37.
  const Point3& peak = mesh.verts[18 * 21 + 15];
  EXPECT_EQ(peak.x, 7.5f);
  EXPECT_EQ(peak.y, 9.0f);
  EXPECT_NEAR(peak.z, 44.6234, 1e-3);
  // The corner cell lies 23.4 cells away, beyond the reach plus one.
  EXPECT_GT(mesh.verts[0].z, 1.0f);
  EXPECT_EQ(mesh.verts[441], Point3(0.0f, 0.0f, 0.0f));
  const Point3& far = mesh.verts[440];
  EXPECT_NEAR(far.x, 10.0f, 1e-5);
  EXPECT_NEAR(far.y, 10.0f, 1e-5);
}

TEST_F(TerrainModule, HeightsFollowPeakFalloffAndSeededFactors) {
  Slab cases[7];
  cases[1].seed = 1.0f;     // factors reach 0
  cases[2].seed = 0.0001f;  // factors within 0.0001 of 1
  cases[3].pert = 0.0f;     // 1 + 0.01 wherever the falloff is not 0
  cases[4].pert = -2.5f;
  cases[5].lsegs = 7, cases[5].wsegs = 12, cases[5].peakX = 3, cases[5].peakY = 0, cases[5].length = 35.0f;
  cases[6].seed = 0.24999f;  // the same draws as 0.25, scaled otherwise
  for (const Slab& s : cases) {
    Mesh& mesh = Shape(NewObject(), s)->GetMesh(0);
    std::vector<double> expected = ExpectedHeights(s);
    ASSERT_EQ(mesh.getNumVerts(), int(2 * expected.size()));
    for (size_t n = 0; n < expected.size(); ++n) {
      ASSERT_NEAR(mesh.verts[n].z, expected[n], 2e-5 * (1.0 + expected[n])) << s.seed << " " << s.pert << " " << n;
      EXPECT_EQ(mesh.verts[expected.size() + n].z, 0.0f);
    }
    int j = int(expected.size() - 1) % (s.lsegs + 1);
    EXPECT_NEAR(mesh.verts[expected.size() - 1].x, j * s.length / s.lsegs, 1e-4);
  }
}

TEST_F(TerrainModule, PeakStandsBelowItsNeighboursBeforeTheFactors) {
  Slab s;
  s.seed = 0.0001f;
  Mesh& mesh = Shape(NewObject(), s)->GetMesh(0);
  float peak = mesh.verts[18 * 21 + 15].z;
  for (int n : {17 * 21 + 15, 19 * 21 + 15, 18 * 21 + 14, 18 * 21 + 16}) EXPECT_LT(peak, mesh.verts[n].z) << n;
}

TEST_F(TerrainModule, OneCellIsABoxJustAboveTheGround) {
  Slab s;
  s.lsegs = s.wsegs = 1;
  Mesh& mesh = Shape(NewObject(), s)->GetMesh(0);
  ASSERT_EQ(mesh.getNumVerts(), 8);
  ASSERT_EQ(mesh.getNumFaces(), 12);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(mesh.verts[n].z, 0.01f);
}

// The faces in their order: top and bottom cells, then the walls at y = 0,
// y = Width, x = 0 and x = Length; each triangle winds outward, hides the
// quad's diagonal and sits in smoothing word 2.
TEST_F(TerrainModule, FacesWindOutwardWithMaterialsBySide) {
  Slab s;
  s.length = s.width = 1000.0f;  // gentle slopes, so every top face looks up
  Mesh& mesh = Shape(NewObject(), s)->GetMesh(0);
  struct Range {
    int first, count;
    Point3 outward;
    MtlID material;
  };
  const Range ranges[] = {{0, 800, {0, 0, 1}, 0},   {800, 800, {0, 0, -1}, 1}, {1600, 40, {0, -1, 0}, 4},
                          {1640, 40, {0, 1, 0}, 5}, {1680, 40, {-1, 0, 0}, 2}, {1720, 40, {1, 0, 0}, 3}};
  for (const Range& r : ranges)
    for (int f = r.first; f < r.first + r.count; ++f) {
      const Face& face = mesh.faces[f];
      Point3 n = Normalize(FaceNormal(mesh, face));
      ASSERT_GT(DotProd(n, r.outward), 0.9f) << f;
      EXPECT_EQ(face.getMatID(), r.material) << f;
      EXPECT_EQ(face.getSmGroup(), 2u) << f;
    }
  // A top cell: (b, a, c) and (d, c, a) of a = (0, 0), b = (1, 0), c =
  // (1, 1), d = (0, 1) by row and column; edges a-c hidden.
  EXPECT_EQ(Corners(mesh.faces[0]), (std::vector<DWORD>{21, 0, 22}));
  EXPECT_EQ(Corners(mesh.faces[1]), (std::vector<DWORD>{1, 22, 0}));
  EXPECT_EQ(mesh.faces[0].getEdgeVisBits(), EdgeA | EdgeC);
  EXPECT_EQ(mesh.faces[1].getEdgeVisBits(), EdgeA | EdgeC);
  // A bottom cell the other way: (a, b, c) and (c, d, a).
  EXPECT_EQ(Corners(mesh.faces[800]), (std::vector<DWORD>{441, 462, 463}));
  EXPECT_EQ(Corners(mesh.faces[801]), (std::vector<DWORD>{463, 442, 441}));
  EXPECT_EQ(mesh.faces[800].getEdgeVisBits(), EdgeA | EdgeB);
}

TEST_F(TerrainModule, SteepTopFacesTakeTheirWallsMaterial) {
  Mesh& mesh = NewObject()->GetMesh(0);  // the default slab rises steeply near the peak
  std::vector<int> seen(6, 0);
  for (int f = 0; f < 800; ++f) ++seen[mesh.faces[f].getMatID()];
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[2] + seen[3] + seen[4] + seen[5], 0);
  EXPECT_EQ(seen[1], 0);
}

TEST_F(TerrainModule, PeakOutsideTheGridMovesToItsEdge) {
  struct Case {
    int peakX, peakY, sameX, sameY;
  };
  const Case cases[] = {{40, 18, 20, 18}, {15, 99, 15, 20}, {20, 20, 20, 20}, {-3, 5, 0, 5}, {4, -1, 4, 0}};
  for (const Case& c : cases) {
    Slab moved, same;
    moved.peakX = c.peakX, moved.peakY = c.peakY;
    same.peakX = c.sameX, same.peakY = c.sameY;
    std::vector<Point3> a = Shape(NewObject(), moved)->GetMesh(0).verts;
    EXPECT_EQ(a, Shape(NewObject(), same)->GetMesh(0).verts) << c.peakX << " " << c.peakY;
  }
}

// Counts below 1 (animation can give them) build as one cell; a slab too
// big for a mesh is built empty instead of wrapping its 32-bit totals.
TEST_F(TerrainModule, SegmentCountsOutOfRange) {
  SimpleObject* terrain = NewObject();
  terrain->paramBlock->PutValue(Lsegs, 0, 0);
  terrain->paramBlock->PutValue(Wsegs, 0, -4);
  EXPECT_EQ(terrain->GetMesh(0).getNumVerts(), 8);
  EXPECT_EQ(terrain->GetMesh(0).getNumFaces(), 12);
  terrain->paramBlock->PutValue(Lsegs, 0, 50000);
  terrain->paramBlock->PutValue(Wsegs, 0, 50000);
  EXPECT_EQ(terrain->GetMesh(0).getNumVerts(), 0);
  EXPECT_EQ(terrain->GetMesh(0).getNumFaces(), 0);
  terrain->paramBlock->PutValue(Wsegs, 0, 2);
  EXPECT_EQ(terrain->GetMesh(0).getNumFaces(), 4 * (3 * 50000 + 2));
  // A stored block can hold the largest int: such counts build empty, refused
  // before their totals are formed.
  for (auto [l, w] : {std::pair{INT_MAX, 2}, {2, INT_MAX}, {INT_MAX, INT_MAX}}) {
    terrain->paramBlock->PutValue(Lsegs, 0, l);
    terrain->paramBlock->PutValue(Wsegs, 0, w);
    EXPECT_EQ(terrain->GetMesh(0).getNumFaces(), 0) << l << " x " << w;
  }
}

TEST_F(TerrainModule, BuildsAreRepeatableAndChecksHold) {
  ClearAssertReports();
  SimpleObject* terrain = NewObject();
  std::vector<Point3> first = terrain->GetMesh(0).verts;
  terrain->paramBlock->PutValue(Seed, 0, 0.8f);
  std::vector<Point3> other = terrain->GetMesh(0).verts;
  EXPECT_NE(other, first);
  terrain->paramBlock->PutValue(Seed, 0, 0.25f);
  EXPECT_EQ(terrain->GetMesh(0).verts, first);
  EXPECT_EQ(Shape(NewObject(), Slab())->GetMesh(0).verts, first);
  EXPECT_TRUE(AssertReports().empty());
}

TEST_F(TerrainModule, ValidityFollowsAnimatedSeedAndPert) {
  SimpleObject* terrain = NewObject();
  terrain->GetMesh(10);
  EXPECT_TRUE(terrain->meshValidity == AlwaysValid);
  for (int index : {Seed, Pert}) {
    SimpleObject* animated = NewObject();
    ASSERT_TRUE(animated->paramBlock->SetKey(index, 0, 0.25f));
    ASSERT_TRUE(animated->paramBlock->SetKey(index, 100, 0.75f));
    std::vector<Point3> at0 = animated->GetMesh(0).verts;
    animated->GetMesh(50);
    EXPECT_TRUE(animated->meshValidity == Interval(50, 50)) << index;
    EXPECT_NE(animated->GetMesh(100).verts, at0) << index;
  }
}

TEST_F(TerrainModule, CloneHasItsOwnBlockAndAnEmptyValidity) {
  SimpleObject* terrain = NewObject();
  terrain->paramBlock->PutValue(Pert, 0, 2.5f);
  terrain->paramBlock->SetKey(Lsegs, 0, 10);
  terrain->paramBlock->SetKey(Lsegs, 100, 30);
  terrain->GetMesh(0);
  RemapDir remap;
  auto* copy = dynamic_cast<SimpleObject*>(terrain->Clone(remap));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ClassID() == terrain->ClassID());
  EXPECT_NE(copy->paramBlock, terrain->paramBlock);
  EXPECT_TRUE(copy->meshValidity.Empty());
  EXPECT_EQ(FloatAt(copy, Pert), 2.5f);
  EXPECT_EQ(IntAt(copy, Lsegs, 50), 20);
  EXPECT_EQ(copy->GetMesh(0).verts, terrain->GetMesh(0).verts);
  copy->paramBlock->PutValue(Pert, 0, 1.0f);
  EXPECT_EQ(FloatAt(terrain, Pert), 2.5f);
  copy->DeleteThis();
}

}  // namespace
