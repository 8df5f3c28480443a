// The sweep's own rules: the base curves, the section, the moving frame and
// the closing rule.
#include <cmath>

#include <gtest/gtest.h>

#include "knotmesh.h"

namespace {

class KnotSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    // knotBuild is shared module-wide, so each test starts from defaults plus radii 40 and 10, p
    // 2, q 3 and a round section.
    knotBuild = KnotBuildValues();
    knotBuild.radius = 40.0f;
    knotBuild.radius2 = 10.0f;
    knotBuild.p = 2.0f;
    knotBuild.q = 3.0f;
    knotBuild.ecentricity = 1.0f;
  }
};

TEST_F(KnotSweep, KnotCurveWindsPTimesAndRisesQTimes) {
  const float us[] = {0.0f, 0.7f, 2.0f, 4.5f};
  for (float u : us) {
    // The expected values are recomputed in double; the 1e-3 tolerance absorbs the float sin and
    // cos.
    double d = 4.0 / (2.2 - std::sin(3.0 * u));
    Point3 point = KnotCurvePoint(u);
    EXPECT_NEAR(point.x, 0.5 * 40 * d * std::cos(2.0 * u), 1e-3) << u;
    EXPECT_NEAR(point.y, 0.5 * 40 * d * std::sin(2.0 * u), 1e-3) << u;
    EXPECT_NEAR(point.z, 0.5 * 40 * d * std::cos(3.0 * u), 1e-3) << u;
  }
}

TEST_F(KnotSweep, CircleRadiusIsWarpedByCosine) {
  knotBuild.warpHeight = 0.5f;
  knotBuild.warpFrequency = 3.0f;
  // At pi / 3, cos(3u) is -1, so the warp peaks at w = 40 * 1.5 = 60.
  const float us[] = {0.0f, 1.0f, 3.14159265f / 3.0f, 5.0f};
  for (float u : us) {
    double w = 40.0 * (1.0 + 0.5 * (0.5 - 0.5 * std::cos(3.0 * u)));
    Point3 point = WarpedCirclePoint(u);
    EXPECT_NEAR(point.x, w * std::cos(u), 1e-4) << u;
    EXPECT_NEAR(point.y, w * std::sin(u), 1e-4) << u;
    EXPECT_EQ(point.z, 0.0f);
  }
}

TEST_F(KnotSweep, SectionIsEllipseWithLumpsAndTwist) {
  knotBuild.ecentricity = 2.0f;
  knotBuild.lumps = 3.0f;
  knotBuild.lumpHeight = 0.5f;
  knotBuild.rotation = 0.25f;
  knotBuild.twist = 2.0f;
  float v = 0.8f, u = 1.1f;
  // At u = 1.1 the lump term is cos(4.05), about -0.615, which gives h of about 14.04 on the minor
  // radius 10.
  double h = 10.0 * (1.0 + 0.5 * (0.5 - 0.5 * std::cos((u + 0.25) * 3.0)));
  double x0 = h * 2.0 * std::sin(v), y0 = h * std::cos(v) / 2.0, theta = 2.0 * u;
  float x, y;
  SectionPoint(v, u, x, y);
  EXPECT_NEAR(x, x0 * std::cos(theta) - y0 * std::sin(theta), 1e-4);
  EXPECT_NEAR(y, x0 * std::sin(theta) + y0 * std::cos(theta), 1e-4);
}

// Ecentricity 0 divided by zero; the section now collapses to its centre.
TEST_F(KnotSweep, ZeroEcentricityGivesFiniteCollapsedSection) {
  knotBuild.ecentricity = 0.0f;
  for (float v = 0.0f; v < 6.3f; v += 0.5f) {
    // x and y start at 1 so the test sees that they are overwritten rather than left alone.
    float x = 1.0f, y = 1.0f;
    SectionPoint(v, 0.3f, x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
  }
}

TEST_F(KnotSweep, FrameIsOrthonormalWithNormalAwayFromOrigin) {
  // Warp height is 0 here, so the base is a plain circle of radius 40.
  CurveFrame frame = CurveFrameAt(WarpedCirclePoint, 0.5f, 0.00062831852f);
  EXPECT_NEAR(frame.N.Length(), 1.0f, 1e-5);
  EXPECT_NEAR(frame.B.Length(), 1.0f, 1e-5);
  EXPECT_NEAR(DotProd(frame.N, frame.B), 0.0f, 1e-5);
  EXPECT_NEAR(DotProd(frame.N, frame.T), 0.0f, 1e-5);
  // On the plain circle the normal points outward, the binormal along z.
  EXPECT_GT(DotProd(frame.N, frame.p), 0.0f);
  EXPECT_NEAR(std::fabs(frame.B.z), 1.0f, 1e-4);
  // A zero tolerance checks that T is the raw difference of the two samples, not a unit vector.
  EXPECT_NEAR(frame.T.Length(), (WarpedCirclePoint(0.5f + 0.00062831852f) - frame.p).Length(), 0.0f);
}

TEST_F(KnotSweep, ZeroRadiusCollapsesRingOntoCurvePoint) {
  knotBuild.radius = 0.0f;
  // With radius 0 both samples lie at the origin, so T and both cross products are zero and stay
  // unnormalized; the section's radius 10 then only scales zero vectors.
  CurveFrame frame = CurveFrameAt(KnotCurvePoint, 1.0f, 0.00062831852f);
  EXPECT_EQ(frame.N, Point3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(frame.B, Point3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(FrameToWorld(KnotCurvePoint, SectionPoint, 1.0f, 0.00062831852f, 0.7f), Point3(0.0f, 0.0f, 0.0f));
}

TEST_F(KnotSweep, ClosingRule) {
  struct Case {
    float p, q;
    int baseCurve;
    float warpFrequency;
    bool closed;
  };
  // 3.000005 is within 1e-5 of 3, but 2.99999 truncates to 2 and fails; -2 truncates to itself;
  // warp frequency 2.5 matters only for the circle base, and p 2.5 keeps even the circle open.
  const Case cases[] = {
      {2.0f, 3.0f, 0, 0.0f, true},      {2.5f, 3.0f, 0, 0.0f, false}, {3.000005f, 3.0f, 0, 0.0f, true},
      {2.99999f, 3.0f, 0, 0.0f, false}, {2.0f, 3.5f, 0, 0.0f, false}, {2.0f, 3.0f, 0, 2.5f, true},
      {2.5f, 3.0f, 1, 2.0f, false},     {2.0f, 3.0f, 1, 2.0f, true},  {2.0f, 3.0f, 1, 2.5f, false},
      {2.0f, 3.0f, 1, 2.000005f, true}, {-2.0f, 3.0f, 0, 0.0f, true},
  };
  for (const Case& c : cases) {
    knotBuild.p = c.p;
    knotBuild.q = c.q;
    knotBuild.baseCurve = c.baseCurve;
    knotBuild.warpFrequency = c.warpFrequency;
    // The streamed fields name the failing case.
    EXPECT_EQ(KnotIsClosed(knotBuild), c.closed) << c.p << " " << c.q << " " << c.baseCurve << " " << c.warpFrequency;
  }
}

}  // namespace
