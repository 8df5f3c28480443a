// The sphere through its module: identity, block, defaults kept between
// spheres, clones, ray hits and loading of the older block layout.
#include "metaball_test.h"

#include <cmath>

#include "interface.h"

void MetaballModule::TearDown() {
  SimpleObject* defaults = NewObject();
  defaults->paramBlock->PutValue(Segments, 0, 16);
  defaults->paramBlock->PutValue(Smooth, 0, 2);
  defaults->paramBlock->PutValue(Strength, 0, 1.0f);
  IObjParam ip;
  defaults->BeginEditParams(&ip, 0, nullptr);
  defaults->EndEditParams(&ip, EndEditRemoveUI, nullptr);
  auto* creationValues = dynamic_cast<IParamArray*>(static_cast<Animatable*>(defaults));
  creationValues->PutValue(0, 0, 1);
  creationValues->PutValue(1, 0, Point3(0.0f, 0.0f, 0.0f));
  creationValues->PutValue(2, 0, 0.0f);
  ObjectModuleTest<MetaballTag>::TearDown();
}

namespace {

TEST_F(MetaballModule, Identity) {
  ExpectIdentity({"Metaball Objects", 100, "Metaball", "Roundforms", Class_ID(0x454B3CF1, 0x238C2A07), "Metaball"});
}

TEST_F(MetaballModule, BlockHasCurrentLayoutAndDefaults) {
  SimpleObject* sphere = NewObject();
  IParamBlock* block = sphere->paramBlock;
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(sphere->GetReference(0), block);
  EXPECT_EQ(block->GetVersion(), 1u);
  ASSERT_EQ(block->NumParams(), 7);
  const int types[] = {ParamFloat, ParamInt, ParamInt, ParamFloat, ParamInt, ParamInt, ParamFloat};
  const BOOL animatable[] = {TRUE, TRUE, TRUE, TRUE, FALSE, FALSE, TRUE};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(block->GetParameterType(i), types[i]) << i;
    EXPECT_EQ(block->GetDesc(i).id, DWORD(i));
    EXPECT_EQ(block->GetDesc(i).animatable, animatable[i]) << i;
  }
  EXPECT_EQ(FloatAt(sphere, Radius), 0.0f);
  EXPECT_EQ(IntAt(sphere, Segments), 16);
  EXPECT_EQ(IntAt(sphere, Smooth), 2);
  EXPECT_EQ(FloatAt(sphere, Hemisphere), 0.0f);
  EXPECT_EQ(IntAt(sphere, Squash), 0);
  EXPECT_EQ(IntAt(sphere, BaseToPivot), 0);
  EXPECT_EQ(FloatAt(sphere, Strength), 1.0f);
}

TEST_F(MetaballModule, ParameterNamesAndDimensions) {
  SimpleObject* sphere = NewObject();
  struct Case {
    int index;
    const char* name;
    ParamDimension* dim;
  };
  const Case cases[] = {{0, "Radius", stdWorldDim},
                        {1, "Segments", stdSegmentsDim},
                        {2, "Smooth", stdNormalizedDim},
                        {3, "Hemimetaball", stdNormalizedDim},
                        {4, "", defaultDim},
                        {5, "", defaultDim},
                        {6, "Strength", stdWorldDim},
                        {7, "", defaultDim},
                        {-1, "", defaultDim}};
  for (const Case& c : cases) {
    EXPECT_STREQ(sphere->ParameterName(c.index), c.name) << c.index;
    EXPECT_EQ(sphere->ParameterDimension(c.index), c.dim) << c.index;
  }
  EXPECT_STREQ(sphere->paramBlock->GetParamName(3), "Hemimetaball");
}

TEST_F(MetaballModule, CanDisplayOnlyWithNonZeroRadius) {
  SimpleObject* sphere = NewObject();
  const float radii[] = {0.0f, -0.0f, 5.0f, -5.0f};
  const int expected[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    sphere->paramBlock->PutValue(Radius, 0, radii[i]);
    EXPECT_EQ(sphere->CanDisplay(0), expected[i]) << radii[i];
  }
}

TEST_F(MetaballModule, InstancesHaveTheirOwnBlocks) {
  SimpleObject* a = NewObject();
  SimpleObject* b = NewObject();
  ASSERT_NE(a, b);
  ASSERT_NE(a->paramBlock, b->paramBlock);
  a->paramBlock->PutValue(Segments, 0, 30);
  EXPECT_EQ(IntAt(b, Segments), 16);
}

