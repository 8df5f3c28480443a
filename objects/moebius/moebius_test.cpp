// The Moebius strip through its module: identity, block, the ring's two
// layers and their faces, validity and clones.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "assert1.h"
#include "objecttesting.h"

namespace {

struct MoebiusTag {
  static constexpr const char* file = "moebius.dlo";
};
using MoebiusModule = ObjectModuleTest<MoebiusTag>;

enum { Length = 0, Width, Lsegs, Wsegs, Loops, Angle };

TEST_F(MoebiusModule, Identity) {
  ExpectIdentity({"Moebius Object Plugin.", 110, "Moebius", "Curiosa", Class_ID(0x04B567F1, 0x63E96DAB), "Moebius"});
  EXPECT_EQ(NewObject()->CanDisplay(0), 1);
}

// The entry routine initialises the custom controls once, and no common controls.
TEST_F(MoebiusModule, EntryInitialisesControlsOnce) { ExpectControlsInitialisedOnce(0); }

TEST_F(MoebiusModule, BlockLayoutDefaultsNamesAndDimensions) {
  ExpectBlockEntries(NewObject(), 0,
                     {{"Length", ParamFloat, 10.0f, stdWorldDim},
                      {"Width", ParamFloat, 1.0f, stdWorldDim},
                      {"Lsegs", ParamInt, 24, stdSegmentsDim},
                      {"Wsegs", ParamInt, 2, stdSegmentsDim},
                      {"Loops", ParamInt, 1, stdWorldDim},
                      {"Angle", ParamFloat, 0.0f, stdWorldDim}});
}

struct Strip {
  float radius = 10.0f, width = 1.0f;
  int lsegs = 24, wsegs = 2, loops = 1;
  float angle = 0.0f;
};

SimpleObject* Shape(SimpleObject* strip, const Strip& s) {
  IParamBlock* block = strip->paramBlock;
  block->PutValue(Length, 0, s.radius);
  block->PutValue(Width, 0, s.width);
  block->PutValue(Lsegs, 0, s.lsegs);
  block->PutValue(Wsegs, 0, s.wsegs);
  block->PutValue(Loops, 0, s.loops);
  block->PutValue(Angle, 0, s.angle);
  return strip;
}

// Vertex (i, j) of a layer as this test works it out: the ring angle is
// j x 360 / L degrees less 180 (radians), the cross-section turns by
// j x loops x 180 / L degrees from the start angle.
Point3 ExpectedVertex(const Strip& s, int i, int j) {
  const double degree = M_PI / 180.0;
  double v = i * s.width / s.wsegs - s.width / 2.0;
  double a = j * s.loops * 180.0 / s.lsegs * degree + s.angle * degree;
  double b = j * 360.0 / s.lsegs * degree - 180.0;
  return Point3(s.radius * std::cos(b) + s.radius, v * std::cos(a), s.radius * std::sin(b) + v * std::sin(a));
}

TEST_F(MoebiusModule, DefaultStrip) {
  Mesh& mesh = NewObject()->GetMesh(0);
  ASSERT_EQ(mesh.getNumVerts(), 150);
  ASSERT_EQ(mesh.getNumFaces(), 288);
  EXPECT_EQ(mesh.getNumTVerts(), 0);
  EXPECT_EQ(mesh.getNumTVFaces(), 0);
  // Column 0, worked by hand: 10 cos(-180) + 10 and 10 sin(-180).
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(mesh.verts[i * 25].x, 4.0154, 1e-4);
    EXPECT_NEAR(mesh.verts[i * 25].z, 8.0115, 1e-4);
  }
  EXPECT_FLOAT_EQ(mesh.verts[0].y, -0.5f);
  EXPECT_FLOAT_EQ(mesh.verts[50].y, 0.5f);
  for (const Face& face : mesh.faces) EXPECT_EQ(face.getSmGroup(), 2u);
}

TEST_F(MoebiusModule, VerticesFollowTheRingAndTheTurningCrossSection) {
  Strip cases[6];
  cases[1].loops = 2;
  cases[2].loops = 3, cases[2].angle = 45.0f;
  cases[3].angle = 90.0f;  // the cross-section starts along z
  cases[4].lsegs = 7, cases[4].wsegs = 5, cases[4].width = 3.0f, cases[4].radius = 2.5f;
  cases[5].lsegs = 2;
  for (const Strip& s : cases) {
    Mesh& mesh = Shape(NewObject(), s)->GetMesh(0);
    int layer = (s.wsegs + 1) * (s.lsegs + 1);
    ASSERT_EQ(mesh.getNumVerts(), 2 * layer);
    for (int i = 0; i <= s.wsegs; ++i)
      for (int j = 0; j <= s.lsegs; ++j) {
        int n = i * (s.lsegs + 1) + j;
        Point3 expected = ExpectedVertex(s, i, j);
        for (int k = 0; k < 3; ++k) ASSERT_NEAR(mesh.verts[n][k], expected[k], 1e-4) << s.loops << " " << n;
        EXPECT_EQ(mesh.verts[layer + n], mesh.verts[n]);
      }
  }
  Mesh& upright = Shape(NewObject(), cases[3])->GetMesh(0);
  EXPECT_NEAR(upright.verts[0].y, 0.0f, 1e-6);
  EXPECT_NEAR(upright.verts[0].z, 8.0115 - 0.5, 1e-4);
  // Two columns: the middle row's second vertex on the far side of the ring.
  Mesh& two = Shape(NewObject(), cases[5])->GetMesh(0);
  EXPECT_NEAR(two.verts[4].x, 15.985, 1e-3);
  EXPECT_NEAR(two.verts[4].z, -8.0115, 1e-3);
}

