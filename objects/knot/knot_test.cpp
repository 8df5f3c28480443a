// The knot through its module: identity, block, defaults, mesh layout,
// validity, clones and loading of older block layouts.
#include "knot_test.h"

#include <cmath>
#include <cstdlib>

#include "ioapi.h"

namespace {

// Parameter indices of the current block layout, 0 to 20. BlockHasCurrentLayoutAndDefaults checks
// that each index is also its descriptor id, so these values serve as both the index and the id in
// later tests, including the id matching of the loaded older layouts.
enum {
  Radius = 0,
  Radius2,
  Rotation,
  Twist,
  Segments,
  Sides,
  Smooth,
  SliceOn,
  P,
  Q,
  Ecentricity,
  Lumps,
  LumpHeight,
  BaseCurve,
  GenerateUV,
  UTile,
  VTile,
  UOffset,
  VOffset,
  WarpHeight,
  WarpFrequency
};

// Display names in enum order. They are compared against both the object's ParameterName and the
// block's GetParamName for 0 to 20, and failure messages index them by enum value, so a new
// parameter needs an entry here as well as in the enum.
const char* const names[] = {
    "Radius",      "Radius2", "Rotation", "Twist",       "Segments", "Sides",       "Smooth",
    "Slice On",    "P",       "Q",        "Ecentricity", "Lumps",    "Lump Height", "Base Curve",
    "Generate UV", "U Tile",  "V Tile",   "U Offset",    "V Offset", "Warp Height", "Warp Frequency"};

TEST_F(KnotModule, Identity) {
  // The class id given here, 0x720 with 0, is the one the clone and saved-data tests below expect
  // and write.
  ExpectIdentity({" PQ Torus Knots ", 100, "Knot", "Torus Knots", Class_ID(0x720, 0), "Knot"});
}

TEST_F(KnotModule, BlockHasCurrentLayoutAndDefaults) {
  SimpleObject* knot = NewObject();
  IParamBlock* block = knot->paramBlock;
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(knot->GetReference(0), block);
  EXPECT_EQ(block->GetVersion(), 6u);
  ASSERT_EQ(block->NumParams(), 21);
  // These six are the integer parameters; every other index must be ParamFloat. currentIsInt in
  // OlderLayoutsConvertToVersionSix lists the same six indices.
  const int intIndices[] = {Segments, Sides, Smooth, SliceOn, BaseCurve, GenerateUV};
  for (int i = 0; i < 21; ++i) {
    bool isInt = std::find(std::begin(intIndices), std::end(intIndices), i) != std::end(intIndices);
    EXPECT_EQ(block->GetParameterType(i), isInt ? ParamInt : ParamFloat) << i;
    EXPECT_EQ(block->GetDesc(i).id, DWORD(i));
    EXPECT_TRUE(block->GetDesc(i).animatable);
  }
  struct FloatDefault {
    int index;
    float value;
  };
  // Radius defaults to 0, which is why a fresh knot cannot display and why the mesh tests first
  // set a radius.
  const FloatDefault floats[] = {{Radius, 0.0f},     {Radius2, 10.0f},   {Rotation, 0.0f},     {Twist, 0.0f},
                                 {P, 2.0f},          {Q, 3.0f},          {Ecentricity, 1.0f},  {Lumps, 0.0f},
                                 {LumpHeight, 0.0f}, {UTile, 1.0f},      {VTile, 1.0f},        {UOffset, 0.0f},
                                 {VOffset, 0.0f},    {WarpHeight, 0.0f}, {WarpFrequency, 0.0f}};
  for (const FloatDefault& d : floats) EXPECT_EQ(FloatAt(knot, d.index), d.value) << names[d.index];
  EXPECT_EQ(IntAt(knot, Segments), 120);
  EXPECT_EQ(IntAt(knot, Sides), 12);
  EXPECT_EQ(IntAt(knot, Smooth), 2);
  EXPECT_EQ(IntAt(knot, SliceOn), 0);
  EXPECT_EQ(IntAt(knot, BaseCurve), 0);
  EXPECT_EQ(IntAt(knot, GenerateUV), 0);
}

TEST_F(KnotModule, ParameterNamesAndDimensions) {
  SimpleObject* knot = NewObject();
  for (int i = 0; i < 21; ++i) {
    EXPECT_STREQ(knot->ParameterName(i), names[i]);
    EXPECT_STREQ(knot->paramBlock->GetParamName(i), names[i]);
  }
  // Indices outside 0 to 20 give an empty name rather than failing; -1 and 21 both check this
  // boundary.
  EXPECT_STREQ(knot->ParameterName(21), "");
  EXPECT_STREQ(knot->ParameterName(-1), "");
  struct Dim {
    int index;
    ParamDimension* dim;
  };
  // Only the listed parameters are checked. Out-of-range indices 21 and -1 fall back to
  // defaultDim.
  const Dim dims[] = {{Radius, stdWorldDim},
                      {Radius2, stdWorldDim},
                      {Rotation, stdAngleDim},
                      {Twist, defaultDim},
                      {Segments, stdSegmentsDim},
                      {Sides, stdSegmentsDim},
                      {Smooth, stdNormalizedDim},
                      {SliceOn, stdNormalizedDim},
                      {P, defaultDim},
                      {BaseCurve, stdNormalizedDim},
                      {GenerateUV, defaultDim},
                      {WarpFrequency, defaultDim},
                      {21, defaultDim},
                      {-1, defaultDim}};
  for (const Dim& d : dims) EXPECT_EQ(knot->ParameterDimension(d.index), d.dim) << d.index;
  EXPECT_EQ(knot->paramBlock->GetParamDimension(Rotation), stdAngleDim);
  // stdAngleDim shows radians as degrees: pi converts to 180.
  EXPECT_FLOAT_EQ(stdAngleDim->Convert(float(M_PI)), 180.0f);
}

TEST_F(KnotModule, CanDisplayOnlyWithNonZeroRadius) {
  SimpleObject* knot = NewObject();
  // Both signed zeros count as zero, and any nonzero radius allows display, including -5.
  const float radii[] = {0.0f, -0.0f, 5.0f, -5.0f};
  const int expected[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    knot->paramBlock->PutValue(Radius, 0, radii[i]);
    EXPECT_EQ(knot->CanDisplay(0), expected[i]) << radii[i];
  }
}

TEST_F(KnotModule, InstancesHaveTheirOwnBlocks) {
  SimpleObject* a = NewObject();
  SimpleObject* b = NewObject();
  ASSERT_NE(a, b);
  ASSERT_NE(a->paramBlock, b->paramBlock);
  a->paramBlock->PutValue(P, 0, 5.0f);
  // b still holds P's default of 2 after a writes 5, so each object's block is its own.
  EXPECT_EQ(FloatAt(b, P), 2.0f);
}

// Returns the knot's own mesh by reference, not a copy.
Mesh& BuildAt(SimpleObject* knot, SceneTime t = 0) { return knot->GetMesh(t); }

TEST_F(KnotModule, DefaultSizesAndClampedMinimum) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Radius, 0, 40.0f);
  Mesh& mesh = BuildAt(knot);
  // Default counts: 120 segments and 12 sides give (120 + 1) × (12 + 1) = 1573 vertices and 2 ×
  // 120 × 12 = 2880 faces. With GenerateUV left at 0, there are no texture vertices or faces.
  EXPECT_EQ(mesh.getNumVerts(), 1573);
  EXPECT_EQ(mesh.getNumFaces(), 2880);
  EXPECT_EQ(mesh.getNumTVerts(), 0);
  EXPECT_EQ(mesh.getNumTVFaces(), 0);
  knot->paramBlock->PutValue(Segments, 0, 1);
  knot->paramBlock->PutValue(Sides, 0, 2);
  // Segments 1 and Sides 2 are raised before building: the mesh has 20 vertices and 24 faces, not
  // the 6 and 4 the raw values would give.
  EXPECT_EQ(BuildAt(knot).getNumVerts(), 20);
  EXPECT_EQ(BuildAt(knot).getNumFaces(), 24);
  knot->paramBlock->PutValue(Segments, 0, 5000);
  knot->paramBlock->PutValue(Sides, 0, 900);
  // Segments 5000 and Sides 900 are capped: the mesh has 2001 × 201 vertices.
  EXPECT_EQ(BuildAt(knot).getNumVerts(), 2001 * 201);
}

