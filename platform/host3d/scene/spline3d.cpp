#include "spline3d.h"

#include <algorithm>

namespace {

// Bezier segments are measured as polylines of this many pieces: plenty for
// the lengths the host shows and what the utilities scale by.
const int kLengthSteps = 64;

bool UsesHandles(const SplineKnot& knot) { return knot.Ktype() == KTYPE_BEZIER || knot.Ktype() == KTYPE_BEZIER_CORNER; }

// The four control points of the segment from knot a to knot b; a straight
// segment has its inner points on its ends.
struct Segment {
  Point3 p0, p1, p2, p3;

  // Straight segments run at an even pace, so equal steps in u cover equal
  // distances along them.
  Point3 At(float t) const {
    if (Straight()) return p0 + (p3 - p0) * t;
    float s = 1.0f - t;
    return p0 * (s * s * s) + p1 * (3.0f * s * s * t) + p2 * (3.0f * s * t * t) + p3 * (t * t * t);
  }
  Point3 Derivative(float t) const {
    if (Straight()) return p3 - p0;
    float s = 1.0f - t;
    return (p1 - p0) * (3.0f * s * s) + (p2 - p1) * (6.0f * s * t) + (p3 - p2) * (3.0f * t * t);
  }
  bool Straight() const { return p1 == p0 && p2 == p3; }
  float Length() const {
    if (Straight()) return (p3 - p0).Length();
    float length = 0.0f;
    Point3 previous = p0;
    for (int i = 1; i <= kLengthSteps; ++i) {
      Point3 next = At(float(i) / kLengthSteps);
      length += (next - previous).Length();
      previous = next;
    }
    return length;
  }
};

Segment MakeSegment(const SplineKnot& a, const SplineKnot& b) {
  if (a.Ltype() == LTYPE_LINE) return {a.Knot(), a.Knot(), b.Knot(), b.Knot()};
  return {a.Knot(), a.OutHandle(), b.InHandle(), b.Knot()};
}

}  // namespace

Point3 SplineKnot::InHandle() const { return UsesHandles(*this) ? point_ + in_ : point_; }
Point3 SplineKnot::OutHandle() const { return UsesHandles(*this) ? point_ + out_ : point_; }

int Spline3D::AddKnot(const SplineKnot& knot, int where) {
  if (where < 0 || where > KnotCount()) where = KnotCount();
  knots_.insert(knots_.begin() + where, knot);
  return where;
}

void Spline3D::Reverse() {
  std::reverse(knots_.begin(), knots_.end());
  for (SplineKnot& knot : knots_) {
    Point3 in = knot.InVec();
    knot.SetInVec(knot.OutVec());
    knot.SetOutVec(in);
  }
  // A knot's line type says how the segment leaving it runs. After the
  // turn that segment leaves the knot after it, so the types move one knot
  // back (cyclically: a closed spline's closing segment included).
  if (knots_.size() < 2) return;
  int first = knots_.front().Ltype();
  for (size_t i = 0; i + 1 < knots_.size(); ++i) knots_[i].SetLtype(knots_[i + 1].Ltype());
  knots_.back().SetLtype(first);
}

int Spline3D::Segments() const {
  int n = KnotCount();
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

namespace {

// Splits u into a segment index and the parameter within it; u = 1 lies at
// the end of the last segment.
void Locate(float u, int segments, int* index, float* t) {
  u = std::min(std::max(u, 0.0f), 1.0f);
  float scaled = u * segments;
  int i = std::min(static_cast<int>(scaled), segments - 1);
  *index = i;
  *t = scaled - float(i);
}

}  // namespace

Point3 Spline3D::InterpCurve3D(float u) const {
  if (knots_.empty()) return Point3();
  int segments = Segments();
  if (segments == 0) return knots_[0].Knot();
  int i;
  float t;
  Locate(u, segments, &i, &t);
  return MakeSegment(knots_[i], knots_[(i + 1) % KnotCount()]).At(t);
}

Point3 Spline3D::TangentCurve3D(float u) const {
  int segments = Segments();
  if (segments == 0) return Point3();
  int i;
  float t;
  Locate(u, segments, &i, &t);
  Segment segment = MakeSegment(knots_[i], knots_[(i + 1) % KnotCount()]);
  Point3 direction = segment.Derivative(t);
  // A handle lying on its knot flattens the derivative at the segment's end;
  // the chord still gives the way the curve runs there.
  if (direction.LengthSquared() == 0.0f) direction = segment.p3 - segment.p0;
  return Normalize(direction);
}

float Spline3D::SplineLength() const {
  float length = 0.0f;
  int segments = Segments();
  for (int i = 0; i < segments; ++i) length += MakeSegment(knots_[i], knots_[(i + 1) % KnotCount()]).Length();
  return length;
}

BezierShape::BezierShape(const BezierShape& other) { *this = other; }

BezierShape& BezierShape::operator=(const BezierShape& other) {
  if (this == &other) return *this;
  Init();
  for (const Spline3D* spline : other.splines) splines.push_back(new Spline3D(*spline));
  return *this;
}

BezierShape::~BezierShape() { Init(); }

void BezierShape::Init() {
  for (Spline3D* spline : splines) delete spline;
  splines.clear();
}

Spline3D* BezierShape::NewSpline(int, int, int) {
  splines.push_back(new Spline3D);
  return splines.back();
}

Spline3D* BezierShape::GetSpline(int index) const {
  if (index < 0 || index >= SplineCount()) return nullptr;
  return splines[index];
}

void BezierShape::Reverse(int index) {
  if (Spline3D* spline = GetSpline(index)) spline->Reverse();
}

void BezierShape::DeleteSpline(int index) {
  if (index < 0 || index >= SplineCount()) return;
  delete splines[index];
  splines.erase(splines.begin() + index);
}
