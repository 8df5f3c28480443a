#include "metaball.h"

#include <algorithm>
#include <cmath>

#include "metaballmesh.h"
#include "pluginframe.h"

namespace {

class MetaballDescriptor : public ObjectDescriptor<MetaballObject> {
 public:
  const char* ClassTitle() override { return "Metaball"; }
  Class_ID ClassID() override { return MetaballClassID; }
  const char* CategoryName() override { return "Roundforms"; }
};

MetaballDescriptor metaballDescriptor;

// The largest radius the builder takes.
const float MaxRadius = 1e30f;

// The class statics a new sphere starts from, kept from the last one edited.
int segments = 16;
int smooth = 2;
float strength = 1.0f;

// In the order the constructor writes them; the radius comes from keyboard
// entry and is not kept.
const ClassDefault metaballDefaults[] = {
    {MetaballRadius, {ParamFloat, &MetaballObject::keyedRadius}, false},
    {MetaballSmooth, {ParamInt, &smooth}, true},
    {MetaballSegments, {ParamInt, &segments}, true},
    {MetaballStrength, {ParamFloat, &strength}, true},
};
const int metaballDefaultCount = sizeof(metaballDefaults) / sizeof(metaballDefaults[0]);

// The creation-value array: method, typed position, typed radius.
const StaticValue creationValues[] = {
    {ParamInt, &MetaballObject::creationMethod},
    {ParamPoint3, &MetaballObject::keyedPosition},
    {ParamFloat, &MetaballObject::keyedRadius},
};

ParamBlockDescID descVersion0[] = {
    {ParamFloat, nullptr, TRUE, 0},
    {ParamInt, nullptr, TRUE, 1},
    {ParamInt, nullptr, TRUE, 2},
    {ParamFloat, nullptr, TRUE, 6},
};
ParamBlockDescID descVersion1[] = {
    {ParamFloat, nullptr, TRUE, 0}, {ParamInt, nullptr, TRUE, 1},  {ParamInt, nullptr, TRUE, 2},
    {ParamFloat, nullptr, TRUE, 3}, {ParamInt, nullptr, FALSE, 4}, {ParamInt, nullptr, FALSE, 5},
    {ParamFloat, nullptr, TRUE, 6},
};

ParamBlockVersion oldVersions[] = {{descVersion0, 4, 0}};
ParamBlockVersion currentVersion = {descVersion1, MetaballParamCount, 1};

const char* const parameterNames[MetaballParamCount] = {"Radius", "Segments", "Smooth",  "Hemimetaball",
                                                        "",       "",         "Strength"};

}  // namespace

const PluginModuleInfo thePluginModule = {&metaballDescriptor, "Metaball Objects", 100, EntryInitOnce};

int MetaballObject::creationMethod = 1;
Point3 MetaballObject::keyedPosition(0.0f, 0.0f, 0.0f);
float MetaballObject::keyedRadius = 0.0f;
ClassRollups MetaballObject::rollups;

MetaballObject::MetaballObject() : CreationValueArray(creationValues, 3) {
  CreateObjectBlock(this, descVersion1, MetaballParamCount, currentVersion.version, metaballDefaults,
                    metaballDefaultCount);
}

void KeepMetaballDefaults(IParamBlock* block, SceneTime t) {
  KeepClassDefaults(block, t, metaballDefaults, metaballDefaultCount);
}

Class_ID MetaballObject::ClassID() { return MetaballClassID; }

IOResult MetaballObject::Load(ILoad* iload) {
  return RegisterBlockConverter(iload, oldVersions, 1, &currentVersion, this);
}

CStr MetaballObject::ObjectTitle() { return CStr("Metaball"); }
int MetaballObject::CanDisplay(SceneTime t) { return RadiusDisplayable(paramBlock, t); }
void MetaballObject::RefreshParamUI() { rollups.Refresh(); }

ParamDimension* MetaballObject::ParameterDimension(int i) {
  switch (i) {
    case MetaballRadius:
    case MetaballStrength:
      return stdWorldDim;
    case MetaballSegments:
      return stdSegmentsDim;
    case MetaballSmooth:
    case MetaballHemisphere:
      return stdNormalizedDim;
    default:
      return defaultDim;
  }
}