// A radius that is not a number (only a damaged scene holds one) builds as
// the low limit, never as a mesh of NaN vertices.
TEST_F(KnotModule, NonNumericRadiusBuildsAsZero) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Radius, 0, std::nanf(""));
  knot->paramBlock->PutValue(Radius2, 0, std::nanf(""));
  Mesh& mesh = BuildAt(knot);
  // Every vertex lands at the origin, so NaN in either radius collapses both the curve and the
  // tube.
  for (int i = 0; i < mesh.getNumVerts(); ++i) EXPECT_EQ(mesh.verts[i], Point3(0.0f, 0.0f, 0.0f)) << i;
}

// The faces of one segment: a = base + j, b on the next ring (or ring 0 when
// closed at the last segment), d the next vertex round, g beside b.
void ExpectSegmentFaces(const Mesh& mesh, int segment, int sides, int nextRingBase) {
  // Each ring holds sides + 1 vertices, the last repeating the first. With 4 sides, ring 2 starts
  // at vertex 10.
  int base = segment * (sides + 1);
  for (int j = 0; j < sides; ++j) {
    int a = base + j;
    int b = nextRingBase + j;
    // At the last side, d wraps back to the ring's first vertex. Geometry faces therefore never
    // use the repeated vertex base + sides.
    int d = j == sides - 1 ? base : a + 1;
    // g is b stepped the same way as a to d. With 4 sides, segment 0 and j = 3: a = 3, b = 8, d =
    // 0, g = 5.
    int g = b + (d - a);
    // Faces come two per quad, segment by segment, so quad (segment, j) is face pair 2 × (segment
    // × sides + j).
    const Face& first = mesh.faces[2 * (segment * sides + j)];
    const Face& second = mesh.faces[2 * (segment * sides + j) + 1];
    EXPECT_EQ(first.v[0], DWORD(a));
    EXPECT_EQ(first.v[1], DWORD(b));
    EXPECT_EQ(first.v[2], DWORD(g));
    EXPECT_EQ(second.v[0], DWORD(a));
    EXPECT_EQ(second.v[1], DWORD(g));
    EXPECT_EQ(second.v[2], DWORD(d));
    // The first face shows a–b and b–g, and the second shows g–d and d–a. The shared diagonal a–g
    // is hidden in both.
    EXPECT_EQ(first.getEdgeVisBits(), EdgeA | EdgeB);
    EXPECT_EQ(second.getEdgeVisBits(), EdgeB | EdgeC);
    EXPECT_EQ(first.getMatID(), 0);
  }
}