// Segments, Smooth and Strength follow the last sphere edited, read at the
// host's current time; the radius and the hemisphere settings do not.
TEST_F(MetaballModule, EndEditKeepsSegmentsSmoothAndStrength) {
  IObjParam ip;
  SimpleObject* edited = NewObject();
  edited->paramBlock->SetKey(Segments, 0, 10);
  edited->paramBlock->SetKey(Segments, 100, 20);
  edited->paramBlock->PutValue(Smooth, 0, 0);
  edited->paramBlock->PutValue(Strength, 0, -3.5f);
  edited->paramBlock->PutValue(Radius, 0, 40.0f);
  edited->paramBlock->PutValue(Hemisphere, 0, 0.5f);
  edited->paramBlock->PutValue(BaseToPivot, 0, 1);
  ip.SetCurrentTime(50);
  edited->BeginEditParams(&ip, 0, nullptr);
  edited->EndEditParams(&ip, EndEditRemoveUI, nullptr);
  SimpleObject* next = NewObject();
  EXPECT_EQ(IntAt(next, Segments), 15);
  EXPECT_EQ(IntAt(next, Smooth), 0);
  EXPECT_EQ(FloatAt(next, Strength), -3.5f);
  EXPECT_EQ(FloatAt(next, Radius), 0.0f);
  EXPECT_EQ(FloatAt(next, Hemisphere), 0.0f);
  EXPECT_EQ(IntAt(next, BaseToPivot), 0);
}

TEST_F(MetaballModule, CloneCopiesBlockAndAnimation) {
  SimpleObject* sphere = NewObject();
  sphere->paramBlock->PutValue(Radius, 0, 12.0f);
  sphere->paramBlock->SetKey(Hemisphere, 0, 0.0f);
  sphere->paramBlock->SetKey(Hemisphere, 100, 0.5f);
  sphere->GetMesh(0);
  auto* copy = dynamic_cast<SimpleObject*>(sphere->Clone(NoRemap()));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->paramBlock, sphere->paramBlock);
  EXPECT_TRUE(copy->meshValidity.Empty());
  EXPECT_EQ(FloatAt(copy, Radius), 12.0f);
  EXPECT_EQ(FloatAt(copy, Hemisphere, 50), 0.25f);
  copy->paramBlock->PutValue(Radius, 0, 3.0f);
  EXPECT_EQ(FloatAt(sphere, Radius), 12.0f);
  copy->DeleteThis();
}

TEST_F(MetaballModule, ValidityFollowsAnimation) {
  SimpleObject* sphere = NewObject();
  sphere->paramBlock->PutValue(Radius, 0, 30.0f);
  sphere->GetMesh(40);
  EXPECT_TRUE(sphere->meshValidity == AlwaysValid);
  // Strength is not read by the builder: its animation leaves the mesh valid.
  sphere->paramBlock->SetKey(Strength, 0, 1.0f);
  sphere->paramBlock->SetKey(Strength, 100, 5.0f);
  sphere->GetMesh(40);
  EXPECT_TRUE(sphere->meshValidity == AlwaysValid);
  sphere->paramBlock->SetKey(Radius, 0, 10.0f);
  sphere->paramBlock->SetKey(Radius, 100, 20.0f);
  sphere->GetMesh(40);
  EXPECT_TRUE(sphere->meshValidity == Interval(40, 40));
}