TEST_F(MoebiusModule, EndColumnMeetsTheMirroredOrTheSameRow) {
  for (int loops : {1, 2, 3, 4}) {
    Strip s;
    s.loops = loops;
    s.wsegs = 4;
    Mesh& mesh = Shape(NewObject(), s)->GetMesh(0);
    for (int i = 0; i <= 4; ++i) {
      int row = loops % 2 ? 4 - i : i;
      Point3 end = mesh.verts[i * 25 + 24], start = mesh.verts[row * 25];
      EXPECT_LT((end - start).Length(), 1e-3f) << loops << " " << i;
    }
  }
}

TEST_F(MoebiusModule, OneSegmentCollapsesOntoOnePlace) {
  Strip s;
  s.lsegs = 1;
  Mesh& mesh = Shape(NewObject(), s)->GetMesh(0);
  ASSERT_EQ(mesh.getNumVerts(), 12);
  // Both columns at the seam: a half turn puts row i's end on row 2 - i.
  for (int i = 0; i <= 2; ++i) EXPECT_LT((mesh.verts[i * 2 + 1] - mesh.verts[(2 - i) * 2]).Length(), 1e-3f);
  EXPECT_NEAR((mesh.verts[4] - mesh.verts[0]).Length(), 1.0f, 1e-5);
}

// The layers face opposite ways; the strips along the long edges have no
// area, so their material is that of the host's first axis (+x, 3).
TEST_F(MoebiusModule, LayersFaceOppositeWaysEdgesHaveNoArea) {
  Mesh& mesh = NewObject()->GetMesh(0);
  auto normal = [&](int f) { return FaceNormal(mesh, mesh.faces[f]); };
  const MtlID table[6] = {3, 5, 0, 2, 4, 1};
  for (int f = 0; f < 96; ++f) {
    Point3 a = normal(f), b = normal(96 + f);
    EXPECT_LT(DotProd(Normalize(a), Normalize(b)), -0.999f) << f;
    const Face& face = mesh.faces[f];
    int k = MaxComponent(a);
    EXPECT_EQ(face.getMatID(), table[a[k] < 0.0f ? k + 3 : k]) << f;
  }
  for (int f = 192; f < 288; ++f) {
    EXPECT_EQ(normal(f).Length(), 0.0f) << f;
    EXPECT_EQ(mesh.faces[f].getMatID(), 3) << f;
  }
  // The first layer's first cell with flip 1, the row-0 strip with flip 0.
  EXPECT_EQ(Corners(mesh.faces[0]), (std::vector<DWORD>{25, 0, 26}));
  EXPECT_EQ(Corners(mesh.faces[192]), (std::vector<DWORD>{0, 75, 76}));
}

// Counts below 1 (animation gives them) build as 1; counts whose totals
// pass what a mesh holds (the rollup admits 100000 each way) build empty.
TEST_F(MoebiusModule, SegmentCountsOutOfRange) {
  SimpleObject* strip = NewObject();
  strip->paramBlock->PutValue(Lsegs, 0, -2);
  strip->paramBlock->PutValue(Wsegs, 0, 0);
  EXPECT_EQ(strip->GetMesh(0).getNumVerts(), 8);
  EXPECT_EQ(strip->GetMesh(0).getNumFaces(), 8);
  strip->paramBlock->PutValue(Lsegs, 0, 100000);
  strip->paramBlock->PutValue(Wsegs, 0, 100000);
  EXPECT_EQ(strip->GetMesh(0).getNumVerts(), 0);
  EXPECT_EQ(strip->GetMesh(0).getNumFaces(), 0);
  strip->paramBlock->PutValue(Wsegs, 0, 1);
  EXPECT_EQ(strip->GetMesh(0).getNumFaces(), 800000);
  // A stored block can hold the largest int: such counts build empty, refused
  // before their totals are formed.
  for (auto [l, w] : {std::pair{INT_MAX, 2}, {2, INT_MAX}, {INT_MAX, INT_MAX}}) {
    strip->paramBlock->PutValue(Lsegs, 0, l);
    strip->paramBlock->PutValue(Wsegs, 0, w);
    EXPECT_EQ(strip->GetMesh(0).getNumFaces(), 0) << l << " x " << w;
  }
}

TEST_F(MoebiusModule, ValidityAndClone) {
  ClearAssertReports();
  SimpleObject* strip = NewObject();
  strip->GetMesh(0);
  EXPECT_TRUE(strip->meshValidity == AlwaysValid);
  ASSERT_TRUE(strip->paramBlock->SetKey(Angle, 0, 0.0f));
  ASSERT_TRUE(strip->paramBlock->SetKey(Angle, 100, 90.0f));
  Point3 half = strip->GetMesh(50).verts[0];
  EXPECT_TRUE(strip->meshValidity == Interval(50, 50));
  Strip s;
  s.angle = 45.0f;
  EXPECT_EQ(half, Shape(NewObject(), s)->GetMesh(0).verts[0]);

  RemapDir remap;
  auto* copy = dynamic_cast<SimpleObject*>(strip->Clone(remap));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->paramBlock, strip->paramBlock);
  EXPECT_TRUE(copy->meshValidity.Empty());
  EXPECT_EQ(FloatAt(copy, Angle, 50), 45.0f);
  copy->paramBlock->PutValue(Loops, 0, 3);
  EXPECT_EQ(IntAt(strip, Loops), 1);
  copy->DeleteThis();
  EXPECT_TRUE(AssertReports().empty());
}

}  // namespace