// A knot of 6 segments and 4 sides with texture coordinates.
SimpleObject* SmallKnot(SimpleObject* knot, float p) {
  knot->paramBlock->PutValue(Radius, 0, 40.0f);
  // P decides whether the curve closes: the tests use 2 for a closed knot and 2.5 for an open one.
  knot->paramBlock->PutValue(P, 0, p);
  knot->paramBlock->PutValue(Segments, 0, 6);
  knot->paramBlock->PutValue(Sides, 0, 4);
  knot->paramBlock->PutValue(GenerateUV, 0, 1);
  return knot;
}

TEST_F(KnotModule, ClosedKnotJoinsLastSegmentToRingZero) {
  Mesh& mesh = BuildAt(SmallKnot(NewObject(), 2.0f));
  // Segments 0 to 4 join ring i + 1, which starts at (i + 1) × 5. Segment 5 joins ring 0 at vertex
  // 0.
  for (int i = 0; i < 5; ++i) ExpectSegmentFaces(mesh, i, 4, (i + 1) * 5);
  ExpectSegmentFaces(mesh, 5, 4, 0);
  // Ring 6 is only for texture coordinates.
  for (const Face& face : mesh.faces)
    for (DWORD v : face.v) EXPECT_LT(v, 30u);
  // The mesh has seven rings of 5 vertices, 35 in all. Geometry faces stay below 30, while some
  // texture face must index ring 6.
  bool textureUsesLastRing = false;
  for (const TVFace& face : mesh.tvFace)
    for (DWORD t : face.t) textureUsesLastRing = textureUsesLastRing || t >= 30;
  EXPECT_TRUE(textureUsesLastRing);
  // Ring N and vertex S repeat ring 0 and vertex 0.
  for (int k = 0; k <= 4; ++k) EXPECT_LT((mesh.verts[30 + k] - mesh.verts[k]).Length(), 1e-2f) << k;
  for (int i = 0; i <= 6; ++i) EXPECT_LT((mesh.verts[i * 5 + 4] - mesh.verts[i * 5]).Length(), 1e-3f) << i;
}

