/*
 * Tests Spline3D: u is divided evenly among segments whatever their lengths, out-of-range u is
 * clamped, and closed splines add a closing segment. Other checks cover degenerate splines, Bezier
 * handles, knot insertion, and Reverse keeping handles and segment line types right. BezierShape
 * is checked for ignoring out-of-range indices, counting its update calls and copying its splines
 * deeply. StraightSpline builds the polyline cases from corner knots with line segments and zero
 * handles.
 */
#include "spline3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Spline3D StraightSpline(std::initializer_list<Point3> points, bool closed = false) {
  Spline3D spline;
  for (const Point3& p : points) spline.AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, Point3(), Point3()));
  spline.SetClosed(closed ? 1 : 0);
  return spline;
}

void ExpectNear(const Point3& expected, const Point3& actual) {
  // A small tolerance per coordinate absorbs float rounding in interpolated points.
  EXPECT_NEAR(expected.x, actual.x, 1e-5f);
  EXPECT_NEAR(expected.y, actual.y, 1e-5f);
  EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

TEST(Spline3D, KnotsAreEquallySpacedInU) {
  // Segments of length 10 and 30: u = 0.5 is the middle knot, not the middle
  // of the length.
  Spline3D spline = StraightSpline({Point3(0, 0, 0), Point3(10, 0, 0), Point3(10, 30, 0)});
  // Three knots give two segments. At u = 0.75 the scaled value is 1.5, so t = 0.5 on the second
  // segment, midway from (10,0,0) to (10,30,0): (10,15,0). u = -1 and u = 2 clamp to the ends, and
  // the length is 10 + 30.
  struct Case {
    float u;
    Point3 point;
  } cases[] = {{0.0f, Point3(0, 0, 0)},    {0.25f, Point3(5, 0, 0)},  {0.5f, Point3(10, 0, 0)},
               {0.75f, Point3(10, 15, 0)}, {1.0f, Point3(10, 30, 0)}, {-1.0f, Point3(0, 0, 0)},
               {2.0f, Point3(10, 30, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    ExpectNear(c.point, spline.InterpCurve3D(c.u));
  }
  EXPECT_FLOAT_EQ(40.0f, spline.SplineLength());
}

TEST(Spline3D, TangentIsUnitAlongEachSegment) {
  Spline3D spline = StraightSpline({Point3(0, 0, 0), Point3(10, 0, 0), Point3(10, 30, 0)});
  ExpectNear(Point3(1, 0, 0), spline.TangentCurve3D(0.0f));
  ExpectNear(Point3(1, 0, 0), spline.TangentCurve3D(0.49f));
  // u = 0.5 scales to 1.0, which is segment 1 at t = 0, so the tangent already follows the second
  // segment, while 0.49 stays on the first. The result is unit length although the segments
  // measure 10 and 30.
  ExpectNear(Point3(0, 1, 0), spline.TangentCurve3D(0.5f));
  ExpectNear(Point3(0, 1, 0), spline.TangentCurve3D(1.0f));
}

// Closed, four knots make four segments. u = 0.875 scales to 3.5, the middle of the closing
// segment from (0,10,0) to (0,0,0), and u = 1 ends on the first knot.
TEST(Spline3D, ClosedSplineRunsBackToItsFirstKnot) {
  Spline3D spline = StraightSpline({Point3(0, 0, 0), Point3(10, 0, 0), Point3(10, 10, 0), Point3(0, 10, 0)}, true);
  EXPECT_EQ(4, spline.Segments());
  ExpectNear(Point3(0, 0, 0), spline.InterpCurve3D(1.0f));
  ExpectNear(Point3(0, 5, 0), spline.InterpCurve3D(0.875f));
  EXPECT_FLOAT_EQ(40.0f, spline.SplineLength());
}

TEST(Spline3D, DegenerateSplinesGiveFiniteAnswers) {
  Spline3D empty;
  Spline3D single = StraightSpline({Point3(1, 2, 3)});
  Spline3D coincident = StraightSpline({Point3(1, 2, 3), Point3(1, 2, 3), Point3(1, 2, 3)});
  // The empty spline gives the origin. A single knot has no segments and gives its own point.
  ExpectNear(Point3(), empty.InterpCurve3D(0.5f));
  ExpectNear(Point3(1, 2, 3), single.InterpCurve3D(0.5f));
  ExpectNear(Point3(1, 2, 3), coincident.InterpCurve3D(0.5f));
  for (const Spline3D* spline : {&empty, &single, &coincident}) {
    // Empty and single splines have no segments. For the coincident knots both derivative and
    // chord are zero, and the origin is expected from that zero direction.
    EXPECT_EQ(Point3(), spline->TangentCurve3D(0.3f));
    EXPECT_EQ(0.0f, spline->SplineLength());
  }
}

// Handles are offsets from their knots. The segment runs from (10,0,0) through (10,k,0) and
// (k,10,0) to (0,10,0). The start tangent is p1-p0 = (0,k,0), giving (0,1,0), and the end tangent
// is p3-p2 = (-k,0,0), giving (-1,0,0).
TEST(Spline3D, BezierKnotsBendTheSegmentThroughTheirHandles) {
  // A quarter-circle-like arc: from (10,0,0) leaving along +y, arriving at
  // (0,10,0) along -x.
  const float k = 5.5228475f;
  Spline3D spline;
  spline.AddKnot(
      SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, Point3(10, 0, 0), Point3(0.0f, -k, 0.0f), Point3(0.0f, k, 0.0f)));
  spline.AddKnot(
      SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, Point3(0, 10, 0), Point3(k, 0.0f, 0.0f), Point3(-k, 0.0f, 0.0f)));
  Point3 middle = spline.InterpCurve3D(0.5f);
  EXPECT_NEAR(10.0f, middle.Length(), 0.01f);
  ExpectNear(Point3(0, 1, 0), spline.TangentCurve3D(0.0f));
  ExpectNear(Point3(-1, 0, 0), spline.TangentCurve3D(1.0f));
  // The 64-piece polyline measure must come within 0.01 of a quarter of the circumference of
  // radius 10.
  EXPECT_NEAR(10.0f * 3.14159265f / 2.0f, spline.SplineLength(), 0.01f);
  // The line type of the first knot straightens the same segment.
  SplineKnot first = spline.GetKnot(0);
  // A line type on the first knot ignores both handles, leaving the chord from (10,0,0) to
  // (0,10,0): sqrt(200).
  first.SetLtype(LTYPE_LINE);
  spline.SetKnot(0, first);
  EXPECT_NEAR(std::sqrt(200.0f), spline.SplineLength(), 1e-4f);
}

TEST(Spline3D, AddKnotInsertsBeforeThePositionOrAppends) {
  Spline3D spline = StraightSpline({Point3(0, 0, 0), Point3(2, 0, 0)});
  // Position 1 inserts before the knot at 1 and returns 1. Position 99 is past the end, so the
  // knot is appended and its index 3 returned.
  EXPECT_EQ(1, spline.AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(1, 0, 0), Point3(), Point3()), 1));
  EXPECT_EQ(3, spline.AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(3, 0, 0), Point3(), Point3()), 99));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Point3(float(i), 0.0f, 0.0f), spline.GetKnotPoint(i));
}

