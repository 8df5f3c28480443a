// The host's editable spline shape: a ShapeObject holding a BezierShape.
// Modules construct it directly; it answers the curve queries from its
// splines as they stand, with no cache to rebuild after an edit.
#pragma once

#include "shape.h"
#include "spline3d.h"

const Class_ID splineShapeClassID(0x0A, 0);

class HOST3D_API SplineShape : public ShapeObject {
 public:
  SplineShape() = default;

  Class_ID ClassID() override;
  CStr ObjectTitle() override;
  ReferenceTarget* Clone(RemapDir& remap) override;
  int CanConvertToType(Class_ID type) override;
  Object* ConvertToType(SceneTime t, Class_ID type) override;

  int NumberOfCurves() override;
  int CurveClosed(SceneTime t, int curve) override;
  Point3 PointOnCurve(SceneTime t, int curve, float u) override;
  Point3 TangentOnCurve(SceneTime t, int curve, float u) override;
  float CurveLength(SceneTime t, int curve) override;

  BezierShape shapeData;
};
