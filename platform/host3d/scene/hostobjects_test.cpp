// The circle shape, the loft object and the standard material that modules
// reach through the host.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "hostclass.h"
#include "iparamb.h"
#include "loft.h"
#include "splshape.h"
#include "stdmat.h"

namespace {

const float kPi = 3.14159265f;

// Goes through the host's class table, so this is null if no factory is registered for the circle;
// parameter 0 is its radius, set at time 0.
ShapeObject* NewCircle(float radius) {
  auto* circle = dynamic_cast<ShapeObject*>(CreateByClassID(ShapeClass, circleClassID));
  if (circle) circle->GetParamBlock()->PutValue(0, 0, radius);
  return circle;
}

// A straight spline from a to b.
SplineShape* NewLine(Point3 a, Point3 b) {
  // Both knots have line type LTYPE_LINE, so the one segment is straight whatever the handles.
  auto* line = new SplineShape;
  Spline3D* spline = line->shapeData.NewSpline();
  spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, a, Point3(), Point3()));
  spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, b, Point3(), Point3()));
  return line;
}

// A line shape that counts its instances that are freed.
class CountedLine : public SplineShape {
 public:
  CountedLine() {
    Spline3D* spline = shapeData.NewSpline();
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(), Point3(), Point3()));
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(1, 0, 0), Point3(), Point3()));
  }
  // Tests reset freed first and then read how many of these shapes an owner has released.
  ~CountedLine() override { ++freed; }
  static int freed;
};
int CountedLine::freed = 0;

// Watches one target for change messages.
class Watcher : public ReferenceMaker {
 public:
  // Once referenced, the watcher receives the target's messages through NotifyRefChanged; the
  // destructor drops the reference before the watcher goes.
  explicit Watcher(ReferenceTarget* target) { MakeRefByID(AlwaysValid, 0, target); }
  ~Watcher() override { ReplaceReference(0, nullptr, FALSE); }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int) override { return target_; }
  void SetReference(int, RefTargetHandle target) override { target_ = target; }
  RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage message) override {
    // Only change messages are counted; other messages leave the count as it was.
    changes += message == RefMsgChange;
    return RefSucceed;
  }
  int changes = 0;

 private:
  RefTargetHandle target_ = nullptr;
};