TEST(Spline3D, ReverseSwapsOrderAndHandles) {
  Spline3D spline;
  spline.AddKnot(SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, Point3(0, 0, 0), Point3(-1, 0, 0), Point3(1, 0, 0)));
  spline.AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(5, 0, 0), Point3(), Point3()));
  spline.Reverse();
  EXPECT_EQ(Point3(5, 0, 0), spline.GetKnotPoint(0));
  // The Bezier knot now sits at index 1 with its in and out vectors swapped.
  EXPECT_EQ(Point3(1, 0, 0), spline.GetKnot(1).InVec());
  EXPECT_EQ(Point3(-1, 0, 0), spline.GetKnot(1).OutVec());
}

TEST(Spline3D, ReverseKeepsEachSegmentsLineType) {
  // Open: the curved first segment becomes the last; closed: the closing
  // segment's type moves with it.
  for (int closed : {0, 1}) {
    Spline3D spline;
    int types[] = {LTYPE_CURVE, LTYPE_LINE, LTYPE_LINE, LTYPE_CURVE};
    for (int i = 0; i < 4; ++i) spline.AddKnot(SplineKnot(KTYPE_CORNER, types[i], Point3(i, 0, 0), Point3(), Point3()));
    spline.SetClosed(closed);
    spline.Reverse();
    // Knot types C L L C reverse to C L L C, then shift back one knot with the first type wrapping
    // to the last: L L C C. For the open case the reversed segments 3→2, 2→1 and 1→0 are L, L, C.
    int expected[] = {LTYPE_LINE, LTYPE_LINE, LTYPE_CURVE, LTYPE_CURVE};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], spline.GetKnot(i).Ltype()) << closed << " " << i;
    spline.Reverse();
    // A second Reverse restores the original order of types.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(types[i], spline.GetKnot(i).Ltype()) << closed << " " << i;
  }
}

TEST(BezierShape, ReversesOneSplineByIndexAndCountsItsUpdates) {
  BezierShape shape;
  for (int s = 0; s < 2; ++s) {
    Spline3D* spline = shape.NewSpline();
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(0, 0, 0), Point3(), Point3()));
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(1, 0, 0), Point3(), Point3()));
  }
  shape.Reverse(1);
  // Indices 2 and -1 are out of range and change nothing. Only spline 1 is reversed and starts at
  // (1,0,0).
  shape.Reverse(2);
  shape.Reverse(-1);
  EXPECT_EQ(Point3(0, 0, 0), shape.GetSpline(0)->GetKnotPoint(0));
  EXPECT_EQ(Point3(1, 0, 0), shape.GetSpline(1)->GetKnotPoint(0));
  shape.UpdateSels();
  shape.InvalidateGeomCache();
  shape.InvalidateGeomCache();
  EXPECT_EQ(1, shape.SelectionUpdates());
  EXPECT_EQ(2, shape.GeomCacheCount());
}

TEST(BezierShape, CopiesOwnTheirSplines) {
  BezierShape shape;
  shape.NewSpline()->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(1, 1, 1), Point3(), Point3()));
  BezierShape copy = shape;
  copy.GetSpline(0)->SetKnotPoint(0, Point3(2, 2, 2));
  EXPECT_EQ(Point3(1, 1, 1), shape.GetSpline(0)->GetKnotPoint(0));
  // An index past the last spline gives null, not an error.
  EXPECT_EQ(nullptr, shape.GetSpline(1));
  shape.Init();
  EXPECT_EQ(0, shape.SplineCount());
}

}  // namespace