TEST_F(KnotModule, OpenKnotEndsAtLastRing) {
  Mesh& mesh = BuildAt(SmallKnot(NewObject(), 2.5f));
  // On the open curve, segment 5 joins ring 6 at vertex 30 instead of wrapping to ring 0.
  for (int i = 0; i < 6; ++i) ExpectSegmentFaces(mesh, i, 4, (i + 1) * 5);
  // The curve does not come back: ring N is away from ring 0.
  EXPECT_GT((mesh.verts[30] - mesh.verts[0]).Length(), 1.0f);
}

TEST_F(KnotModule, TextureFacesNeverWrap) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Segments, 0, 5);
  knot->paramBlock->PutValue(Sides, 0, 3);
  knot->paramBlock->PutValue(GenerateUV, 0, 1);
  Mesh& mesh = BuildAt(knot);
  ASSERT_EQ(mesh.getNumTVFaces(), mesh.getNumFaces());
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j) {
      // Texture rings also use a stride of sides + 1 = 4, and the faces use the extra column and
      // ring, so they never wrap. For i = 1 and j = 2: a = 6, giving faces (6, 10, 11) and (6, 11,
      // 7), in the same corner order as the geometry faces.
      int a = i * 4 + j, f = 2 * (i * 3 + j);
      EXPECT_EQ(mesh.tvFace[f].t[0], DWORD(a));
      EXPECT_EQ(mesh.tvFace[f].t[1], DWORD(a + 4));
      EXPECT_EQ(mesh.tvFace[f].t[2], DWORD(a + 5));
      EXPECT_EQ(mesh.tvFace[f + 1].t[0], DWORD(a));
      EXPECT_EQ(mesh.tvFace[f + 1].t[1], DWORD(a + 5));
      EXPECT_EQ(mesh.tvFace[f + 1].t[2], DWORD(a + 1));
    }
}

TEST_F(KnotModule, SmoothingWords) {
  struct Case {
    int smooth, sides;
    std::vector<DWORD> groups;
  };
  // With Smooth 1, sides alternate between groups 2 and 1. When the side count is odd, the last
  // side gets 4, so it shares no group with side 0 across the seam. Smooth 2 or 5 puts every side
  // in group 1, and 0 or -1 leaves every side without a group.
  const Case cases[] = {
      {1, 7, {2, 1, 2, 1, 2, 1, 4}},
      {1, 6, {2, 1, 2, 1, 2, 1}},
      {1, 3, {2, 1, 4}},
      {2, 4, {1, 1, 1, 1}},
      {5, 3, {1, 1, 1}},
      {0, 3, {0, 0, 0}},
      {-1, 3, {0, 0, 0}},
  };
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Segments, 0, 4);
  for (const Case& c : cases) {
    knot->paramBlock->PutValue(Smooth, 0, c.smooth);
    knot->paramBlock->PutValue(Sides, 0, c.sides);
    Mesh& mesh = BuildAt(knot);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < c.sides; ++j) {
        int f = 2 * (i * c.sides + j);
        // Both faces of a quad share a group, and the pattern depends only on the side, not on the
        // segment.
        EXPECT_EQ(mesh.faces[f].getSmGroup(), c.groups[j]) << c.smooth << " " << c.sides << " side " << j;
        EXPECT_EQ(mesh.faces[f + 1].getSmGroup(), c.groups[j]);
      }
  }
}