CStr MetaballObject::ParameterName(int i) { return ParameterNameIn(parameterNames, i); }

void MetaballObject::GenerateMesh(SceneTime t) {
  MetaballShape shape{};
  meshValidity = AlwaysValid;
  paramBlock->ReadValue(MetaballRadius, t, shape.radius, meshValidity);
  paramBlock->ReadValue(MetaballSegments, t, shape.segments, meshValidity);
  paramBlock->ReadValue(MetaballSmooth, t, shape.smooth, meshValidity);
  paramBlock->ReadValue(MetaballHemisphere, t, shape.hemisphere, meshValidity);
  paramBlock->ReadValue(MetaballSquash, t, shape.squash, meshValidity);
  paramBlock->ReadValue(MetaballBaseToPivot, t, shape.baseToPivot, meshValidity);
  shape.segments = ClampParameter(shape.segments, 4, 1000);
  shape.smooth = ClampParameter(shape.smooth, 0, 2);
  shape.radius = ClampParameter(shape.radius, 0.0f, MaxRadius);
  shape.hemisphere = ClampParameter(shape.hemisphere, 0.0f, 1.0f);
  BuildMetaballMesh(meshCache, shape);
}

namespace {

// The ray test reckons in double: near the radius limit r r, and the
// squared length of a hit point, are past what a float holds.
struct Exact {
  double x, y, z;
};
Exact ToExact(const Point3& p) { return {p.x, p.y, p.z}; }
double Dot(const Exact& p, const Exact& q) { return p.x * q.x + p.y * q.y + p.z * q.z; }

// The point o + d at, at unit length; a zero point stays zero, as the
// host's Normalize leaves it.
Point3 UnitHitNormal(const Exact& o, const Exact& d, double at) {
  Exact hit = {o.x + d.x * at, o.y + d.y * at, o.z + d.z * at};
  double length = std::sqrt(Dot(hit, hit));
  if (length == 0.0) return Point3(0.0f, 0.0f, 0.0f);
  return Point3(float(hit.x / length), float(hit.y / length), float(hit.z / length));
}

}  // namespace

// A smooth full sphere is hit where the true sphere is; anything else by the
// host's test against the mesh. With Base To Pivot the sphere is tested
// where the mesh shows it, raised by the radius. The radius is taken as it
// stands, except that one that is no number is taken as the builder takes
// it.
int MetaballObject::IntersectRay(SceneTime t, Ray& ray, float& at, Point3& normal) {
  int smoothOn = 0, baseToPivot = 0;
  float hemisphere = 0.0f, r = 0.0f;
  Interval valid = AlwaysValid;
  paramBlock->ReadValue(MetaballSmooth, t, smoothOn, valid);
  paramBlock->ReadValue(MetaballHemisphere, t, hemisphere, valid);
  if (smoothOn == 0 || hemisphere != 0.0f) return SimpleObject::IntersectRay(t, ray, at, normal);
  paramBlock->ReadValue(MetaballRadius, t, r, valid);
  paramBlock->ReadValue(MetaballBaseToPivot, t, baseToPivot, valid);
  if (std::isnan(r)) r = ClampParameter(r, 0.0f, MaxRadius);
  Point3 centre(0.0f, 0.0f, baseToPivot ? -r * std::cos(MetaballBasePhi(0.0f)) : 0.0f);
  Exact o = ToExact(ray.p - centre), d = ToExact(ray.dir);
  double a = Dot(d, d), b = 2.0 * Dot(d, o), c = Dot(o, o) - double(r) * r;
  // A ray without a direction goes nowhere (the roots would be 0 / 0).
  if (a == 0.0 || b * b < 4.0 * a * c) return 0;
  double s = std::sqrt(b * b - 4.0 * a * c);
  double t1 = (-b + s) / (2.0 * a), t2 = (-b - s) / (2.0 * a);
  if (t1 < 0.0 && t2 < 0.0) return 0;
  double hit = t1 < 0.0 ? t2 : t2 < 0.0 ? t1 : std::min(t1, t2);
  at = float(hit);
  normal = UnitHitNormal(o, d, hit);
  return 1;
}
