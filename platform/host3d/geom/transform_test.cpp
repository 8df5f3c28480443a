// Quaternions from transforms and back, scaling, and taking a transform
// apart.
#include <gtest/gtest.h>

#include <cmath>

#include "decomp.h"
#include "host3dtypes.h"

namespace {

const float kPi = 3.14159265f;

void ExpectNear(const Point3& expected, const Point3& actual, float tolerance = 1e-5f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

void ExpectRowsNear(const Matrix3& expected, const Matrix3& actual, float tolerance = 1e-5f) {
  for (int i = 0; i < 4; ++i) {
    // Failures name the row index that differs.
    SCOPED_TRACE(i);
    ExpectNear(expected.GetRow(i), actual.GetRow(i), tolerance);
  }
}

// A rotation by angle about the unit axis, written out by the test (rows
// are the images of the axes).
Matrix3 Rotation(Point3 axis, float angle) {
  Matrix3 m;
  float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 3; ++i) {
    Point3 e;
    e[i] = 1.0f;
    // Rodrigues' rotation of the basis vector e. For axis z, angle π/2 and e = x: c = 0, s = 1, z
    // × x = y and the last term is zero, so row 0 becomes (0, 1, 0).
    Point3 image = e * c + CrossProd(axis, e) * s + axis * (DotProd(axis, e) * (1.0f - c));
    m.SetRow(i, image);
  }
  return m;
}

TEST(Quat, ReadsTheRotationOfATransformAndMakesItBack) {
  // The half turn gives w = cos(π/2) = 0 and the zero angle gives w = 1, the two edges of reading
  // a quaternion back.
  struct Case {
    Point3 axis;
    float angle;
  } cases[] = {{Point3(0, 0, 1), kPi / 2},
               {Point3(1, 0, 0), kPi * 0.9f},
               {Point3(0, 1, 0), kPi},
               {Normalize(Point3(1, 2, 3)), 2.5f},
               {Point3(0, 0, 1), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Matrix3 rotation = Rotation(c.axis, c.angle);
    // Uniform scale and translation drop out.
    Matrix3 scaled = rotation;
    scaled.Scale(Point3(3, 3, 3), TRUE);
    scaled.SetTrans(Point3(10, -4, 7));
    Quat q(scaled);
    // A unit quaternion despite the scale of 3 in the matrix.
    EXPECT_NEAR(1.0f, q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1e-5f);
    Matrix3 back;
    // Preset so the comparison also checks that MakeMatrix replaces the translation rather than
    // keeping it.
    back.SetTrans(Point3(5, 5, 5));
    q.MakeMatrix(back);
    ExpectRowsNear(rotation, back);
  }
}

TEST(Quat, ADegenerateTransformGivesTheIdentity) {
  // An all-zero matrix has no rotation to read; the quaternion falls back to (0, 0, 0, 1).
  Quat q{Matrix3(0)};
  EXPECT_EQ(0.0f, q.x);
  EXPECT_EQ(0.0f, q.y);
  EXPECT_EQ(0.0f, q.z);
  EXPECT_EQ(1.0f, q.w);
}

TEST(Matrix3, ScaleActsAfterTheTransformAndOnTheTranslationWhenAsked) {
  Matrix3 m = Rotation(Point3(0, 0, 1), kPi / 2);
  m.SetTrans(Point3(1, 2, 3));
  Matrix3 kept = m, moved = m;
  kept.Scale(Point3(2, 3, 4));
  moved.Scale(Point3(2, 3, 4), TRUE);
  // x turns to y, then y is scaled by 3.
  ExpectNear(Point3(0, 3, 0), Point3(1, 0, 0) * kept - kept.GetTrans());
  // Without TRUE the translation stays (1, 2, 3); with it each component is scaled, (1·2, 2·3,
  // 3·4) = (2, 6, 12).
  ExpectNear(Point3(1, 2, 3), kept.GetTrans());
  ExpectNear(Point3(2, 6, 12), moved.GetTrans());
  Matrix3 identity;
  identity.Scale(Point3(2, 3, 4));
  // On an identity matrix the factors land on the diagonal.
  EXPECT_EQ(Point3(2, 0, 0), identity.GetRow(0));
  EXPECT_EQ(Point3(0, 0, 4), identity.GetRow(2));
}

TEST(DecompAffine, GivesTranslationRotationAndTheScalesAlongTheObjectsAxes) {
  struct Case {
    Point3 scale;
    Point3 axis;
    float angle;
    float sign;
  } cases[] = {{Point3(2, 3, 4), Point3(0, 0, 1), 0.7f, 1.0f},
               {Point3(1, 1, 1), Normalize(Point3(1, 1, 0)), 2.0f, 1.0f},
               {Point3(0.5f, 5.0f, 1.0f), Point3(1, 0, 0), -1.2f, 1.0f},
               {Point3(-2, 3, 4), Point3(0, 1, 0), 0.3f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Matrix3 m;
    m.Scale(c.scale);
    m = m * Rotation(c.axis, c.angle);
    m.SetTrans(Point3(7, 8, 9));
    AffineParts parts;
    decomp_affine(m, &parts);
    EXPECT_EQ(Point3(7, 8, 9), parts.t);
    // f carries the sign: -1 for the one case with a negative factor, whose k then holds the
    // magnitudes (2, 3, 4).
    EXPECT_EQ(c.sign, parts.f);
    Point3 expected(std::fabs(c.scale.x), std::fabs(c.scale.y), std::fabs(c.scale.z));
    ExpectNear(expected, parts.k, 1e-4f);
    Matrix3 u;
    parts.u.MakeMatrix(u);
    // Stretch along the object's own axes needs no turn of the stretch frame, so u is the
    // identity.
    ExpectRowsNear(Matrix3(), u, 1e-4f);
    // The parts put back together give the transform.
    Matrix3 q;
    parts.q.MakeMatrix(q);
    Matrix3 rebuilt;
    // For the last case k·f is (-2, -3, -4), which differs from scale (-2, 3, 4) by a half turn
    // about x; q must take up that turn for the rebuilt matrix to match.
    rebuilt.Scale(parts.k * parts.f);
    rebuilt = rebuilt * q;
    rebuilt.SetTrans(parts.t);
    ExpectRowsNear(m, rebuilt, 1e-4f);
  }
}

TEST(DecompAffine, AShearedTransformHasItsStretchAlongTurnedAxes) {
  // Scaled along the object's axes, turned, then scaled along the world's:
  // the stretch is no longer along the object's own axes.
  Matrix3 m;
  m.Scale(Point3(1, 2, 1));
  m = m * Rotation(Point3(0, 0, 1), kPi / 4);
  m.Scale(Point3(3, 1, 1));
  AffineParts parts;
  decomp_affine(m, &parts);
  Matrix3 u, q;
  parts.u.MakeMatrix(u);
  parts.q.MakeMatrix(q);
  // m = u^-1 k u q
  Matrix3 k;
  k.Scale(parts.k);
  Matrix3 rebuilt = Inverse(u) * k * u * q;
  ExpectRowsNear(m, rebuilt, 1e-4f);
}

TEST(DecompAffine, ASingularTransformKeepsOnlyItsTranslation) {
  Matrix3 m(0);
  m.SetTrans(Point3(1, 2, 3));
  AffineParts parts;
  decomp_affine(m, &parts);
  EXPECT_EQ(Point3(1, 2, 3), parts.t);
  // With nothing to scale, k is zero and q is the identity rotation; only t survives.
  EXPECT_EQ(Point3(), parts.k);
  EXPECT_EQ(1.0f, parts.q.w);
}

}  // namespace
