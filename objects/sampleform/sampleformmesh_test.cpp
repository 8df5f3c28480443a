// The super-ellipsoid's mesh: counts, the octant mirrored into the others,
// the shapes the exponents give, faces and edges, and the builder's clamps.
#include <cmath>
#include <set>
#include <utility>

#include "sampleform_test.h"

namespace {

class SuperEllipsoidMesh : public SuperEllipsoidModule {
 protected:
  const Mesh& Build(float radius, float s1, float s2, int segments) {
    SimpleObject* object = NewObject();
    object->paramBlock->PutValue(Radius, 0, radius);
    object->paramBlock->PutValue(S1, 0, s1);
    object->paramBlock->PutValue(S2, 0, s2);
    object->paramBlock->PutValue(Segments, 0, segments);
    return object->GetMesh(0);
  }
};

// Vertex (r, c) of a mesh of n segments.
const Point3& P(const Mesh& mesh, int n, int r, int c) { return mesh.verts[4 * n * r + c]; }

TEST_F(SuperEllipsoidMesh, Counts) {
  struct Case {
    int segments, verts, faces;
  };
  for (Case c : {Case{1, 6, 8}, Case{2, 26, 48}, Case{8, 482, 960}, Case{0, 6, 8}, Case{-4, 6, 8}}) {
    const Mesh& mesh = Build(10.0f, 1.0f, 1.0f, c.segments);
    EXPECT_EQ(mesh.getNumVerts(), c.verts) << c.segments;
    EXPECT_EQ(mesh.getNumFaces(), c.faces) << c.segments;
    EXPECT_EQ(mesh.getNumTVerts(), 0);
  }
}

TEST_F(SuperEllipsoidMesh, OneSegmentIsAnOctahedron) {
  const Mesh& mesh = Build(10.0f, 1.0f, 0.5f, 1);
  const Point3 expected[] = {{10.0f, 0.0f, 0.0f},  {0.0f, 10.0f, 0.0f}, {-10.0f, 0.0f, 0.0f},
                             {0.0f, -10.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -10.0f}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh.verts[i], expected[i]) << i;
  const int faces[8][3] = {{4, 0, 1}, {5, 1, 0}, {4, 1, 2}, {5, 2, 1}, {4, 2, 3}, {5, 3, 2}, {4, 3, 0}, {5, 0, 3}};
  for (int f = 0; f < 8; ++f) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(mesh.faces[f].v[k], DWORD(faces[f][k])) << f;
    EXPECT_EQ(mesh.faces[f].getEdgeVisBits(), f % 2 ? 0u : EdgeA | EdgeB) << f;
  }
}

// The shapes named by the exponents: sphere, octahedron, and the limits of
// a box.
TEST_F(SuperEllipsoidMesh, ExponentsShapeTheSurface) {
  struct Case {
    float s;
    double (*measure)(const Point3&);
  };
  auto sphere = [](const Point3& v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); };
  auto diamond = [](const Point3& v) {
    return std::fabs(double(v.x)) + std::fabs(double(v.y)) + std::fabs(double(v.z));
  };
  for (Case c : {Case{1.0f, sphere}, Case{2.0f, diamond}}) {
    const Mesh& mesh = Build(10.0f, c.s, c.s, 6);
    for (const Point3& v : mesh.verts) EXPECT_NEAR(c.measure(v), 10.0, 1e-5) << c.s;
  }
  // Exponents near 0 come near the cube of half-size R.
  const Mesh& box = Build(10.0f, 0.01f, 0.01f, 6);
  for (const Point3& v : box.verts) {
    float largest = std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
    EXPECT_GT(largest, 9.5f);
    EXPECT_LE(largest, 10.0f);
  }
}

// The first quadrant of the upper rings is computed; the other quadrants
// turn it by quarter turns and the lower rings mirror it in z.
TEST_F(SuperEllipsoidMesh, OctantIsTurnedAndMirrored) {
  const int n = 5;
  const Mesh& mesh = Build(7.0f, 0.7f, 1.6f, n);
  for (int r = 0; r < 2 * n - 1; ++r)
    for (int i = 0; i < n; ++i) {
      const Point3& v = P(mesh, n, r, i);
      EXPECT_GE(v.x, 0.0f);
      EXPECT_GE(v.y, 0.0f);
      EXPECT_EQ(P(mesh, n, r, n + i), Point3(-v.y, v.x, v.z)) << r << " " << i;
      EXPECT_EQ(P(mesh, n, r, 2 * n + i), Point3(-v.x, -v.y, v.z)) << r << " " << i;
      EXPECT_EQ(P(mesh, n, r, 3 * n + i), Point3(v.y, -v.x, v.z)) << r << " " << i;
      const Point3& mirror = P(mesh, n, 2 * n - 2 - r, i);
      EXPECT_EQ(mirror, Point3(v.x, v.y, -v.z)) << r << " " << i;
    }
  // The equator is the longitude curve at full size; the upper rings climb.
  for (int i = 0; i < n; ++i) EXPECT_EQ(P(mesh, n, n - 1, i).z, 0.0f);
  EXPECT_EQ(P(mesh, n, n - 1, 0), Point3(7.0f, 0.0f, 0.0f));
  for (int r = 0; r < n - 1; ++r) EXPECT_GT(P(mesh, n, r, 0).z, P(mesh, n, r + 1, 0).z);
  EXPECT_EQ(mesh.verts[4 * n * (2 * n - 1)], Point3(0.0f, 0.0f, 7.0f));
  EXPECT_EQ(mesh.verts[4 * n * (2 * n - 1) + 1], Point3(0.0f, 0.0f, -7.0f));
}

