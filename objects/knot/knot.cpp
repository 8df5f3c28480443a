/*
 * Registers the torus knot object with the plugin frame and wires its parameter block. Namespace
 * statics hold the values a new knot starts from, and knotDefaults maps each parameter id to one
 * of them (or to a class-static radius) so that the constructor and KeepKnotDefaults walk the same
 * table. Load converts any of six older block layouts to the current twenty-one entry layout.
 * GenerateMesh reads every parameter at the given time into build values and a layout, narrowing
 * meshValidity with each read, clamps the radii and counts, and hands the layout to BuildKnotMesh.
 */
#include "knot.h"

#include "knotmesh.h"
#include "pluginframe.h"
#include "resources/resource.h"

namespace {

// Reports the same class id as KnotObject::ClassID, so the descriptor and the objects it makes
// agree.
class KnotDescriptor : public ObjectDescriptor<KnotObject> {
 public:
  const char* ClassTitle() override { return "Knot"; }
  Class_ID ClassID() override { return KnotClassID; }
  const char* CategoryName() override { return "Torus Knots"; }
};

KnotDescriptor knotDescriptor;

// The class statics a new knot starts from; all but the radii are kept
// from the last knot edited.
float twist = 0.0f;
int segments = 120;
int sides = 12;
int smooth = 2;
float p = 2.0f;
float q = 3.0f;
float ecentricity = 1.0f;
float lumps = 0.0f;
float lumpHeight = 0.0f;
int baseCurve = 0;
int generateUV = 0;
float uTile = 1.0f;
float vTile = 1.0f;
float uOffset = 0.0f;
float vOffset = 0.0f;
float warpHeight = 0.0f;
float warpFrequency = 0.0f;

// In the order the constructor writes them.
const ClassDefault knotDefaults[] = {
    {KnotSmooth, {ParamInt, &smooth}, true},
    {KnotBaseCurve, {ParamInt, &baseCurve}, true},
    {KnotSegments, {ParamInt, &segments}, true},
    {KnotSides, {ParamInt, &sides}, true},
    {KnotRadius, {ParamFloat, &KnotObject::keyedRadius}, false},
    {KnotRadius2, {ParamFloat, &KnotObject::keyedRadius2}, false},
    {KnotP, {ParamFloat, &p}, true},
    {KnotQ, {ParamFloat, &q}, true},
    {KnotEcentricity, {ParamFloat, &ecentricity}, true},
    {KnotTwist, {ParamFloat, &twist}, true},
    {KnotLumps, {ParamFloat, &lumps}, true},
    {KnotLumpHeight, {ParamFloat, &lumpHeight}, true},
    {KnotGenerateUV, {ParamInt, &generateUV}, true},
    {KnotUTile, {ParamFloat, &uTile}, true},
    {KnotVTile, {ParamFloat, &vTile}, true},
    {KnotUOffset, {ParamFloat, &uOffset}, true},
    {KnotVOffset, {ParamFloat, &vOffset}, true},
    {KnotWarpHeight, {ParamFloat, &warpHeight}, true},
    {KnotWarpFrequency, {ParamFloat, &warpFrequency}, true},
};
// Passed with the table to both CreateObjectBlock and KeepClassDefaults, so adding an entry to the
// table reaches both.
const int knotDefaultCount = sizeof(knotDefaults) / sizeof(knotDefaults[0]);

// The creation-value array: method, typed position, typed radii.
const StaticValue creationValues[] = {
    {ParamInt, &KnotObject::creationMethod},
    {ParamPoint3, &KnotObject::keyedPosition},
    {ParamFloat, &KnotObject::keyedRadius},
    {ParamFloat, &KnotObject::keyedRadius2},
};

// Each macro yields one block entry of float or int type with the given parameter id; an old
// layout lists its ids in the order that layout stored them, so version 1 puts id 8 third.
#define F(id) \
  { ParamFloat, nullptr, TRUE, id }
#define I(id) \
  { ParamInt, nullptr, TRUE, id }
ParamBlockDescID descVersion0[] = {F(0), F(1), I(2), I(3), I(4)};
ParamBlockDescID descVersion1[] = {F(0), F(1), F(8), I(2), I(3), I(4), F(6), F(7)};
ParamBlockDescID descVersion2[] = {F(0), F(1), F(8), F(9), I(2), I(3), I(4), F(6), F(7)};
ParamBlockDescID descVersion3[] = {F(0), F(1), F(2), F(3), I(4), I(5), I(6), I(7), F(8), F(9), F(10), F(11), F(12)};
ParamBlockDescID descVersion4[] = {F(0), F(1), F(2), F(3),  I(4),  I(5),  I(6),
                                   I(7), F(8), F(9), F(10), F(11), F(12), I(13)};
ParamBlockDescID descVersion5[] = {F(0),  F(1),  F(2),  F(3),  I(4),  I(5),  I(6),  I(7),  F(8), F(9),
                                   F(10), F(11), F(12), I(13), I(14), F(15), F(16), F(17), F(18)};
ParamBlockDescID descVersion6[] = {F(0),  F(1),  F(2),  F(3),  I(4),  I(5),  I(6),  I(7),  F(8),  F(9), F(10),
                                   F(11), F(12), I(13), I(14), F(15), F(16), F(17), F(18), F(19), F(20)};
#undef F
#undef I

// Each old version gives its entry array, its entry count and its version number; the counts 5, 8,
// 9, 13, 14 and 19 must match the array lengths above.
ParamBlockVersion oldVersions[] = {
    {descVersion0, 5, 0},  {descVersion1, 8, 1},  {descVersion2, 9, 2},
    {descVersion3, 13, 3}, {descVersion4, 14, 4}, {descVersion5, 19, 5},
};
const int oldVersionCount = sizeof(oldVersions) / sizeof(oldVersions[0]);
// The layout new knots are created with and loaded files are converted to: KnotParamCount entries,
// version 6.
ParamBlockVersion currentVersion = {descVersion6, KnotParamCount, 6};

// Indexed by KnotParam, so the order must match the enum; these are the names ParameterName
// returns, which host3d matches in Name=value arguments.
const char* const parameterNames[KnotParamCount] = {
    "Radius",      "Radius2", "Rotation", "Twist",       "Segments", "Sides",       "Smooth",
    "Slice On",    "P",       "Q",        "Ecentricity", "Lumps",    "Lump Height", "Base Curve",
    "Generate UV", "U Tile",  "V Tile",   "U Offset",    "V Offset", "Warp Height", "Warp Frequency",
};

}  // namespace

