/*
 * Gives ShapeObject default answers: not renderable, no curves, and zero points, tangents and
 * lengths. SplineShape answers each curve query from the spline of that index in shapeData, and
 * gives 0 or the origin when the index has no spline.
 */
#include "shape.h"

#include "splshape.h"

SClass_ID ShapeObject::SuperClassID() { return ShapeClass; }
int ShapeObject::CanRender() { return 0; }
int ShapeObject::NumberOfCurves() { return 0; }
int ShapeObject::CurveClosed(SceneTime, int) { return 0; }
Point3 ShapeObject::PointOnCurve(SceneTime, int, float) { return Point3(); }
Point3 ShapeObject::TangentOnCurve(SceneTime, int, float) { return Point3(); }
float ShapeObject::CurveLength(SceneTime, int) { return 0.0f; }

Class_ID SplineShape::ClassID() { return splineShapeClassID; }
CStr SplineShape::ObjectTitle() { return CStr("Shape"); }

// The copy's shapeData is assigned from this one, and BezierShape assignment allocates a new copy
// of every spline, so the clone owns its curves.
ReferenceTarget* SplineShape::Clone(RemapDir&) {
  SplineShape* copy = new SplineShape;
  copy->shapeData = shapeData;
  return copy;
}

int SplineShape::CanConvertToType(Class_ID type) { return type == splineShapeClassID; }

// Conversion to its own class returns this object itself, not a copy. Any other type gives null,
// matching CanConvertToType.
Object* SplineShape::ConvertToType(SceneTime, Class_ID type) { return type == splineShapeClassID ? this : nullptr; }

int SplineShape::NumberOfCurves() { return shapeData.SplineCount(); }

int SplineShape::CurveClosed(SceneTime, int curve) {
  const Spline3D* spline = shapeData.GetSpline(curve);
  return spline ? spline->Closed() : 0;
}

Point3 SplineShape::PointOnCurve(SceneTime, int curve, float u) {
  const Spline3D* spline = shapeData.GetSpline(curve);
  return spline ? spline->InterpCurve3D(u) : Point3();
}

Point3 SplineShape::TangentOnCurve(SceneTime, int curve, float u) {
  const Spline3D* spline = shapeData.GetSpline(curve);
  return spline ? spline->TangentCurve3D(u) : Point3();
}

float SplineShape::CurveLength(SceneTime, int curve) {
  const Spline3D* spline = shapeData.GetSpline(curve);
  return spline ? spline->SplineLength() : 0.0f;
}
