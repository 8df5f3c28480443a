/*
 * Defines the terrain plugin: a descriptor that registers the class, and a parameter block of
 * eight entries seeded from fixed defaults. A Parameters rollup edits that block through spinners
 * with their own limits. Each build in GenerateMesh reads all eight values at the requested time
 * and narrows meshValidity as it reads. It then clamps the segment counts and the peak, and hands
 * the values to BuildTerrainMesh, which fills meshCache. The block's ids, the names and the enum
 * must all stay in the same index order.
 */
#include "terrain.h"

#include <algorithm>

#include "pluginframe.h"
#include "resources/resource.h"
#include "terrainmesh.h"

namespace {

// The module's one class descriptor, exposed through thePluginModule below.
class TerrainDescriptor : public ObjectDescriptor<TerrainObject> {
 public:
  const char* ClassTitle() override { return "TerrainDEMO"; }
  Class_ID ClassID() override { return TerrainClassID; }
  const char* CategoryName() override { return "Curiosa"; }
};

TerrainDescriptor terrainDescriptor;

// The fixed values every new terrain starts from; nothing changes them.
float length = 10.0f;
float width = 10.0f;
int lsegs = 20;
int wsegs = 20;
float seed = 0.25f;
float pert = 1.37f;
int peakX = 15;
int peakY = 18;

// Entries follow TerrainParam order, and each points at one of the globals above.
const ClassDefault terrainDefaults[] = {
    {TerrainLength, {ParamFloat, &length}, false}, {TerrainWidth, {ParamFloat, &width}, false},
    {TerrainLsegs, {ParamInt, &lsegs}, false},     {TerrainWsegs, {ParamInt, &wsegs}, false},
    {TerrainSeed, {ParamFloat, &seed}, false},     {TerrainPert, {ParamFloat, &pert}, false},
    {TerrainPeakX, {ParamInt, &peakX}, false},     {TerrainPeakY, {ParamInt, &peakY}, false},
};

// Version 0 layout: each type matches terrainDefaults entry by entry, and ids 0 to 7 equal the
// TerrainParam values that GenerateMesh reads by.
ParamBlockDescID descVersion0[] = {
    {ParamFloat, nullptr, TRUE, 0}, {ParamFloat, nullptr, TRUE, 1}, {ParamInt, nullptr, TRUE, 2},
    {ParamInt, nullptr, TRUE, 3},   {ParamFloat, nullptr, TRUE, 4}, {ParamFloat, nullptr, TRUE, 5},
    {ParamInt, nullptr, TRUE, 6},   {ParamInt, nullptr, TRUE, 7},
};

// Indexed by TerrainParam, so reordering the enum means reordering these names.
const char* const parameterNames[TerrainParamCount] = {"Length", "Width", "Lsegs", "Wsegs",
                                                       "Seed",   "Pert",  "PeakX", "PeakY"};

// Listed in dialog order, not block order. Each spinner clamps typed input to its range, so a
// typed Seed of 5 becomes 1 and a Pert of -20 becomes -10.
ParamUIDesc parametersDesc[] = {
    ParamUIDesc(TerrainSeed, FloatEdit, IDC_SEED, IDC_SEED_SPIN, 0.0001f, 1.0f, -1.0f, defaultDim),
    ParamUIDesc(TerrainPert, FloatEdit, IDC_PERT, IDC_PERT_SPIN, -10.0f, 10.0f, -1.0f, defaultDim),
    ParamUIDesc(TerrainLength, PositiveFloatEdit, IDC_LENGTH, IDC_LENGTH_SPIN, 0.1f, 1000.0f, -1.0f, defaultDim),
    ParamUIDesc(TerrainWidth, PositiveFloatEdit, IDC_WIDTH, IDC_WIDTH_SPIN, 0.1f, 1000.0f, -1.0f, defaultDim),
    ParamUIDesc(TerrainLsegs, PositiveIntEdit, IDC_LSEGS, IDC_LSEGS_SPIN, 1.0f, 100.0f, -1.0f, defaultDim),
    ParamUIDesc(TerrainWsegs, PositiveIntEdit, IDC_WSEGS, IDC_WSEGS_SPIN, 1.0f, 100.0f, -1.0f, defaultDim),
    ParamUIDesc(TerrainPeakX, PositiveIntEdit, IDC_PEAKX, IDC_PEAKX_SPIN, 1.0f, 100.0f, -1.0f, defaultDim),
    ParamUIDesc(TerrainPeakY, PositiveIntEdit, IDC_PEAKY, IDC_PEAKY_SPIN, 1.0f, 100.0f, -1.0f, defaultDim),
};

// The count 8 must match the number of entries in parametersDesc.
const RollupTable parametersRollup = {parametersDesc, 8, IDD_PARAMETERS, "Parameters", 0};

}  // namespace