const PluginModuleInfo thePluginModule = {&knotDescriptor, " PQ Torus Knots ", 100, EntryInitOnce};

// Per the header, 1 selects the Radius creation method.
int KnotObject::creationMethod = 1;
Point3 KnotObject::keyedPosition(0.0f, 0.0f, 0.0f);
float KnotObject::keyedRadius = 0.0f;
float KnotObject::keyedRadius2 = 10.0f;
ClassRollups KnotObject::rollups;

// Builds the four creation values first, then a block in the current layout filled from
// knotDefaults in table order.
KnotObject::KnotObject() : CreationValueArray(creationValues, 4) {
  CreateObjectBlock(this, descVersion6, KnotParamCount, currentVersion.version, knotDefaults, knotDefaultCount);
}

void KeepKnotDefaults(IParamBlock* block, SceneTime t) { KeepClassDefaults(block, t, knotDefaults, knotDefaultCount); }

Class_ID KnotObject::ClassID() { return KnotClassID; }

// Hands every older layout to the converter so a knot saved with any of versions 0 to 5 loads as
// version 6.
IOResult KnotObject::Load(ILoad* iload) {
  return RegisterBlockConverter(iload, oldVersions, oldVersionCount, &currentVersion, this);
}

CStr KnotObject::ObjectTitle() { return CStr("Knot"); }
int KnotObject::CanDisplay(SceneTime t) { return RadiusDisplayable(paramBlock, t); }
void KnotObject::RefreshParamUI() { rollups.Refresh(); }

// Radii use world units, rotation uses angles, segment and side counts use the segment dimension,
// the three switch-like values are normalized, and every other parameter uses the default.
ParamDimension* KnotObject::ParameterDimension(int i) {
  switch (i) {
    case KnotRadius:
    case KnotRadius2:
      return stdWorldDim;
    case KnotRotation:
      return stdAngleDim;
    case KnotSegments:
    case KnotSides:
      return stdSegmentsDim;
    case KnotSmooth:
    case KnotSliceOn:
    case KnotBaseCurve:
      return stdNormalizedDim;
    default:
      return defaultDim;
  }
}

CStr KnotObject::ParameterName(int i) { return ParameterNameIn(parameterNames, i); }

void KnotObject::GenerateMesh(SceneTime t) {
  KnotBuildValues& k = knotBuild;
  KnotLayout layout{};
  int generate = 0;
  // Starts fully valid; each ReadValue below narrows it to the interval over which that parameter
  // stays as read.
  meshValidity = AlwaysValid;
  paramBlock->ReadValue(KnotRadius, t, k.radius, meshValidity);
  paramBlock->ReadValue(KnotRadius2, t, k.radius2, meshValidity);
  paramBlock->ReadValue(KnotRotation, t, k.rotation, meshValidity);
  paramBlock->ReadValue(KnotTwist, t, k.twist, meshValidity);
  paramBlock->ReadValue(KnotSegments, t, layout.segments, meshValidity);
  paramBlock->ReadValue(KnotSides, t, layout.sides, meshValidity);
  paramBlock->ReadValue(KnotSmooth, t, layout.smooth, meshValidity);
  paramBlock->ReadValue(KnotBaseCurve, t, k.baseCurve, meshValidity);
  paramBlock->ReadValue(KnotP, t, k.p, meshValidity);
  paramBlock->ReadValue(KnotQ, t, k.q, meshValidity);
  paramBlock->ReadValue(KnotEcentricity, t, k.ecentricity, meshValidity);
  paramBlock->ReadValue(KnotLumps, t, k.lumps, meshValidity);
  paramBlock->ReadValue(KnotLumpHeight, t, k.lumpHeight, meshValidity);
  // Read as an int and turned into the layout's bool after the clamps.
  paramBlock->ReadValue(KnotGenerateUV, t, generate, meshValidity);
  paramBlock->ReadValue(KnotUTile, t, layout.uTile, meshValidity);
  paramBlock->ReadValue(KnotVTile, t, layout.vTile, meshValidity);
  paramBlock->ReadValue(KnotUOffset, t, layout.uOffset, meshValidity);
  paramBlock->ReadValue(KnotVOffset, t, layout.vOffset, meshValidity);
  paramBlock->ReadValue(KnotWarpHeight, t, k.warpHeight, meshValidity);
  paramBlock->ReadValue(KnotWarpFrequency, t, k.warpFrequency, meshValidity);
  // Radii below 0 become 0; segments are held to 4..2000 and sides to 3..200, so Segments=1 builds
  // 4 segments; P, Q, twist and the other floats reach the builder unclamped.
  k.radius = ClampParameter(k.radius, 0.0f, 1e30f);
  k.radius2 = ClampParameter(k.radius2, 0.0f, 1e30f);
  layout.segments = ClampParameter(layout.segments, 4, 2000);
  layout.sides = ClampParameter(layout.sides, 3, 200);
  layout.generateUV = generate != 0;
  BuildKnotMesh(meshCache, layout);
}
