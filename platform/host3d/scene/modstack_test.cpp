/*
 * Tests the modifier stack using noise on spline lines. With no modifiers the base comes back as
 * is; noise moves a copy's knots repeatably and leaves the base alone; zero strength moves
 * nothing; a result held by a node outlives the stack; and modifiers index from the top. Class
 * registration and the noise modifier's parameters are tested too.
 */
#include "modstack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hostclass.h"
#include "inode.h"
#include "interface.h"
#include "iparamb.h"
#include "splshape.h"

namespace {

// Knots are spaced evenly on x from 0 to length, so knots must be at least 2; 3 knots over 10 give
// x values of 0, 5 and 10.
SplineShape* Line(int knots, float length) {
  auto* shape = new SplineShape;
  Spline3D* spline = shape->shapeData.NewSpline();
  for (int i = 0; i < knots; ++i)
    spline->AddKnot(
        SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(length * i / (knots - 1), 0.0f, 0.0f), Point3(), Point3()));
  return shape;
}

Modifier* Noise(int seed, Point3 strength) {
  auto* noise = dynamic_cast<Modifier*>(CreateByClassID(ModifierClass, noiseModClassID));
  EXPECT_NE(nullptr, noise);
  // Parameters go in by index at time 0. The clone test reads back index 0 as the seed and index 8
  // as the strength.
  IParamArray* params = noise->GetParamBlock();
  params->PutValue(0, 0, seed);
  params->PutValue(2, 0, 1);
  params->PutValue(3, 0, 0.5f);
  params->PutValue(8, 0, strength);
  return noise;
}

std::vector<Point3> Knots(Object* object) {
  std::vector<Point3> points;
  // Reads spline 0 of an object that must be a SplineShape.
  const Spline3D* spline = static_cast<SplineShape*>(object)->shapeData.GetSpline(0);
  for (int i = 0; i < spline->KnotCount(); ++i) points.push_back(spline->GetKnotPoint(i));
  return points;
}

TEST(DerivedObject, WithoutModifiersIsItsBaseObject) {
  SplineShape* base = Line(3, 10);
  IDerivedObject* derived = CreateDerivedObject(base);
  EXPECT_EQ(base, derived->Eval(0).obj);
  EXPECT_EQ(ShapeClass, derived->SuperClassID());
  derived->DeleteThis();
}

TEST(DerivedObject, NoiseDisplacesACopyAndLeavesTheBase) {
  SplineShape* base = Line(11, 100);
  std::vector<Point3> before = Knots(base);
  IDerivedObject* derived = CreateDerivedObject(base);
  derived->PushModifier(Noise(4, Point3(20, 20, 20)));
  Object* result = derived->Eval(0).obj;
  ASSERT_NE(base, result);
  EXPECT_EQ(before, Knots(base));
  std::vector<Point3> after = Knots(result);
  int moved = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(std::isfinite(after[i].x) && std::isfinite(after[i].y) && std::isfinite(after[i].z));
    moved += after[i] != before[i];
  }
  // More than 5 of the 11 knots must move for the noise to count as applied.
  EXPECT_GT(moved, 5);
  // The same settings give the same displacement.
  IDerivedObject* again = CreateDerivedObject(Line(11, 100));
  again->PushModifier(Noise(4, Point3(20, 20, 20)));
  EXPECT_EQ(after, Knots(again->Eval(0).obj));
  derived->DeleteThis();
  again->DeleteThis();
}

TEST(DerivedObject, ZeroStrengthMovesNothing) {
  IDerivedObject* derived = CreateDerivedObject(Line(5, 40));
  derived->PushModifier(Noise(9, Point3()));
  EXPECT_EQ(Knots(derived->GetObjRef()), Knots(derived->Eval(0).obj));
  derived->DeleteThis();
}

TEST(DerivedObject, AResultANodeHoldsOutlivesTheDerivedObject) {
  IObjParam ip;
  IDerivedObject* derived = CreateDerivedObject(Line(5, 40));
  derived->PushModifier(Noise(1, Point3(5, 5, 5)));
  Object* result = derived->Eval(0).obj;
  INode* node = ip.NewNodeForObject(result);
  std::vector<Point3> knots = Knots(result);
  // The node must still hold the result after the stack that made it is deleted.
  derived->DeleteThis();
  EXPECT_EQ(result, node->ReferencedObject());
  EXPECT_EQ(knots, Knots(node->ReferencedObject()));
}

TEST(DerivedObject, ModifiersStackFromTheBottomUp) {
  IDerivedObject* derived = CreateDerivedObject(Line(2, 1));
  Modifier* bottom = Noise(1, Point3());
  Modifier* top = Noise(2, Point3());
  derived->PushModifier(bottom);
  derived->PushModifier(top);
  EXPECT_EQ(2, derived->NumModifiers());
  // PushModifier puts each modifier on top, so the last one pushed is index 0.
  EXPECT_EQ(top, derived->GetModifier(0));
  EXPECT_EQ(bottom, derived->GetModifier(1));
  EXPECT_EQ(nullptr, derived->GetModifier(2));
  derived->DeleteThis();
}

// A factory that makes nothing, for swapping in under the noise class id.
Animatable* MakeNothing() { return nullptr; }

TEST(HostClasses, UnknownIdsGiveNullAndATestMayReplaceAClass) {
  EXPECT_EQ(nullptr, CreateByClassID(ModifierClass, Class_ID(1, 2)));
  EXPECT_EQ(nullptr, CreateByClassID(ShapeClass, noiseModClassID));
  // RegisterHostClass gives back the factory it replaced, which restores noise two lines later.
  HostClassFactory noise = RegisterHostClass(ModifierClass, noiseModClassID, MakeNothing);
  EXPECT_EQ(nullptr, CreateByClassID(ModifierClass, noiseModClassID));
  RegisterHostClass(ModifierClass, noiseModClassID, noise);
  Animatable* made = CreateByClassID(ModifierClass, noiseModClassID);
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(ModifierClass, made->SuperClassID());
  made->DeleteThis();
}

TEST(HostClasses, NoiseDefaultsAndCloneKeepTheParameters) {
  Modifier* noise = Noise(12, Point3(1, 2, 3));
  Interval valid = AlwaysValid;
  float scale = 0.0f;
  noise->GetParamBlock()->ReadValue(1, 0, scale, valid);
  // Scale, at index 1, defaults to 100.
  EXPECT_EQ(100.0f, scale);
  auto* copy = static_cast<Modifier*>(noise->Clone(NoRemap()));
  int seed = 0;
  Point3 strength;
  copy->GetParamBlock()->ReadValue(0, 0, seed, valid);
  copy->GetParamBlock()->ReadValue(8, 0, strength, valid);
  EXPECT_EQ(12, seed);
  EXPECT_EQ(Point3(1, 2, 3), strength);
  // The clone gets a parameter block of its own.
  EXPECT_NE(noise->GetParamBlock(), copy->GetParamBlock());
  noise->DeleteThis();
  copy->DeleteThis();
}

}  // namespace