// With Ecentricity 1, no lumps and no twist every ring is a circle of
// Radius2 around its curve point, across the curve.
TEST_F(KnotModule, RingsAreCirclesAcrossTheCurve) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Radius, 0, 50.0f);
  knot->paramBlock->PutValue(Radius2, 0, 7.0f);
  knot->paramBlock->PutValue(Segments, 0, 16);
  knot->paramBlock->PutValue(Sides, 0, 8);
  Mesh& mesh = BuildAt(knot);
  float u = 0.0f;
  for (int i = 0; i <= 16; ++i) {
    // The default P = 2 and Q = 3 curve: d = 4 / (2.2 − sin 3u), and the centre is 0.5 × Radius ×
    // d × (cos 2u, sin 2u, cos 3u).
    double d = 4.0 / (2.2 - std::sin(3.0 * u));
    Point3 centre(0.5 * 50 * d * std::cos(2.0 * u), 0.5 * 50 * d * std::sin(2.0 * u), 0.5 * 50 * d * std::cos(3.0 * u));
    double dn = 4.0 / (2.2 - std::sin(3.0 * (u + 0.001)));
    Point3 ahead(0.5 * 50 * dn * std::cos(2.0 * (u + 0.001)), 0.5 * 50 * dn * std::sin(2.0 * (u + 0.001)),
                 0.5 * 50 * dn * std::cos(3.0 * (u + 0.001)));
    // The tangent is a forward difference over 0.001 in u, close enough for the 5e-3 tolerance on
    // the dot product.
    Point3 tangent = Normalize(ahead - centre);
    for (int k = 0; k <= 8; ++k) {
      // Ring i starts at i × 9, since 8 sides give 9 vertices per ring. All 9, the repeat
      // included, must lie 7 from the centre and across the tangent.
      Point3 offset = mesh.verts[i * 9 + k] - centre;
      EXPECT_NEAR(offset.Length(), 7.0f, 2e-3) << i << " " << k;
      EXPECT_NEAR(DotProd(Normalize(offset), tangent), 0.0f, 5e-3) << i << " " << k;
    }
    // The step is 2π / 16 in float, summed the same way the vertices' u is expected to advance.
    u += 6.2831855f / 16.0f;
  }
}

TEST_F(KnotModule, TextureCoordinatesRunFromOffsetToTilePlusOffset) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Segments, 0, 10);
  knot->paramBlock->PutValue(Sides, 0, 6);
  knot->paramBlock->PutValue(GenerateUV, 0, 1);
  knot->paramBlock->PutValue(UTile, 0, 3.0f);
  knot->paramBlock->PutValue(VTile, 0, 2.0f);
  knot->paramBlock->PutValue(UOffset, 0, 0.5f);
  knot->paramBlock->PutValue(VOffset, 0, -0.25f);
  Mesh& mesh = BuildAt(knot);
  // 10 segments and 6 sides give (10 + 1) × (6 + 1) = 77 texture vertices.
  ASSERT_EQ(mesh.getNumTVerts(), 77);
  EXPECT_EQ(mesh.tVerts[0], Point3(0.5f, -0.25f, 0.0f));
  // The last vertex is (UTile + UOffset, VTile + VOffset) = (3 + 0.5, 2 − 0.25) = (3.5, 1.75).
  const UVVert& last = mesh.tVerts[76];
  EXPECT_NEAR(last.x, 3.5f, 1e-5);
  EXPECT_NEAR(last.y, 1.75f, 1e-5);
  EXPECT_EQ(last.z, 0.0f);
  // Index 5 × 7 + 3 is halfway along both ways: x = 0.5 + 3 × 0.5 = 2, and y = −0.25 + 2 × 0.5 =
  // 0.75.
  const UVVert& mid = mesh.tVerts[5 * 7 + 3];
  EXPECT_NEAR(mid.x, 0.5f + 3.0f * 0.5f, 1e-5);
  EXPECT_NEAR(mid.y, -0.25f + 2.0f * 0.5f, 1e-5);
}

// Switching texture coordinates off used to leave the old arrays behind.
TEST_F(KnotModule, TextureArraysAreEmptiedWithoutGenerateUV) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(GenerateUV, 0, 1);
  // With GenerateUV on, the default knot has one texture vertex per vertex: 1573.
  ASSERT_EQ(BuildAt(knot).getNumTVerts(), 1573);
  knot->paramBlock->PutValue(GenerateUV, 0, 0);
  // Segments also changes, so the second build cannot be the cached mesh.
  knot->paramBlock->PutValue(Segments, 0, 8);
  Mesh& mesh = BuildAt(knot);
  EXPECT_EQ(mesh.getNumTVerts(), 0);
  EXPECT_EQ(mesh.getNumTVFaces(), 0);
}

// Ecentricity 0 (from animation or an old block) used to give NaNs.
TEST_F(KnotModule, ZeroEcentricityGivesFiniteVertices) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Radius, 0, 30.0f);
  knot->paramBlock->PutValue(Ecentricity, 0, 0.0f);
  // ASSERT stops at the first vertex that is not finite, which keeps the output short.
  for (const Point3& v : BuildAt(knot).verts)
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST_F(KnotModule, NegativeRadiiBuildAsZero) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Radius, 0, -5.0f);
  knot->paramBlock->PutValue(Radius2, 0, -3.0f);
  for (const Point3& v : BuildAt(knot).verts) EXPECT_EQ(v, Point3(0.0f, 0.0f, 0.0f));
}