TEST(CircleShape, IsAClosedCurveOfItsRadiusRoundZ) {
  // The deleter calls DeleteThis because the host's objects are released that way.
  std::unique_ptr<ShapeObject, void (*)(ShapeObject*)> circle(NewCircle(25.0f),
                                                              [](ShapeObject* s) { s->DeleteThis(); });
  ASSERT_NE(nullptr, circle);
  EXPECT_EQ(ShapeClass, circle->SuperClassID());
  EXPECT_EQ(circleClassID, circle->ClassID());
  EXPECT_EQ(1, circle->NumberOfCurves());
  EXPECT_EQ(1, circle->CurveClosed(0, 0));
  struct Case {
    float radius, u;
    Point3 point, tangent;
  } cases[] = {{25.0f, 0.0f, Point3(25, 0, 0), Point3(0, 1, 0)},
               {25.0f, 0.25f, Point3(0, 25, 0), Point3(-1, 0, 0)},
               {4.0f, 0.5f, Point3(-4, 0, 0), Point3(0, -1, 0)},
               {0.0f, 0.3f, Point3(0, 0, 0), Point3(0, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    // The same circle is reused for every case; only its radius changes between them.
    circle->GetParamBlock()->PutValue(0, 0, c.radius);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(c.point[k], circle->PointOnCurve(0, 0, c.u)[k], 1e-4f);
      EXPECT_NEAR(c.tangent[k], circle->TangentOnCurve(0, 0, c.u)[k], 1e-4f);
    }
    // For the radius 0 case the expected length is 0, matching the zero tangent above.
    EXPECT_NEAR(2.0f * kPi * c.radius, circle->CurveLength(0, 0), 1e-3f);
  }
  // Curve 1 does not exist, so the point is the origin and the length is 0.
  EXPECT_EQ(Point3(), circle->PointOnCurve(0, 1, 0.0f));
  EXPECT_EQ(0.0f, circle->CurveLength(0, 1));
}

TEST(CircleShape, ADefaultCircleHasRadius25AndConvertsToFourBezierKnots) {
  auto* circle = dynamic_cast<ShapeObject*>(CreateByClassID(ShapeClass, circleClassID));
  ASSERT_NE(nullptr, circle);
  // No radius was set, so this length shows the constructor's default of 25.
  EXPECT_NEAR(2.0f * kPi * 25.0f, circle->CurveLength(0, 0), 1e-3f);
  EXPECT_TRUE(circle->CanConvertToType(splineShapeClassID));
  auto* spline = dynamic_cast<SplineShape*>(circle->ConvertToType(0, splineShapeClassID));
  ASSERT_NE(nullptr, spline);
  // Conversion makes a new object rather than returning the circle, so both are released at the
  // end.
  ASSERT_NE(static_cast<Object*>(circle), static_cast<Object*>(spline));
  EXPECT_EQ(1, spline->CurveClosed(0, 0));
  ASSERT_EQ(4, spline->shapeData.GetSpline(0)->KnotCount());
  for (int k = 0; k < 4; ++k) {
    Point3 p = spline->shapeData.GetSpline(0)->GetKnotPoint(k);
    EXPECT_NEAR(25.0f, p.Length(), 1e-4f);
    EXPECT_NEAR(0.0f, (p - circle->PointOnCurve(0, 0, k / 4.0f)).Length(), 1e-4f);
  }
  // The four bezier quarters only approximate the circle, so the length is allowed 1 percent.
  EXPECT_NEAR(2.0f * kPi * 25.0f, spline->CurveLength(0, 0), 0.01f * 2.0f * kPi * 25.0f);
  EXPECT_EQ(nullptr, circle->ConvertToType(0, Class_ID(0x1234, 0)));
  spline->DeleteThis();
  circle->DeleteThis();
}

class Loft : public ::testing::Test {
 protected:
  void SetUp() override {
    loft_ = dynamic_cast<LoftObject*>(CreateByClassID(GeometryClass, loftObjectClassID));
    ASSERT_NE(nullptr, loft_);
  }
  void TearDown() override {
    // Skipped when a test has already released the loft and cleared the pointer.
    if (loft_) loft_->DeleteThis();
  }
  // Two circles, radius r1 at the start and r2 at the end, along a line.
  void Tube(float r1, float r2, Point3 a, Point3 b) {
    Matrix3 identity;
    // A return of 1 means the section was taken; TRUE replaces any section already at that
    // position, as the ownership test shows.
    ASSERT_EQ(1, loft_->SetCrossSectionShape(NewCircle(r1), 0.0f, &identity, TRUE));
    ASSERT_EQ(1, loft_->SetCrossSectionShape(NewCircle(r2), 1.0f, &identity, TRUE));
    ASSERT_EQ(1, loft_->SetPathShape(NewLine(a, b)));
    loft_->ShapesChanged();
  }

  LoftObject* loft_ = nullptr;
};

TEST_F(Loft, IsGeometryOfTheLoftClass) {
  EXPECT_EQ(GeometryClass, loft_->SuperClassID());
  EXPECT_EQ(loftObjectClassID, loft_->ClassID());
  // Without a path or sections there is nothing to show.
  EXPECT_EQ(0, loft_->GetMesh(0).getNumFaces());
}

TEST_F(Loft, RefusesShapesItCannotUse) {
  // A spline shape with no splines cannot serve as a section or a path.
  std::unique_ptr<ShapeObject, void (*)(ShapeObject*)> empty(new SplineShape, [](ShapeObject* s) { s->DeleteThis(); });
  std::unique_ptr<ShapeObject, void (*)(ShapeObject*)> circle(NewCircle(1.0f), [](ShapeObject* s) { s->DeleteThis(); });
  struct Case {
    ShapeObject* shape;
    float position;
  } cases[] = {
      {nullptr, 0.5f}, {empty.get(), 0.5f}, {circle.get(), -0.01f}, {circle.get(), 1.01f}, {circle.get(), NAN}};
  // A null shape, an empty shape, a position outside 0 to 1 and NaN are each refused with 0.
  for (const Case& c : cases) EXPECT_EQ(0, loft_->SetCrossSectionShape(c.shape, c.position, nullptr, TRUE));
  EXPECT_EQ(0, loft_->SetPathShape(nullptr));
  EXPECT_EQ(0, loft_->SetPathShape(empty.get()));
  // The refusals add no section and leave the path unset.
  EXPECT_EQ(0, loft_->SectionCount());
  EXPECT_EQ(nullptr, loft_->GetPathShape());
}

TEST_F(Loft, TwoCirclesMakeATaperingClosedTube) {
  Tube(2.0f, 1.0f, Point3(0, 0, 0), Point3(10, 0, 0));
  const Mesh& mesh = loft_->GetMesh(0);
  const int n = LoftObject::kSectionSamples, steps = LoftObject::kStepsPerSegment;
  // The side has steps + 1 rings of n vertices with two triangles per quad; the remaining 2
  // vertices and 2n faces close the ends.
  ASSERT_EQ((steps + 1) * n + 2, mesh.getNumVerts());
  ASSERT_EQ(steps * n * 2 + 2 * n, mesh.getNumFaces());
  for (int i = 0; i <= steps; ++i)
    for (int j = 0; j < n; ++j) {
      Point3 v = mesh.verts[i * n + j];
      EXPECT_NEAR(10.0f * i / steps, v.x, 1e-4f);
      // The radius falls linearly from 2 to 1 along the path, so the middle ring has radius 1.5.
      EXPECT_NEAR(2.0f - float(i) / steps, std::hypot(v.y, v.z), 1e-4f) << i << " " << j;
    }
  // Every face looks away from the inside of the tube.
  for (const Face& face : mesh.faces) {
    Point3 a = mesh.verts[face.v[0]], b = mesh.verts[face.v[1]], c = mesh.verts[face.v[2]];
    Point3 centre = (a + b + c) / 3.0f;
    Point3 normal = CrossProd(b - a, c - a);
    // End faces must point out along the x axis, and side faces away from it.
    Point3 outward = centre.x < 1e-4f           ? Point3(-1, 0, 0)
                     : centre.x > 10.0f - 1e-4f ? Point3(1, 0, 0)
                                                : Point3(0.0f, centre.y, centre.z);
    EXPECT_GT(DotProd(normal, outward), 0.0f);
  }
}

TEST_F(Loft, FollowsABentPathAndASectionsPlane) {
  // Turned a quarter about z in its plane; the path runs up y and then z.
  Matrix3 turned;
  turned.RotateZ(kPi / 2);
  auto* path = new SplineShape;
  Spline3D* spline = path->shapeData.NewSpline();
  for (Point3 p : {Point3(0, 0, 0), Point3(0, 10, 0), Point3(0, 10, 10)})
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, Point3(), Point3()));
  ASSERT_EQ(1, loft_->SetPathShape(path));
  ASSERT_EQ(1, loft_->SetCrossSectionShape(NewCircle(1.0f), 0.0f, &turned, TRUE));
  const Mesh& mesh = loft_->GetMesh(0);
  // The path has two straight segments, and each gets kStepsPerSegment steps.
  const int n = LoftObject::kSectionSamples, steps = 2 * LoftObject::kStepsPerSegment;
  ASSERT_EQ((steps + 1) * n + 2, mesh.getNumVerts());
  for (int i = 0; i <= steps; ++i) {
    // Knots are equally spaced in u, so ring i sits at u = i / steps along the path.
    Point3 centre = path->PointOnCurve(0, 0, float(i) / steps);
    for (int j = 0; j < n; ++j) EXPECT_NEAR(1.0f, (mesh.verts[i * n + j] - centre).Length(), 1e-4f);
  }
}

