// The sphere's mesh: ring layout of full spheres and hemispheres, faces with
// their edges and smoothing, base to pivot and the builder's clamps.
#include <cmath>
#include <limits>

#include "metaball_test.h"

namespace {

// Each Build call makes a new object through NewObject and returns that object's GetMesh(0), so
// two calls never share a mesh. Smooth is left at its default, which the face tests expect to give
// group 1.
class MetaballMesh : public MetaballModule {
 protected:
  // A sphere of radius 10 with the given segments and hemisphere settings.
  const Mesh& Build(int segments, float hemisphere = 0.0f, int squash = 0, int baseToPivot = 0) {
    SimpleObject* sphere = NewObject();
    sphere->paramBlock->PutValue(Radius, 0, 10.0f);
    sphere->paramBlock->PutValue(Segments, 0, segments);
    sphere->paramBlock->PutValue(Hemisphere, 0, hemisphere);
    sphere->paramBlock->PutValue(Squash, 0, squash);
    sphere->paramBlock->PutValue(BaseToPivot, 0, baseToPivot);
    return sphere->GetMesh(0);
  }
};

// The same float value of pi as the builder's, so the expected angles come from the same constant.
const float kPi = 3.1415927f;

// The polar angle of a vertex of a sphere of radius 10 about the origin.
float PhiOf(const Point3& v) { return std::atan2(std::sqrt(v.x * v.x + v.y * v.y), v.z); }

TEST_F(MetaballMesh, Sizes) {
  struct Case {
    int segments;
    float hemisphere;
    int squash;
    int verts, faces;
  };
  // Traced through the builder: a full sphere of 16 has 16 / 2 - 1 = 7 rings, so 7 x 16 + 2 = 114
  // vertices and 2 x 7 x 16 = 224 faces. A chopped half of 16 has int((pi / 2) / (pi / 8)) + 1 = 5
  // rings and 82 vertices. 7 squashed has 7 / 2 - 1 = 2 rings and 16 vertices. A hemisphere of
  // 1e-6 lies under the 0.00001 threshold and builds whole.
  const Case cases[] = {
      {16, 0.0f, 0, 114, 224}, {5, 0.0f, 0, 7, 10},      {4, 0.0f, 0, 6, 8},   {16, 0.5f, 0, 82, 160},
      {16, 0.5f, 1, 114, 224}, {16, 1e-6f, 1, 114, 224}, {7, 0.5f, 1, 16, 28},
  };
  for (const Case& c : cases) {
    const Mesh& mesh = Build(c.segments, c.hemisphere, c.squash);
    EXPECT_EQ(mesh.getNumVerts(), c.verts) << c.segments << " " << c.hemisphere << " " << c.squash;
    EXPECT_EQ(mesh.getNumFaces(), c.faces) << c.segments << " " << c.hemisphere << " " << c.squash;
    EXPECT_EQ(mesh.getNumTVerts(), 0);
    EXPECT_EQ(mesh.getNumTVFaces(), 0);
  }
}

TEST_F(MetaballMesh, FullSphereRingsLieOnTheSphere) {
  const Mesh& mesh = Build(16);
  EXPECT_EQ(mesh.verts[0], Point3(0.0f, 0.0f, 10.0f));
  // The bottom pole follows the 7 rings of 16, at index 7 x 16 + 1 = 113.
  EXPECT_EQ(mesh.verts[113], Point3(0.0f, 0.0f, -10.0f));
  for (int i = 1; i <= 7; ++i)
    for (int j = 0; j < 16; ++j) {
      const Point3& v = mesh.verts[(i - 1) * 16 + 1 + j];
      EXPECT_NEAR(v.Length(), 10.0f, 1e-5);
      // A full sphere steps latitude by the longitude step, so ring i sits at i x 2 pi / 16.
      EXPECT_NEAR(PhiOf(v), i * 2 * kPi / 16, 1e-5) << i << " " << j;
      // atan2 returns angles in (-pi, pi], while j x 2 pi / 16 runs up to 15 pi / 8, so the
      // difference is wrapped by a remainder of 2 pi before it is compared with zero.
      EXPECT_NEAR(std::remainder(std::atan2(v.y, v.x) - j * 2 * kPi / 16, 2 * kPi), 0.0f, 1e-5) << i << " " << j;
    }
}

// Odd segment counts halve down: 5 segments make a single ring at 2 pi / 5,
// the top and bottom fans meeting there.
TEST_F(MetaballMesh, FiveSegmentsMakeOneRing) {
  const Mesh& mesh = Build(5);
  for (int j = 1; j <= 5; ++j) EXPECT_NEAR(PhiOf(mesh.verts[j]), 2 * kPi / 5, 1e-6);
  // Five faces fan from the top pole 0 back round to vertex 1. Five more fan from the bottom pole
  // 6 in reverse order, 6-5-4 through 6-1-5, so both fans wind outward.
  const int expected[10][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}, {0, 5, 1},
                               {6, 5, 4}, {6, 4, 3}, {6, 3, 2}, {6, 2, 1}, {6, 1, 5}};
  for (int f = 0; f < 10; ++f) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(mesh.faces[f].v[k], DWORD(expected[f][k])) << f;
    EXPECT_EQ(mesh.faces[f].getEdgeVisBits(), EdgeAll);
    EXPECT_EQ(mesh.faces[f].getSmGroup(), 1u);
    EXPECT_EQ(mesh.faces[f].getMatID(), 0);
  }
}