// An exponent of 0 makes its powers 1, pow(0, 0) included.
TEST_F(SuperEllipsoidMesh, ZeroExponentsCollapseTheCurves) {
  const int n = 4;
  const Mesh& flatLongitude = Build(10.0f, 1.0f, 0.0f, n);
  for (int r = 0; r < 2 * n - 1; ++r)
    for (int q = 0; q < 4; ++q)
      for (int i = 1; i < n; ++i) EXPECT_EQ(P(flatLongitude, n, r, q * n + i), P(flatLongitude, n, r, q * n)) << r;
  EXPECT_EQ(P(flatLongitude, n, n - 1, 0), Point3(10.0f, 10.0f, 0.0f));

  const Mesh& flatLatitude = Build(10.0f, 0.0f, 1.0f, n);
  for (int r = 0; r < n - 1; ++r)
    for (int c = 0; c < 4 * n; ++c) {
      const Point3& v = P(flatLatitude, n, r, c);
      EXPECT_EQ(v.z, 10.0f);
      EXPECT_EQ(Point3(v.x, v.y, 0.0f), P(flatLatitude, n, n - 1, c)) << r << " " << c;  // A = 1
    }
}

TEST_F(SuperEllipsoidMesh, FacesInTheirOrder) {
  const int n = 2, columns = 8, lastRing = 2;
  const Mesh& mesh = Build(10.0f, 1.0f, 1.0f, n);
  auto index = [&](int r, int c) { return DWORD(r * columns + c); };
  const DWORD top = 24, bottom = 25;
  int f = 0;
  auto expect = [&](DWORD a, DWORD b, DWORD c, DWORD visible) {
    const Face& face = mesh.faces[f++];
    EXPECT_EQ(face.v[0], a) << f - 1;
    EXPECT_EQ(face.v[1], b) << f - 1;
    EXPECT_EQ(face.v[2], c) << f - 1;
    EXPECT_EQ(face.getEdgeVisBits(), visible) << f - 1;
    EXPECT_EQ(face.getSmGroup(), 1u);
    EXPECT_EQ(face.getMatID(), 0);
  };
  for (int r = 0; r < lastRing; ++r)
    for (int c = 0; c < columns - 1; ++c) {
      expect(index(r, c), index(r + 1, c), index(r + 1, c + 1), EdgeA | EdgeB);
      expect(index(r, c), index(r + 1, c + 1), index(r, c + 1), 0);
    }
  for (int r = 0; r < lastRing; ++r) {
    expect(index(r, 7), index(r + 1, 7), index(r + 1, 0), EdgeA | EdgeB);
    expect(index(r, 7), index(r + 1, 0), index(r, 0), 0);
  }
  for (int c = 0; c < columns; ++c) {
    expect(top, index(0, c), index(0, (c + 1) % columns), EdgeA | EdgeB);
    expect(bottom, index(lastRing, (c + 1) % columns), index(lastRing, c), 0);
  }
  EXPECT_EQ(f, mesh.getNumFaces());
}

// Every face winds counter-clockwise seen from outside; the wireframe shows
// the rings, the meridians and the top fan's spokes, nothing else.
TEST_F(SuperEllipsoidMesh, WindingAndVisibleEdges) {
  const int n = 3, columns = 12, rings = 5;
  const Mesh& mesh = Build(10.0f, 1.0f, 1.0f, n);
  std::set<std::pair<DWORD, DWORD>> shown;
  for (const Face& face : mesh.faces) {
    Point3 a = mesh.verts[face.v[0]], b = mesh.verts[face.v[1]], c = mesh.verts[face.v[2]];
    EXPECT_GT(DotProd(CrossProd(b - a, c - a), a + b + c), 0.0f);
    for (int e = 0; e < 3; ++e)
      if (face.getEdgeVis(e)) shown.insert(std::minmax(face.v[e], face.v[(e + 1) % 3]));
  }
  std::set<std::pair<DWORD, DWORD>> expected;
  const DWORD top = rings * columns;
  for (int r = 0; r < rings; ++r)
    for (int c = 0; c < columns; ++c) {
      DWORD here = DWORD(r * columns + c);
      expected.insert(std::minmax(here, DWORD(r * columns + (c + 1) % columns)));
      if (r + 1 < rings) expected.insert(std::minmax(here, here + columns));
      if (r == 0) expected.insert(std::minmax(top, here));
    }
  EXPECT_EQ(shown, expected);
}

TEST_F(SuperEllipsoidMesh, ValuesAreClamped) {
  // Beyond the builder's limits it builds as at the limit.
  const Mesh& big = Build(250000.0f, 150.0f, 400.0f, 2);
  std::vector<Point3> atBig = big.verts;
  EXPECT_EQ(Build(100000.0f, 100.0f, 100.0f, 2).verts, atBig);
  // A negative radius or exponent builds as 0.
  std::vector<Point3> negativeExponents = Build(10.0f, -1.0f, -2.0f, 2).verts;
  EXPECT_EQ(negativeExponents, Build(10.0f, 0.0f, 0.0f, 2).verts);
  for (const Point3& v : Build(-5.0f, 1.0f, 1.0f, 2).verts) EXPECT_EQ(v, Point3(0.0f, 0.0f, 0.0f));
  // A negative zero radius stays as it is: the top pole's z keeps its sign.
  const Mesh& negativeZero = Build(-0.0f, 1.0f, 1.0f, 2);
  EXPECT_TRUE(std::signbit(negativeZero.verts[24].z));
  EXPECT_FALSE(std::signbit(negativeZero.verts[25].z));
}

}  // namespace