TEST_F(KnotModule, SliceOnDoesNotChangeTheMesh) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Radius, 0, 30.0f);
  std::vector<Point3> before = BuildAt(knot).verts;
  knot->paramBlock->PutValue(SliceOn, 0, 1);
  // SliceOn is stored, but the full vertex list stays identical.
  EXPECT_EQ(BuildAt(knot).verts, before);
}

TEST_F(KnotModule, ValidityFollowsAnimation) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Radius, 0, 30.0f);
  BuildAt(knot, 100);
  // With no keys, the mesh is valid forever, so building at 500 after 100 reuses the cache and its
  // count does not change.
  EXPECT_TRUE(knot->meshValidity == AlwaysValid);
  DWORD built = knot->meshCache.GeomCacheCount();
  BuildAt(knot, 500);
  EXPECT_EQ(knot->meshCache.GeomCacheCount(), built);  // still valid: not rebuilt

  knot->paramBlock->PutValue(Radius2, 0, 4.0f);
  EXPECT_TRUE(knot->meshValidity.Empty());  // a change makes the mesh stale

  // Twist keys from 0 at time 0 to 4 at time 1000 limit validity to the single instant 250. The
  // value there is 1, as a straight line gives at a quarter of the way.
  ASSERT_TRUE(knot->paramBlock->SetKey(Twist, 0, 0.0f));
  ASSERT_TRUE(knot->paramBlock->SetKey(Twist, 1000, 4.0f));
  BuildAt(knot, 250);
  EXPECT_TRUE(knot->meshValidity == Interval(250, 250));
  EXPECT_EQ(FloatAt(knot, Twist, 250), 1.0f);
}

TEST_F(KnotModule, CloneIsIndependentWithEmptyValidity) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(Q, 0, 7.0f);
  knot->paramBlock->SetKey(Lumps, 0, 1.0f);
  knot->paramBlock->SetKey(Lumps, 100, 3.0f);
  BuildAt(knot);
  RemapDir remap;
  // The clone was taken after a build, yet its validity is empty, so its first GetMesh builds
  // anew.
  auto* copy = dynamic_cast<SimpleObject*>(knot->Clone(remap));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ClassID() == Class_ID(0x720, 0));
  ASSERT_NE(copy->paramBlock, nullptr);
  EXPECT_NE(copy->paramBlock, knot->paramBlock);
  EXPECT_TRUE(copy->meshValidity.Empty());
  EXPECT_EQ(FloatAt(copy, Q), 7.0f);
  // Lumps keys are copied: at 50 the clone reads 2, between the keys 1 and 3.
  EXPECT_EQ(FloatAt(copy, Lumps, 50), 2.0f);
  copy->paramBlock->PutValue(Q, 0, 9.0f);
  EXPECT_EQ(FloatAt(knot, Q), 7.0f);
  // Deleting the clone leaves the original's block readable and unchanged.
  copy->DeleteThis();
  EXPECT_EQ(FloatAt(knot, Q), 7.0f);
}

// One entry of a saved block: its type letter and its id in that old layout.
struct OldEntry {
  char type;  // 'F' or 'I'
  uint32_t id;
};

// A saved knot whose block has the given layout; entry k holds value base + k.
std::vector<BYTE> SavedKnot(uint32_t version, const std::vector<OldEntry>& layout, float base) {
  std::vector<SavedEntry> entries;
  for (size_t k = 0; k < layout.size(); ++k) {
    // Floats get base + k + 0.5 and ints get base + k, so an entry read from the wrong slot or
    // with the wrong type shows up. With base 10, entry 2 is 12.5 as 'F' and 12 as 'I'.
    if (layout[k].type == 'F')
      entries.push_back({ParamFloat, layout[k].id, base + float(k) + 0.5f});
    else
      entries.push_back({ParamInt, layout[k].id, float(uint32_t(base) + uint32_t(k))});
  }
  return SavedObject(Class_ID(0x720, 0), version, entries).bytes;
}

std::vector<OldEntry> Layout(const char* text) {
  std::vector<OldEntry> layout;
  // Reads a type letter followed by decimal digits, and strtoul moves p past the digits. Entries
  // are separated by spaces.
  for (const char* p = text; *p;) {
    char type = *p++;
    uint32_t id = uint32_t(std::strtoul(p, const_cast<char**>(&p), 10));
    layout.push_back({type, id});
    while (*p == ' ') ++p;
  }
  return layout;
}