TEST_F(MetaballMesh, BandsJoinEachRingToTheNext) {
  const Mesh& mesh = Build(6);  // two rings of six
  ASSERT_EQ(mesh.getNumFaces(), 24);
  for (int j = 0; j < 6; ++j) {
    int a = 1 + j, c = a + 6;
    int b = j == 5 ? 7 : c + 1, d = j == 5 ? 1 : a + 1;
    // Band faces start after the 6 faces of the top fan, two per column. At j = 5, b and d wrap
    // back to the rings' first vertices, 7 and 1.
    const Face& first = mesh.faces[6 + 2 * j];
    const Face& second = mesh.faces[6 + 2 * j + 1];
    EXPECT_EQ(first.v[0], DWORD(a));
    EXPECT_EQ(first.v[1], DWORD(c));
    EXPECT_EQ(first.v[2], DWORD(b));
    EXPECT_EQ(second.v[0], DWORD(a));
    EXPECT_EQ(second.v[1], DWORD(b));
    EXPECT_EQ(second.v[2], DWORD(d));
    // Each pair hides its shared diagonal: the first face's third edge (b to a) and the second
    // face's first edge (a to b).
    EXPECT_EQ(first.getEdgeVisBits(), EdgeA | EdgeB);
    EXPECT_EQ(second.getEdgeVisBits(), EdgeB | EdgeC);
  }
  // Every face winds outward.
  for (const Face& f : mesh.faces) {
    Point3 a = mesh.verts[f.v[0]], b = mesh.verts[f.v[1]], c = mesh.verts[f.v[2]];
    // With the sphere centred at the origin, a + b + c points away from the face. A positive dot
    // product with the face's normal therefore means outward winding.
    EXPECT_GT(DotProd(CrossProd(b - a, c - a), a + b + c), 0.0f);
  }
}

// Chop keeps the full sphere's spacing: at a half sphere of 16 segments
// basePhi / latStep is exactly 4, so rings 4 and 5 both lie at the equator.
TEST_F(MetaballMesh, ChoppedHemisphere) {
  const Mesh& mesh = Build(16, 0.5f, 0);
  ASSERT_EQ(mesh.getNumVerts(), 82);
  for (int i = 1; i <= 5; ++i) {
    float phi = i < 5 ? i * 2 * kPi / 16 : kPi / 2;
    for (int j = 0; j < 16; ++j) EXPECT_NEAR(PhiOf(mesh.verts[(i - 1) * 16 + 1 + j]), phi, 1e-5) << i;
  }
  // Vertex 81 is the base centre, 5 x 16 + 1, at 10 cos(pi / 2). A float pi puts this only near
  // zero.
  EXPECT_NEAR(mesh.verts[81].z, 0.0f, 1e-5);
  EXPECT_EQ(mesh.verts[81].x, 0.0f);
  // The flat base smooths apart from the side.
  for (int f = 0; f < 160; ++f) EXPECT_EQ(mesh.faces[f].getSmGroup(), f < 144 ? 1u : 2u) << f;
}

TEST_F(MetaballMesh, SquashedHemisphereSpreadsItsRings) {
  const Mesh& mesh = Build(16, 0.5f, 1);
  ASSERT_EQ(mesh.getNumVerts(), 114);
  float basePhi = 0.5f * kPi;
  for (int i = 1; i <= 7; ++i) EXPECT_NEAR(PhiOf(mesh.verts[(i - 1) * 16 + 1]), i * 2 * basePhi / 14, 1e-5) << i;
  // The builder gives the last ring basePhi itself rather than the sum of its steps, so exact
  // equality holds here. That ring's first vertex is 6 x 16 + 1 = 97.
  EXPECT_EQ(mesh.verts[6 * 16 + 1].z, 10.0f * std::cos(basePhi));  // the last ring exactly at the base
  EXPECT_EQ(mesh.verts[113].z, 10.0f * std::cos(basePhi));
}

TEST_F(MetaballMesh, WholeHemisphereCollapsesToThePole) {
  for (int squash : {0, 1}) {
    // At hemisphere 1, basePhi is 0. Chopped builds one ring at the base. Squashed has a zero
    // step, so all three rings stay at phi 0. In both, every ring has radius 10 sin 0 and the base
    // centre lies at 10 cos 0 = 10.
    const Mesh& mesh = Build(8, 1.0f, squash);
    for (const Point3& v : mesh.verts) {
      EXPECT_NEAR(v.x, 0.0f, 1e-6) << squash;
      EXPECT_NEAR(v.y, 0.0f, 1e-6) << squash;
      EXPECT_EQ(v.z, 10.0f) << squash;
    }
  }
}

