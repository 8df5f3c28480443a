// Shapes: objects made of curves (super-class ShapeClass). Curve positions
// are given by a parameter u over [0, 1] across the whole curve, with the
// knots equally spaced in u (spline3d.h).
#pragma once

#include "object.h"

class HOST3D_API ShapeObject : public GeomObject {
 public:
  SClass_ID SuperClassID() override;
  // Curves have no surface to render.
  int CanRender() override;

  virtual int NumberOfCurves();
  virtual int CurveClosed(SceneTime t, int curve);
  // The point at u of curve `curve`; the origin for a curve the shape lacks.
  virtual Point3 PointOnCurve(SceneTime t, int curve, float u);
  // The unit tangent there; a zero vector where the curve does not move.
  virtual Point3 TangentOnCurve(SceneTime t, int curve, float u);
  virtual float CurveLength(SceneTime t, int curve);
};
