/*
 * Registers the super-ellipsoid class with the host and implements its object. A new object's
 * block is built from class statics that hold the values of the last object edited, and ending an
 * edit copies the block's values back into them. One rollup, shared by the class, binds to
 * whichever object is being created or edited. GenerateMesh reads the four parameters at a time,
 * narrowing the mesh's validity, clamps them and has the builder write the result into the mesh
 * cache.
 */
#include "sampleform.h"

#include "pluginframe.h"
#include "resources/resource.h"
#include "sampleformmesh.h"

namespace {

// The descriptor's title, class id and category are what the host's info listing shows for the
// module.
class SuperEllipsoidDescriptor : public ObjectDescriptor<SuperEllipsoidObject> {
 public:
  const char* ClassTitle() override { return "SupEllipsoid"; }
  Class_ID ClassID() override { return SuperEllipsoidClassID; }
  const char* CategoryName() override { return "Standard Primitives"; }
};

SuperEllipsoidDescriptor superEllipsoidDescriptor;

// The class statics a new super-ellipsoid starts from, kept from the last
// one edited while the module is loaded.
float radius = 1.0f;
float s1 = 1.0f;
float s2 = 1.0f;
int segments = 8;

// In the order the constructor writes them.
const ClassDefault superDefaults[] = {
    {SuperRadius, {ParamFloat, &radius}, true},
    {SuperS1, {ParamFloat, &s1}, true},
    {SuperS2, {ParamFloat, &s2}, true},
    {SuperSegments, {ParamInt, &segments}, true},
};
// Four entries, passed with the table to both CreateObjectBlock and KeepClassDefaults.
const int superDefaultCount = sizeof(superDefaults) / sizeof(superDefaults[0]);

// Block version 0: three animatable floats, then an animatable int, with ids 0 to 3 equal to the
// SuperEllipsoidParam indices.
ParamBlockDescID descVersion0[] = {
    {ParamFloat, nullptr, TRUE, 0},
    {ParamFloat, nullptr, TRUE, 1},
    {ParamFloat, nullptr, TRUE, 2},
    {ParamInt, nullptr, TRUE, 3},
};

// Indexed by SuperEllipsoidParam; ParameterNameIn looks an index up here, and the tests expect an
// empty name outside 0 to 3.
const char* const parameterNames[SuperParamCount] = {"Radius", "S1", "S2", "Segments"};

// The spinners stop short of the builder's own limits, and let Segments
// reach 0, which the builder raises to 1.
ParamUIDesc parametersDesc[] = {
    ParamUIDesc(SuperRadius, WorldUnitsEdit, IDC_RADIUS, IDC_RADIUS_SPIN, 0.0f, 1000.0f, -1.0f, defaultDim),
    ParamUIDesc(SuperS1, FloatEdit, IDC_S1, IDC_S1_SPIN, 0.0f, 10.0f, -1.0f, defaultDim),
    ParamUIDesc(SuperS2, FloatEdit, IDC_S2, IDC_S2_SPIN, 0.0f, 10.0f, -1.0f, defaultDim),
    ParamUIDesc(SuperSegments, IntEdit, IDC_SEGMENTS, IDC_SEGMENTS_SPIN, 0.0f, 1000.0f, 0.1f, defaultDim),
};

// Four controls from parametersDesc on dialog IDD_PARAMETERS, titled "Parameters", with flags 0.
const RollupTable parametersRollup = {parametersDesc, SuperParamCount, IDD_PARAMETERS, "Parameters", 0};

}  // namespace

// EntryInitEveryCall makes the entry routine set up both kinds of controls on every call; the
// trailing fields left out are zero-initialised.
const PluginModuleInfo thePluginModule = {&superEllipsoidDescriptor, "HOOOOOPPP", 100, EntryInitEveryCall};

// One per class, shared by every instance and refreshed by the creation callback during a drag.
ClassRollups SuperEllipsoidObject::rollups;

SuperEllipsoidObject::SuperEllipsoidObject() {
  // Fills the new block from the statics in superDefaults, so each new object starts from the last
  // edited one's values.
  CreateObjectBlock(this, descVersion0, SuperParamCount, 0, superDefaults, superDefaultCount);
}

Class_ID SuperEllipsoidObject::ClassID() { return SuperEllipsoidClassID; }
CStr SuperEllipsoidObject::ObjectTitle() { return CStr("SuperElipsoid"); }
void SuperEllipsoidObject::RefreshParamUI() { rollups.Refresh(); }

// One rollup serves creation and modification alike.
void SuperEllipsoidObject::BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) {
  // The base class goes first, then the shared rollup is bound to this object's block; it stays up
  // and is rebound between objects until the host removes it.
  SimpleObject::BeginEditParams(ip, flags, previous);
  rollups.BeginEdit(ip, this, flags, nullptr, nullptr, parametersRollup, nullptr, paramBlock);
}

void SuperEllipsoidObject::EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) {
  SimpleObject::EndEditParams(ip, flags, next);
  rollups.EndEdit(flags);
  // Runs whatever the flags are: each parameter is read at the host's current time and stored as a
  // plain value. Radius keyed 2 at 0 and 8 at 100, ended at time 50, gives the next object 5 with
  // no keys.
  KeepClassDefaults(paramBlock, ip->CurrentTime(), superDefaults, superDefaultCount);
}

// Indices without a parameter count as fractions, not as plain numbers.
ParamDimension* SuperEllipsoidObject::ParameterDimension(int i) {
  switch (i) {
    case SuperRadius:
      return stdWorldDim;
    case SuperSegments:
      return stdSegmentsDim;
    default:
      return stdNormalizedDim;
  }
}

CStr SuperEllipsoidObject::ParameterName(int i) { return ParameterNameIn(parameterNames, i); }

void SuperEllipsoidObject::GenerateMesh(SceneTime t) {
  // Value-initialised, so each field starts at zero before it is read.
  SuperEllipsoidShape shape{};
  // Each ReadValue narrows this to the interval over which its value holds; with Segments
  // animated, a build at 50 is valid only for Interval(50, 50).
  meshValidity = AlwaysValid;
  paramBlock->ReadValue(SuperRadius, t, shape.radius, meshValidity);
  paramBlock->ReadValue(SuperS1, t, shape.s1, meshValidity);
  paramBlock->ReadValue(SuperS2, t, shape.s2, meshValidity);
  paramBlock->ReadValue(SuperSegments, t, shape.segments, meshValidity);
  // Clamped here, past the spinners' limits, so a Segments of 0 builds with 1: 4 * 1 * (2 * 1 - 1)
  // + 2 = 6 vertices.
  shape.radius = ClampParameter(shape.radius, 0.0f, 100000.0f);
  shape.s1 = ClampParameter(shape.s1, 0.0f, 100.0f);
  shape.s2 = ClampParameter(shape.s2, 0.0f, 100.0f);
  shape.segments = ClampParameter(shape.segments, 1, 1000);
  // The builder sizes and fills meshCache itself.
  BuildSuperEllipsoidMesh(meshCache, shape);
}