TEST_F(MetaballMesh, BaseToPivotSetsTheBaseOnZero) {
  struct Case {
    float hemisphere;
    int squash;
  };
  // A full sphere lifts by 10, since its base is the bottom pole at -10. A half sphere's base lies
  // near z = 0. At 0.3, squashed, the base is at 10 cos(0.7 pi), about -5.88.
  for (Case c : {Case{0.0f, 0}, Case{0.5f, 0}, Case{0.5f, 1}, Case{0.3f, 1}}) {
    const Mesh& flat = Build(12, c.hemisphere, c.squash, 0);
    std::vector<Point3> before = flat.verts;
    const Mesh& raised = Build(12, c.hemisphere, c.squash, 1);
    float lowest = 1e30f;
    for (const Point3& v : raised.verts) lowest = std::min(lowest, v.z);
    EXPECT_NEAR(lowest, 0.0f, 1e-5) << c.hemisphere;
    // The lift is read at the top pole and must equal -10 cos(basePhi); then every vertex must
    // have moved by that same amount.
    float lift = raised.verts[0].z - before[0].z;
    EXPECT_NEAR(lift, -10.0f * std::cos((1.0f - c.hemisphere) * kPi), 1e-5);
    for (size_t k = 0; k < before.size(); ++k) EXPECT_NEAR(raised.verts[k].z - before[k].z, lift, 1e-5);
  }
}

TEST_F(MetaballMesh, SmoothingGroups) {
  struct Case {
    int smooth;
    float hemisphere;
    DWORD side, base;
  };
  // With 8 segments the last eight faces are the base fan, which a hemisphere moves to group 2.
  // Smooth values 1, 2 and 7 expect group 1, while -3, like 0, expects no group.
  const Case cases[] = {{2, 0.0f, 1, 1},  {1, 0.0f, 1, 1}, {7, 0.0f, 1, 1}, {0, 0.0f, 0, 0},
                        {-3, 0.0f, 0, 0}, {2, 0.5f, 1, 2}, {0, 0.5f, 0, 0}};
  for (const Case& c : cases) {
    SimpleObject* sphere = NewObject();
    sphere->paramBlock->PutValue(Radius, 0, 10.0f);
    sphere->paramBlock->PutValue(Segments, 0, 8);
    sphere->paramBlock->PutValue(Smooth, 0, c.smooth);
    sphere->paramBlock->PutValue(Hemisphere, 0, c.hemisphere);
    const Mesh& mesh = sphere->GetMesh(0);
    int n = mesh.getNumFaces();
    for (int f = 0; f < n; ++f)
      EXPECT_EQ(mesh.faces[f].getSmGroup(), f < n - 8 ? c.side : c.base) << c.smooth << " " << f;
  }
}

TEST_F(MetaballMesh, ValuesAreClamped) {
  struct Case {
    float radius;
    int segments;
    float hemisphere;
    int verts;
    float top;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Segments 2 and -5 build as 4 (one ring, 6 vertices), and 5000 as 1000 (499 rings, 499002
  // vertices). Radius -5 puts the top pole at 0. Hemisphere 2 builds as 1, a single ring at the
  // pole, giving 8 + 2 = 10 vertices; -1 builds a full sphere of 26.
  const Case cases[] = {
      {10.0f, 2, 0.0f, 6, 10.0f},
      {10.0f, -5, 0.0f, 6, 10.0f},
      {10.0f, 5000, 0.0f, 499002, 10.0f},
      {-5.0f, 8, 0.0f, 26, 0.0f},
      {10.0f, 8, 2.0f, 10, 10.0f},
      {10.0f, 8, -1.0f, 26, 10.0f},
      // A hemisphere that is no number (a damaged scene) used to size the
      // mesh from garbage; it builds as a full sphere.
      {10.0f, 8, nan, 26, 10.0f},
  };
  for (const Case& c : cases) {
    SimpleObject* sphere = NewObject();
    sphere->paramBlock->PutValue(Radius, 0, c.radius);
    sphere->paramBlock->PutValue(Segments, 0, c.segments);
    sphere->paramBlock->PutValue(Hemisphere, 0, c.hemisphere);
    const Mesh& mesh = sphere->GetMesh(0);
    ASSERT_EQ(mesh.getNumVerts(), c.verts) << c.radius << " " << c.segments << " " << c.hemisphere;
    EXPECT_EQ(mesh.verts[0].z, c.top);
    // Every vertex must be a finite number, the NaN case included.
    for (const Point3& v : mesh.verts) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  }
}

}  // namespace
