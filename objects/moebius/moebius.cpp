/*
 * Registers the Moebius strip object and turns its six parameters into a mesh. The descriptor
 * supplies the class title, id and category, and the module info points at it. The constructor
 * builds the parameter block from descVersion0 and the fixed defaults, and hands the framed base
 * the parameters rollup, which binds each control to a block index. Names and dimensions are
 * looked up by index. GenerateMesh reads all six values at a given time, narrows meshValidity with
 * each read and passes them to BuildMoebiusMesh, which fills meshCache.
 */
#include "moebius.h"

#include <algorithm>

#include "moebiusmesh.h"
#include "pluginframe.h"
#include "resources/resource.h"

namespace {

class MoebiusDescriptor : public ObjectDescriptor<MoebiusObject> {
 public:
  const char* ClassTitle() override { return "Moebius"; }
  Class_ID ClassID() override { return MoebiusClassID; }
  const char* CategoryName() override { return "Curiosa"; }
};

MoebiusDescriptor moebiusDescriptor;

// The fixed values every new strip starts from; nothing changes them.
int loops = 1;
float angle = 0.0f;
float length = 10.0f;
float width = 1.0f;
int lsegs = 24;
int wsegs = 2;

// In the order the constructor writes them.
const ClassDefault moebiusDefaults[] = {
    {MoebiusLoops, {ParamInt, &loops}, false},     {MoebiusAngle, {ParamFloat, &angle}, false},
    {MoebiusLength, {ParamFloat, &length}, false}, {MoebiusWidth, {ParamFloat, &width}, false},
    {MoebiusLsegs, {ParamInt, &lsegs}, false},     {MoebiusWsegs, {ParamInt, &wsegs}, false},
};

// Block layout by id: Length, Width, Lsegs, Wsegs, Loops, Angle, each animatable. These ids must
// match the MoebiusParam order that the rest of the file indexes by.
ParamBlockDescID descVersion0[] = {
    {ParamFloat, nullptr, TRUE, 0}, {ParamFloat, nullptr, TRUE, 1}, {ParamInt, nullptr, TRUE, 2},
    {ParamInt, nullptr, TRUE, 3},   {ParamInt, nullptr, TRUE, 4},   {ParamFloat, nullptr, TRUE, 5},
};

const char* const parameterNames[MoebiusParamCount] = {"Length", "Width", "Lsegs", "Wsegs", "Loops", "Angle"};

// Listed in the rollup's order rather than by index, since each entry names its own block index.
// Segment edits admit 1 to 100000, and loops 1 to 10.
ParamUIDesc parametersDesc[] = {
    ParamUIDesc(MoebiusLoops, PositiveIntEdit, IDC_LOOPS, IDC_LOOPS_SPIN, 1.0f, 10.0f, -1.0f, defaultDim),
    ParamUIDesc(MoebiusAngle, PositiveFloatEdit, IDC_ANGLE, IDC_ANGLE_SPIN, 0.0f, 1000000.0f, -1.0f, defaultDim),
    ParamUIDesc(MoebiusLength, PositiveFloatEdit, IDC_LENGTH, IDC_LENGTH_SPIN, 0.1f, 1000000.0f, -1.0f, defaultDim),
    ParamUIDesc(MoebiusWidth, PositiveFloatEdit, IDC_WIDTH, IDC_WIDTH_SPIN, 0.1f, 1000000.0f, -1.0f, defaultDim),
    ParamUIDesc(MoebiusLsegs, PositiveIntEdit, IDC_LSEGS, IDC_LSEGS_SPIN, 1.0f, 100000.0f, -1.0f, defaultDim),
    ParamUIDesc(MoebiusWsegs, PositiveIntEdit, IDC_WSEGS, IDC_WSEGS_SPIN, 1.0f, 100000.0f, -1.0f, defaultDim),
};

const RollupTable parametersRollup = {parametersDesc, 6, IDD_PARAMETERS, "Parameters", 0};

}  // namespace

// The module info holds the descriptor's address, so the descriptor is a file-scope object that
// lives as long as the module.
const PluginModuleInfo thePluginModule = {&moebiusDescriptor, "Moebius Object Plugin.", 110, EntryInitOnceCustomOnly};

MoebiusObject::MoebiusObject() : FramedObject(parametersRollup, IDD_ABOUT, "Nightfall") {
  CreateObjectBlock(this, descVersion0, MoebiusParamCount, 0, moebiusDefaults, MoebiusParamCount);
}

Class_ID MoebiusObject::ClassID() { return MoebiusClassID; }

CStr MoebiusObject::ObjectTitle() { return CStr("Moebius"); }

// Loops and Angle report the world dimension along with Length and Width. Any index outside the
// six falls back to defaultDim.
ParamDimension* MoebiusObject::ParameterDimension(int i) {
  switch (i) {
    case MoebiusLength:
    case MoebiusWidth:
    case MoebiusLoops:
    case MoebiusAngle:
      return stdWorldDim;
    case MoebiusLsegs:
    case MoebiusWsegs:
      return stdSegmentsDim;
    default:
      return defaultDim;
  }
}

CStr MoebiusObject::ParameterName(int i) { return ParameterNameIn(parameterNames, i); }

// Segment counts below 1 (only animation gives them) build as 1.
void MoebiusObject::GenerateMesh(SceneTime t) {
  MoebiusValues v{};
  // Each read narrows meshValidity to the times its value holds. With Angle keyed at 0 and 100, a
  // read at time 50 leaves only 50 to 50.
  meshValidity = AlwaysValid;
  paramBlock->ReadValue(MoebiusLoops, t, v.loops, meshValidity);
  paramBlock->ReadValue(MoebiusAngle, t, v.angle, meshValidity);
  // The Length parameter fills the strip's radius field.
  paramBlock->ReadValue(MoebiusLength, t, v.radius, meshValidity);
  paramBlock->ReadValue(MoebiusWidth, t, v.width, meshValidity);
  paramBlock->ReadValue(MoebiusLsegs, t, v.lsegs, meshValidity);
  paramBlock->ReadValue(MoebiusWsegs, t, v.wsegs, meshValidity);
  // Only the lower bound is applied here, so -2 and 0 both build as 1.
  v.lsegs = std::max(v.lsegs, 1);
  v.wsegs = std::max(v.wsegs, 1);
  BuildMoebiusMesh(meshCache, v);
}