// Rays against the smooth full sphere are answered from the sphere itself:
// the nearer root ahead of the origin.
TEST_F(MetaballModule, AnalyticRayHits) {
  SimpleObject* sphere = NewObject();
  sphere->paramBlock->PutValue(Radius, 0, 10.0f);
  sphere->paramBlock->PutValue(Segments, 0, 4);  // a coarse mesh the analytic hits do not see
  struct Case {
    Point3 origin, dir;
    int hit;
    float at;
    Point3 normal;
  };
  const Case cases[] = {
      {{-30.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1, 20.0f, {-1.0f, 0.0f, 0.0f}},
      {{-30.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 1, 10.0f, {-1.0f, 0.0f, 0.0f}},  // in multiples of dir
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1, 10.0f, {0.0f, 0.0f, 1.0f}},     // from inside: the positive root
      {{0.0f, 0.0f, 50.0f}, {0.0f, 0.0f, -1.0f}, 1, 40.0f, {0.0f, 0.0f, 1.0f}},
      {{-30.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 0, 0.0f, {}},                   // pointing away
      {{-30.0f, 11.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0, 0.0f, {}},                   // passing by
      {{-30.0f, 10.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1, 30.0f, {0.0f, 1.0f, 0.0f}},  // grazing: one root
  };
  for (const Case& c : cases) {
    Ray ray{c.origin, c.dir};
    float at = -1.0f;
    Point3 normal;
    ASSERT_EQ(sphere->IntersectRay(0, ray, at, normal), c.hit) << c.origin.x << " " << c.origin.y;
    if (!c.hit) continue;
    EXPECT_FLOAT_EQ(at, c.at);
    EXPECT_NEAR((normal - c.normal).Length(), 0.0f, 1e-6);
  }
}

// Up to the block's largest radius the roots and the normal stay finite,
// though r r and the hit point's squared length are past what a float holds.
TEST_F(MetaballModule, AnalyticRayHitsForEveryRadiusTheBlockAllows) {
  SimpleObject* sphere = NewObject();
  struct Case {
    float radius;
    Point3 origin, dir;
    float at;
    Point3 normal;
  };
  const Case cases[] = {
      {1e20f, {-30.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1e20f, {1.0f, 0.0f, 0.0f}},  // from inside
      {1e30f, {-30.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1e30f, {1.0f, 0.0f, 0.0f}},
      {1e30f, {0.0f, 0.0f, -3e30f}, {0.0f, 0.0f, 1.0f}, 2e30f, {0.0f, 0.0f, -1.0f}},  // from outside
      {1e30f,
       {0.0f, 5e29f, -3e30f},
       {0.0f, 0.0f, 2.0f},
       (3e30f - std::sqrt(0.75f) * 1e30f) / 2.0f,
       {0.0f, 0.5f, -std::sqrt(0.75f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    sphere->paramBlock->PutValue(Radius, 0, c.radius);
    Ray ray{c.origin, c.dir};
    float at = -1.0f;
    Point3 normal;
    ASSERT_EQ(sphere->IntersectRay(0, ray, at, normal), 1);
    EXPECT_NEAR(at, c.at, 1e-6 * c.at);
    EXPECT_NEAR((normal - c.normal).Length(), 0.0f, 1e-6);
  }
}

// A radius that is no number (only a damaged scene holds one) is taken as
// the builder takes it, at zero: rays are answered as for radius 0.
TEST_F(MetaballModule, NonNumericRadiusAnswersRaysAsZero) {
  SimpleObject* sphere = NewObject();
  const Ray rays[] = {{Point3(-30.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f)},   // through the centre
                      {Point3(-30.0f, 1.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f)}};  // passing by
  for (Ray ray : rays) {
    float at[2] = {-1.0f, -1.0f};
    Point3 normal[2];
    int hit[2];
    sphere->paramBlock->PutValue(Radius, 0, 0.0f);
    hit[0] = sphere->IntersectRay(0, ray, at[0], normal[0]);
    sphere->paramBlock->PutValue(Radius, 0, std::nanf(""));
    hit[1] = sphere->IntersectRay(0, ray, at[1], normal[1]);
    EXPECT_EQ(hit[1], hit[0]) << ray.p.y;
    EXPECT_EQ(at[1], at[0]) << ray.p.y;
    EXPECT_EQ(normal[1], normal[0]) << ray.p.y;
  }
}

// A ray without a direction used to report a hit at 0 / 0.
TEST_F(MetaballModule, RayWithoutDirectionMisses) {
  SimpleObject* sphere = NewObject();
  sphere->paramBlock->PutValue(Radius, 0, 10.0f);
  Ray ray{Point3(0.0f, 0.0f, 0.0f), Point3(0.0f, 0.0f, 0.0f)};
  float at = -1.0f;
  Point3 normal;
  EXPECT_EQ(sphere->IntersectRay(0, ray, at, normal), 0);
}

// Without smoothing, or for any hemisphere, the host's mesh test answers:
// the flat faces of a coarse sphere are hit before the true sphere would be.
TEST_F(MetaballModule, MeshRayHitsWithoutSmoothOrForHemispheres) {
  SimpleObject* sphere = NewObject();
  sphere->paramBlock->PutValue(Radius, 0, 10.0f);
  sphere->paramBlock->PutValue(Segments, 0, 4);
  // Toward the z axis, one unit above the equator of the coarse octahedron.
  Ray ray{Point3(-30.0f, -30.0f, 1.0f), Point3(1.0f, 1.0f, 0.0f) / std::sqrt(2.0f)};
  struct Case {
    int smooth;
    float hemisphere;
    bool analytic;
  };
  const Case cases[] = {{2, 0.0f, true}, {0, 0.0f, false}, {1, 1e-7f, false}, {-1, 0.0f, true}};
  for (const Case& c : cases) {
    sphere->paramBlock->PutValue(Smooth, 0, c.smooth);
    sphere->paramBlock->PutValue(Hemisphere, 0, c.hemisphere);
    float at = -1.0f;
    Point3 normal;
    ASSERT_EQ(sphere->IntersectRay(0, ray, at, normal), 1) << c.smooth << " " << c.hemisphere;
    // The sphere, or the octahedron's face -x - y + z = 10.
    float expected = c.analytic ? std::sqrt(1800.0f) - std::sqrt(99.0f) : 25.5f * std::sqrt(2.0f);
    EXPECT_NEAR(at, expected, 1e-4) << c.smooth << " " << c.hemisphere;
  }
}

// With Base To Pivot the sphere is hit where its mesh shows it.
TEST_F(MetaballModule, RayFollowsBaseToPivot) {
  SimpleObject* sphere = NewObject();
  sphere->paramBlock->PutValue(Radius, 0, 10.0f);
  sphere->paramBlock->PutValue(BaseToPivot, 0, 1);
  Ray ray{Point3(0.0f, 0.0f, 50.0f), Point3(0.0f, 0.0f, -1.0f)};
  float at = -1.0f;
  Point3 normal;
  ASSERT_EQ(sphere->IntersectRay(0, ray, at, normal), 1);
  EXPECT_FLOAT_EQ(at, 30.0f);
  float top = -1e30f;
  for (const Point3& v : sphere->GetMesh(0).verts) top = std::max(top, v.z);
  EXPECT_FLOAT_EQ(50.0f - at, top);
  EXPECT_EQ(normal, Point3(0.0f, 0.0f, 1.0f));
}

TEST_F(MetaballModule, StrengthChangesNeitherMeshNorRay) {
  SimpleObject* sphere = NewObject();
  sphere->paramBlock->PutValue(Radius, 0, 10.0f);
  std::vector<Point3> before = sphere->GetMesh(0).verts;
  Ray ray{Point3(-30.0f, 0.0f, 1.0f), Point3(1.0f, 0.0f, 0.0f)};
  for (float strength : {-10.0f, 10.0f}) {
    sphere->paramBlock->PutValue(Strength, 0, strength);
    EXPECT_EQ(sphere->GetMesh(0).verts, before);
    float at = -1.0f;
    Point3 normal;
    ASSERT_EQ(sphere->IntersectRay(0, ray, at, normal), 1);
    EXPECT_NEAR(at, 30.0f - std::sqrt(99.0f), 1e-5);
  }
}

// A sphere saved with the version 0 block (Radius, Segments, Smooth,
// Strength), written by the host's own scene writer.
TEST_F(MetaballModule, VersionZeroBlockConvertsOnLoad) {
  ParamBlockDescID version0[] = {{ParamFloat, nullptr, TRUE, 0},
                                 {ParamInt, nullptr, TRUE, 1},
                                 {ParamInt, nullptr, TRUE, 2},
                                 {ParamFloat, nullptr, TRUE, 6}};
  SimpleObject* saved = NewObject();
  saved->ReplaceReference(0, CreateParameterBlock(version0, 4, 0), TRUE);
  ASSERT_EQ(saved->paramBlock->GetVersion(), 0u);
  saved->paramBlock->PutValue(0, 0, 25.0f);
  saved->paramBlock->PutValue(1, 0, 24);
  saved->paramBlock->PutValue(2, 0, 0);
  saved->paramBlock->SetKey(3, 0, 2.0f);
  saved->paramBlock->SetKey(3, 100, 4.0f);
  SimpleObject* loaded = SavedAndLoaded(saved);
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->paramBlock, nullptr);
  EXPECT_EQ(loaded->paramBlock->GetVersion(), 1u);
  ASSERT_EQ(loaded->paramBlock->NumParams(), 7);
  EXPECT_EQ(FloatAt(loaded, Radius), 25.0f);
  EXPECT_EQ(IntAt(loaded, Segments), 24);
  EXPECT_EQ(IntAt(loaded, Smooth), 0);
  EXPECT_EQ(FloatAt(loaded, Hemisphere), 0.0f);
  EXPECT_EQ(IntAt(loaded, Squash), 0);
  EXPECT_EQ(IntAt(loaded, BaseToPivot), 0);
  EXPECT_EQ(FloatAt(loaded, Strength, 50), 3.0f);
  EXPECT_EQ(loaded->GetMesh(0).getNumVerts(), 11 * 24 + 2);
}

TEST_F(MetaballModule, CurrentBlockLoadsBackAsItWas) {
  SimpleObject* sphere = NewObject();
  sphere->paramBlock->PutValue(Hemisphere, 0, 0.25f);
  sphere->paramBlock->PutValue(Squash, 0, 1);
  sphere->paramBlock->SetKey(Radius, 0, 5.0f);
  sphere->paramBlock->SetKey(Radius, 10, 15.0f);
  SimpleObject* loaded = SavedAndLoaded(sphere);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->paramBlock->GetVersion(), 1u);
  EXPECT_EQ(FloatAt(loaded, Hemisphere), 0.25f);
  EXPECT_EQ(IntAt(loaded, Squash), 1);
  EXPECT_EQ(FloatAt(loaded, Radius, 5), 10.0f);
}

}  // namespace
