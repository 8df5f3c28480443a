// The host's circle shape: one closed curve of the radius in its parameter
// block, round the local z axis.
#include <cmath>

#include "hostclass.h"
#include "iparamb.h"
#include "splshape.h"

namespace {

const int kRadius = 0;
const ParamBlockDescID circleParams[] = {{ParamFloat, nullptr, TRUE, kRadius}};
const DWORD kCircleVersion = 0;
const float kTwoPi = 6.28318531f;
// The handle length, as a part of the radius, of a bezier quarter circle.
const float kQuarterHandle = 0.55228475f;

class CircleShape : public ShapeObject {
 public:
  CircleShape() {
    // The block reaches block_ through SetReference, and the next line depends on that; the
    // default radius is then 25 at time 0.
    MakeRefByID(AlwaysValid, 0, CreateParameterBlock(circleParams, 1, kCircleVersion));
    block_->PutValue(kRadius, 0, 25.0f);
  }
  ~CircleShape() override { DeleteAllRefsFromMe(); }

  Class_ID ClassID() override { return circleClassID; }
  CStr ObjectTitle() override { return CStr("Circle"); }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int) override { return block_; }
  void SetReference(int, RefTargetHandle target) override { block_ = dynamic_cast<IParamBlock*>(target); }
  IParamArray* GetParamBlock() override { return block_; }

  ReferenceTarget* Clone(RemapDir& remap) override {
    auto* copy = new CircleShape;
    // The new copy made its own block in its constructor, and a clone of this circle's block
    // replaces it, so the copy keeps the current radius.
    copy->ReplaceReference(0, remap.CloneRef(block_), TRUE);
    return copy;
  }

  int NumberOfCurves() override { return 1; }
  int CurveClosed(SceneTime, int curve) override { return curve == 0; }
  Point3 PointOnCurve(SceneTime t, int curve, float u) override {
    if (curve != 0) return Point3();
    // u goes once round the circle, counter-clockwise from the +x axis: r = 25 and u = 0.25 give
    // an angle of pi/2 and the point (0, 25, 0).
    float r = Radius(t), a = kTwoPi * u;
    return Point3(r * std::cos(a), r * std::sin(a), 0.0f);
  }
  Point3 TangentOnCurve(SceneTime t, int curve, float u) override {
    if (curve != 0 || Radius(t) == 0.0f) return Point3();
    float a = kTwoPi * u;
    // A negative radius puts the point on the opposite side, so the tangent is flipped to keep
    // following the motion: r = -4 and u = 0 give the point (-4, 0, 0) and the tangent (0, -1, 0).
    return Radius(t) > 0.0f ? Point3(-std::sin(a), std::cos(a), 0.0f) : Point3(std::sin(a), -std::cos(a), 0.0f);
  }
  float CurveLength(SceneTime t, int curve) override { return curve == 0 ? kTwoPi * std::fabs(Radius(t)) : 0.0f; }

  int CanConvertToType(Class_ID type) override { return type == circleClassID || type == splineShapeClassID; }
  // As a spline shape: four bezier knots a quarter turn apart.
  Object* ConvertToType(SceneTime t, Class_ID type) override {
    if (type == circleClassID) return this;
    if (type != splineShapeClassID) return nullptr;
    auto* shape = new SplineShape;
    Spline3D* spline = shape->shapeData.NewSpline(KTYPE_BEZIER, KTYPE_BEZIER);
    for (int k = 0; k < 4; ++k) {
      Point3 p = PointOnCurve(t, 0, k / 4.0f);
      // The point turned a quarter turn about z lies along the tangent, scaled here by the handle
      // factor: r = 25 and k = 0 give p = (25, 0, 0) and an out handle of about (0, 13.81, 0),
      // with the in handle its negative.
      Point3 handle = Point3(-p.y, p.x, 0.0f) * kQuarterHandle;
      spline->AddKnot(SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, p, -handle, handle));
    }
    spline->SetClosed(1);
    return shape;
  }

 private:
  float Radius(SceneTime t) {
    float r = 0.0f;
    Interval valid = AlwaysValid;
    // Without a block the radius reads as 0, which gives the origin, a zero tangent and a zero
    // length.
    if (block_) block_->ReadValue(kRadius, t, r, valid);
    return r;
  }

  IParamBlock* block_ = nullptr;
};

Animatable* MakeCircle() { return new CircleShape; }

const bool registered = (RegisterHostClass(ShapeClass, circleClassID, MakeCircle), true);

}  // namespace