TEST_F(Loft, ReplacesOrAddsASectionAtTheSamePositionAndOwnsItsShapes) {
  CountedLine::freed = 0;
  auto* first = new CountedLine;
  ASSERT_EQ(1, loft_->SetCrossSectionShape(first, 0.5f, nullptr, TRUE));
  ASSERT_EQ(1, loft_->SetCrossSectionShape(new CountedLine, 0.5f, nullptr, TRUE));
  EXPECT_EQ(1, loft_->SectionCount());
  // Replacing the section at 0.5 released the first shape.
  EXPECT_EQ(1, CountedLine::freed);
  // With FALSE the new shape is added beside the one at 0.5 instead of replacing it.
  ASSERT_EQ(1, loft_->SetCrossSectionShape(new CountedLine, 0.5f, nullptr, FALSE));
  ASSERT_EQ(1, loft_->SetCrossSectionShape(new CountedLine, 0.2f, nullptr, FALSE));
  ASSERT_EQ(3, loft_->SectionCount());
  // Sections are kept in order of position, so the one at 0.2 comes first.
  EXPECT_EQ(0.2f, loft_->GetSectionPosition(0));
  EXPECT_EQ(0.5f, loft_->GetSectionPosition(1));
  EXPECT_EQ(0.5f, loft_->GetSectionPosition(2));
  ASSERT_EQ(1, loft_->SetPathShape(new CountedLine));
  ASSERT_EQ(1, loft_->SetPathShape(new CountedLine));
  // The second path released the first, adding one to the section released earlier.
  EXPECT_EQ(2, CountedLine::freed);
  loft_->DeleteThis();
  loft_ = nullptr;
  // Releasing the loft frees its three sections and its path: 2 + 4 = 6.
  EXPECT_EQ(6, CountedLine::freed);
}