const PluginModuleInfo thePluginModule = {&terrainDescriptor, "Fractal Terrain.", 110, EntryInitOnceCustomOnly};

TerrainObject::TerrainObject() : FramedObject(parametersRollup, IDD_ABOUT, "Nightfall") {
  CreateObjectBlock(this, descVersion0, TerrainParamCount, 0, terrainDefaults, TerrainParamCount);
}

Class_ID TerrainObject::ClassID() { return TerrainClassID; }

CStr TerrainObject::ObjectTitle() { return CStr("TerrainDEMO"); }

// Seed and Pert share the world dimension with Length and Width; counts and peak cells use the
// segment dimension.
ParamDimension* TerrainObject::ParameterDimension(int i) {
  switch (i) {
    case TerrainLength:
    case TerrainWidth:
    case TerrainSeed:
    case TerrainPert:
      return stdWorldDim;
    case TerrainLsegs:
    case TerrainWsegs:
    case TerrainPeakX:
    case TerrainPeakY:
      return stdSegmentsDim;
    default:
      return defaultDim;
  }
}

CStr TerrainObject::ParameterName(int i) { return ParameterNameIn(parameterNames, i); }

// Segment counts below 1 and a peak off the grid (only animation gives
// them; the rollup keeps every count at 1 or more) build as the nearest
// value the grid has.
void TerrainObject::GenerateMesh(SceneTime t) {
  TerrainValues v{};
  // Starting from AlwaysValid, each ReadValue shrinks the interval to where that value holds. For
  // example, keys at 0 and 100 leave [50, 50] for a build at 50.
  meshValidity = AlwaysValid;
  paramBlock->ReadValue(TerrainLength, t, v.length, meshValidity);
  paramBlock->ReadValue(TerrainWidth, t, v.width, meshValidity);
  paramBlock->ReadValue(TerrainLsegs, t, v.lsegs, meshValidity);
  paramBlock->ReadValue(TerrainWsegs, t, v.wsegs, meshValidity);
  paramBlock->ReadValue(TerrainPeakX, t, v.peakX, meshValidity);
  paramBlock->ReadValue(TerrainPeakY, t, v.peakY, meshValidity);
  paramBlock->ReadValue(TerrainSeed, t, v.seed, meshValidity);
  paramBlock->ReadValue(TerrainPert, t, v.pert, meshValidity);
  // Counts are fixed first because the peak is clamped against them: with Lsegs 0, the count
  // becomes 1, and a PeakX of 40 then becomes 1.
  v.lsegs = std::max(v.lsegs, 1);
  v.wsegs = std::max(v.wsegs, 1);
  // The range is inclusive because the peak is a vertex: with 20 segments, PeakX 40 becomes 20 and
  // -3 becomes 0.
  v.peakX = ClampParameter(v.peakX, 0, v.lsegs);
  v.peakY = ClampParameter(v.peakY, 0, v.wsegs);
  BuildTerrainMesh(meshCache, v);
}