TEST_F(KnotModule, OlderLayoutsConvertToVersionSix) {
  // Version v is saved with layouts[v]. Loading matches entries by id, not by position.
  const char* const layouts[] = {
      "F0 F1 I2 I3 I4",
      "F0 F1 F8 I2 I3 I4 F6 F7",
      "F0 F1 F8 F9 I2 I3 I4 F6 F7",
      "F0 F1 F2 F3 I4 I5 I6 I7 F8 F9 F10 F11 F12",
      "F0 F1 F2 F3 I4 I5 I6 I7 F8 F9 F10 F11 F12 I13",
      "F0 F1 F2 F3 I4 I5 I6 I7 F8 F9 F10 F11 F12 I13 I14 F15 F16 F17 F18",
  };
  const int currentIsInt[21] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
  // For example, in version 0 "I2" is entry 2. Rotation, now a float, reads 12, and Segments from
  // "I4" reads 14. In version 1, "F8" is entry 2, so P reads 12.5.
  for (uint32_t version = 0; version < 6; ++version) {
    SCOPED_TRACE(version);
    std::vector<OldEntry> layout = Layout(layouts[version]);
    SimpleObject* knot = NewObject();
    ILoad iload(SavedKnot(version, layout, 10.0f));
    std::string error;
    ASSERT_EQ(LoadReferenceMaker(&iload, knot, &error), IoOk) << error;
    ASSERT_NE(knot->paramBlock, nullptr);
    EXPECT_EQ(knot->paramBlock->GetVersion(), 6u);
    ASSERT_EQ(knot->paramBlock->NumParams(), 21);
    for (int id = 0; id < 21; ++id) {
      // The old value by id, cast to the current type; 0 where it had none.
      double expected = 0.0;
      for (size_t k = 0; k < layout.size(); ++k)
        if (layout[k].id == uint32_t(id)) expected = layout[k].type == 'F' ? 10.0 + k + 0.5 : 10.0 + k;
      if (currentIsInt[id])
        EXPECT_EQ(IntAt(knot, id), int(expected)) << names[id];
      else
        EXPECT_EQ(FloatAt(knot, id), float(expected)) << names[id];
    }
    // The converted knot builds (an old block has no Ecentricity in the
    // first versions: the mesh stays finite).
    for (const Point3& v : BuildAt(knot).verts) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
  }
}

TEST_F(KnotModule, SavedKnotLoadsBackWithKeys) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(P, 0, 4.0f);
  knot->paramBlock->SetKey(Segments, 0, 10);
  knot->paramBlock->SetKey(Segments, 100, 20);
  SimpleObject* loaded = SavedAndLoaded(knot);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(FloatAt(loaded, P), 4.0f);
  // The Segments keys, 10 at 0 and 20 at 100, come back with both keys, giving 15 at time 50.
  EXPECT_EQ(IntAt(loaded, Segments, 50), 15);
  EXPECT_EQ(loaded->paramBlock->KeyCount(Segments), 2);
}

TEST_F(KnotModule, MalformedSavesAreRefused) {
  std::vector<BYTE> good = SavedKnot(3, Layout("F0 F1 F2 F3 I4 I5 I6 I7 F8 F9 F10 F11 F12"), 1.0f);
  // Dropping the last 5 bytes cuts off the final entry's data.
  std::vector<BYTE> shortened(good.begin(), good.end() - 5);
  std::vector<BYTE> hugeCount = good;
  // The block's entry count (after maker, class, data, reference index,
  // maker, class, data and layout headers and the version word).
  size_t countAt = 6 + (6 + 12) + 6 + 6 + 4 + 6 + (6 + 12) + 6 + 6 + 4;
  // Setting byte 3 of the entry count to 0x7F asks for far more entries than the bytes that
  // follow.
  hugeCount[countAt + 3] = 0x7F;
  IParamBlock* before;
  for (const std::vector<BYTE>* bytes : {&shortened, &hugeCount}) {
    SimpleObject* knot = NewObject();
    before = knot->paramBlock;
    ILoad iload(*bytes);
    std::string error;
    EXPECT_EQ(LoadReferenceMaker(&iload, knot, &error), IoError);
    EXPECT_FALSE(error.empty());
    // A refused load returns IoError with a message and leaves the knot's original block in place.
    EXPECT_EQ(knot->paramBlock, before);
  }
}

}  // namespace