TEST_F(Loft, ChangesOfItsShapesReachItsDependents) {
  Tube(1.0f, 1.0f, Point3(0, 0, 0), Point3(0, 0, 5));
  Watcher watcher(loft_);
  loft_->ShapesChanged();
  // ShapesChanged sends exactly one change message to the loft's dependents.
  EXPECT_EQ(1, watcher.changes);
  // A new radius rebuilds the mesh.
  loft_->GetSectionShape(1)->GetParamBlock()->PutValue(0, 0, 3.0f);
  const Mesh& mesh = loft_->GetMesh(0);
  // Index steps * n is the first vertex of the last ring; the path runs along z, so its distance
  // from the axis is measured in x and y.
  EXPECT_NEAR(3.0f,
              std::hypot(mesh.verts[LoftObject::kStepsPerSegment * LoftObject::kSectionSamples].x,
                         mesh.verts[LoftObject::kStepsPerSegment * LoftObject::kSectionSamples].y),
              1e-4f);
  // Only a lower bound, since the number of messages a parameter change causes is not fixed.
  EXPECT_GE(watcher.changes, 2);
}

TEST_F(Loft, AClonesShapesAreItsOwn) {
  Tube(2.0f, 0.5f, Point3(0, 0, 0), Point3(4, 4, 0));
  auto* copy = dynamic_cast<LoftObject*>(loft_->Clone(NoRemap()));
  ASSERT_NE(nullptr, copy);
  // The clone copies the shapes rather than sharing them, yet builds the same mesh.
  EXPECT_NE(loft_->GetPathShape(), copy->GetPathShape());
  ASSERT_EQ(2, copy->SectionCount());
  EXPECT_NE(loft_->GetSectionShape(0), copy->GetSectionShape(0));
  EXPECT_EQ(loft_->GetMesh(0).verts, copy->GetMesh(0).verts);
  copy->DeleteThis();
}

TEST(StandardMaterial, KeepsItsNameAndSettings) {
  // Neither material is released: the host keeps every material it makes for as long as it runs.
  StdMat* material = NewDefaultStdMat();
  ASSERT_NE(nullptr, material);
  EXPECT_NE(material, NewDefaultStdMat());
  EXPECT_EQ(MaterialClass, material->SuperClassID());
  EXPECT_EQ(stdMatClassID, material->ClassID());
  EXPECT_STREQ("", material->GetName());
  // Amount 3 is opacity, and a new material starts fully opaque.
  EXPECT_EQ(1.0f, material->GetMaterialAmount3(0));
  material->SetName("Transparent");
  material->SetMaterialColor1(ColorRGB(0.1f, 0.2f, 0.3f), 0);
  material->SetMaterialColor2(ColorRGB(0.4f, 0.5f, 0.6f), 0);
  material->SetMaterialColor3(ColorRGB(0, 0, 0), 0);
  material->SetMaterialAmount1(0.7f, 0);
  material->SetMaterialAmount2(0.8f, 0);
  material->SetMaterialAmount3(0.0f, 0);
  // The material does not animate: what is set at 0 holds later too.
  EXPECT_STREQ("Transparent", material->GetName());
  // Values set at time 0 are read back at time 100, since the material does not animate.
  EXPECT_EQ(ColorRGB(0.1f, 0.2f, 0.3f), material->GetMaterialColor1(100));
  EXPECT_EQ(ColorRGB(0.4f, 0.5f, 0.6f), material->GetMaterialColor2(100));
  EXPECT_EQ(ColorRGB(0, 0, 0), material->GetMaterialColor3(100));
  EXPECT_EQ(0.7f, material->GetMaterialAmount1(100));
  EXPECT_EQ(0.8f, material->GetMaterialAmount2(100));
  EXPECT_EQ(0.0f, material->GetMaterialAmount3(100));
  // The clone carries the name as well as the settings.
  auto* copy = dynamic_cast<StdMat*>(material->Clone(NoRemap()));
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ("Transparent", copy->GetName());
  EXPECT_EQ(ColorRGB(0.4f, 0.5f, 0.6f), copy->GetMaterialColor2(0));
}

}  // namespace
