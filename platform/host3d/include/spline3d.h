// Splines as the host keeps them: knots with their in and out handles, a
// spline as an ordered list of knots (open or closed), and a shape's set of
// splines.
//
// Parameterisation, decided here once: u runs over [0, 1] across the whole
// spline and the knots are equally spaced in u, so an open spline of n knots
// has n - 1 segments of 1 / (n - 1) each and a closed one n segments (the
// last runs back to the first knot). Everything is computed from the knots on
// demand, so a spline answers right after AddKnot with no cache to rebuild.
#pragma once

#include <vector>

#include "host3dexport.h"
#include "host3dtypes.h"

// Knot types.
const int KTYPE_CORNER = 1;
const int KTYPE_BEZIER = 2;
const int KTYPE_BEZIER_CORNER = 3;

// Line types of the segment that leaves a knot.
const int LTYPE_CURVE = 0;
const int LTYPE_LINE = 1;

// Parameter types a new spline is given (the host defines only the uniform one).
const int PARM_UNIFORM = 0;

// One knot. The in and out vectors are the handle offsets from the knot's
// point; only bezier knots (types 2 and 3) use them, any other type leaves its
// handles on the point. A segment whose first knot has line type LTYPE_LINE
// is straight whatever the handles.
class HOST3D_API SplineKnot {
 public:
  SplineKnot() = default;
  SplineKnot(int knotType, int lineType, Point3 point, Point3 inVector, Point3 outVector)
      : ktype_(knotType), ltype_(lineType), point_(point), in_(inVector), out_(outVector) {}

  int Ktype() const { return ktype_; }
  int Ltype() const { return ltype_; }
  void SetLtype(int type) { ltype_ = type; }
  Point3 Knot() const { return point_; }
  void SetKnot(const Point3& p) { point_ = p; }
  Point3 InVec() const { return in_; }
  void SetInVec(const Point3& v) { in_ = v; }
  Point3 OutVec() const { return out_; }
  void SetOutVec(const Point3& v) { out_ = v; }
  // The handle positions the bezier segments use.
  Point3 InHandle() const;
  Point3 OutHandle() const;

 private:
  int ktype_ = KTYPE_CORNER;
  int ltype_ = LTYPE_CURVE;
  Point3 point_;
  Point3 in_;
  Point3 out_;
};

class HOST3D_API Spline3D {
 public:
  // Inserts the knot before position where; -1 (or any position past the
  // end) appends. Returns the knot's index.
  int AddKnot(const SplineKnot& knot, int where = -1);
  int KnotCount() const { return static_cast<int>(knots_.size()); }
  SplineKnot GetKnot(int index) const { return knots_[index]; }
  void SetKnot(int index, const SplineKnot& knot) { knots_[index] = knot; }
  Point3 GetKnotPoint(int index) const { return knots_[index].Knot(); }
  void SetKnotPoint(int index, const Point3& p) { knots_[index].SetKnot(p); }
  void NewSpline() { knots_.clear(); }

  int Closed() const { return closed_; }
  void SetClosed(int closed = 1) { closed_ = closed ? 1 : 0; }
  // Turns the spline's direction: the last knot becomes the first, each
  // knot's handles swap sides and each segment keeps its line type.
  void Reverse();
  int Segments() const;

  // Point and unit tangent at u (clamped to [0, 1]). An empty spline gives
  // the origin; where the curve does not move the tangent is zero.
  Point3 InterpCurve3D(float u) const;
  Point3 TangentCurve3D(float u) const;
  float SplineLength() const;

 private:
  int closed_ = 0;
  std::vector<SplineKnot> knots_;
};

// A shape's splines; owns them.
class HOST3D_API BezierShape {
 public:
  BezierShape() = default;
  BezierShape(const BezierShape& other);
  BezierShape& operator=(const BezierShape& other);
  ~BezierShape();

  // Empties the shape.
  void Init();
  // The types are taken as modules pass them; each knot carries its own
  // type, so the host keeps none of them.
  Spline3D* NewSpline(int initialType = KTYPE_CORNER, int dragType = KTYPE_CORNER, int paramType = PARM_UNIFORM);
  int SplineCount() const { return static_cast<int>(splines.size()); }
  Spline3D* GetSpline(int index) const;
  void DeleteSpline(int index);
  // Turns spline `index` around (Spline3D::Reverse); an index the shape
  // lacks changes nothing.
  void Reverse(int index);
  // The stand-in's shapes keep no selection sets and no cached geometry:
  // these calls are only counted, so that the host can tell they came.
  void UpdateSels() { ++selectionUpdates_; }
  void InvalidateGeomCache() { ++geomCacheCount_; }
  int SelectionUpdates() const { return selectionUpdates_; }
  int GeomCacheCount() const { return geomCacheCount_; }

  std::vector<Spline3D*> splines;

 private:
  int selectionUpdates_ = 0;
  int geomCacheCount_ = 0;
};
