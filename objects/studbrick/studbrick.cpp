/*
 * Registers the brick class with the plugin frame and ties together its parameter block, its
 * shared rollup and its mesh builder. Each new brick gets a version 1 block filled from fixed
 * defaults, and a saved version 0 block is converted to that layout when it loads. Editing binds
 * the class's one rollup to the brick being edited and unbinds it afterwards. GenerateMesh reads
 * every entry at a given time, narrowing the mesh's validity with each read, then clamps the
 * counts and passes the values to BuildBrickMesh.
 */
#include "studbrick.h"

#include <algorithm>

#include "brickmesh.h"
#include "pluginframe.h"
#include "resources/resource.h"

namespace {

class BrickDescriptor : public ObjectDescriptor<BrickObject> {
 public:
  const char* ClassTitle() override { return "Brik"; }
  Class_ID ClassID() override { return BrickClassID; }
  const char* CategoryName() override { return "Tallyrand Studio"; }
};

BrickDescriptor brickDescriptor;

// The fixed defaults every new brick starts from; nothing changes them.
int xSquares = 5;
int ySquares = 2;
float squareSize = 10.0f;
float height = 10.0f;
float cylHeight = 2.0f;
float cylRadius = 2.5f;
int cylSegments = 10;

// There is one default per entry, in index order, so the seven defaults line up with descVersion1.
const ClassDefault brickDefaults[] = {
    {BrickXSquares, {ParamInt, &xSquares}, false},       {BrickYSquares, {ParamInt, &ySquares}, false},
    {BrickSquareSize, {ParamFloat, &squareSize}, false}, {BrickHeight, {ParamFloat, &height}, false},
    {BrickCylHeight, {ParamFloat, &cylHeight}, false},   {BrickCylRadius, {ParamFloat, &cylRadius}, false},
    {BrickCylSegments, {ParamInt, &cylSegments}, false},
};

// Version 0 had the two cell counts and the cell size, all whole numbers.
ParamBlockDescID descVersion0[] = {
    {ParamInt, nullptr, TRUE, 0},
    {ParamInt, nullptr, TRUE, 1},
    {ParamInt, nullptr, TRUE, 2},
};
// In the current layout the two counts and the segments stay whole numbers and the four sizes
// become floats; each entry's id equals its index, and the converter uses those ids to match old
// entries.
ParamBlockDescID descVersion1[] = {
    {ParamInt, nullptr, TRUE, 0},   {ParamInt, nullptr, TRUE, 1},   {ParamFloat, nullptr, TRUE, 2},
    {ParamFloat, nullptr, TRUE, 3}, {ParamFloat, nullptr, TRUE, 4}, {ParamFloat, nullptr, TRUE, 5},
    {ParamInt, nullptr, TRUE, 6},
};

// There is a single older layout, version 0 with three entries, and Load passes the count 1 along
// with it.
ParamBlockVersion oldVersions[] = {{descVersion0, 3, 0}};
ParamBlockVersion currentVersion = {descVersion1, BrickParamCount, 1};

const char* const parameterNames[BrickParamCount] = {"X squares",  "Y squares",  "Square size", "Height",
                                                     "Cyl Height", "Cyl Radius", "Cyl Segments"};

// The spinner limits match GenerateMesh's clamps: cells run from 1 to 1000 and segments from 3 to
// 1000, so a typed 0 cells reads back as 1 and a typed 2 segments as 3. Sizes are floored at 0, so
// a typed -1 becomes 0.
ParamUIDesc parametersDesc[] = {
    ParamUIDesc(BrickXSquares, IntEdit, IDC_X_SQUARES, IDC_X_SQUARES_SPIN, 1.0f, 1000.0f, 0.1f, defaultDim),
    ParamUIDesc(BrickYSquares, IntEdit, IDC_Y_SQUARES, IDC_Y_SQUARES_SPIN, 1.0f, 1000.0f, 0.1f, defaultDim),
    ParamUIDesc(BrickSquareSize, FloatEdit, IDC_SQUARE_SIZE, IDC_SQUARE_SIZE_SPIN, 0.0f, 1e30f, 0.1f, defaultDim),
    ParamUIDesc(BrickHeight, FloatEdit, IDC_HEIGHT, IDC_HEIGHT_SPIN, 0.0f, 1e30f, 0.1f, defaultDim),
    ParamUIDesc(BrickCylHeight, FloatEdit, IDC_CYL_HEIGHT, IDC_CYL_HEIGHT_SPIN, 0.0f, 1e30f, 0.1f, defaultDim),
    ParamUIDesc(BrickCylRadius, FloatEdit, IDC_CYL_RADIUS, IDC_CYL_RADIUS_SPIN, 0.0f, 1e30f, 0.1f, defaultDim),
    ParamUIDesc(BrickCylSegments, IntEdit, IDC_CYL_SEGMENTS, IDC_CYL_SEGMENTS_SPIN, 3.0f, 1000.0f, 0.1f, defaultDim),
};

const RollupTable parametersRollup = {parametersDesc, BrickParamCount, IDD_PARAMETERS, "Brik Parameters", 0};

}  // namespace

const PluginModuleInfo thePluginModule = {&brickDescriptor, "Brik Object not found!!", 100, EntryInitOnce};

ClassRollups BrickObject::rollups;

BrickObject::BrickObject() {
  // The block is created at the current version, with all seven entries set from brickDefaults.
  CreateObjectBlock(this, descVersion1, BrickParamCount, currentVersion.version, brickDefaults, BrickParamCount);
}

Class_ID BrickObject::ClassID() { return BrickClassID; }

// The rollup is kept between bricks and rebound to each; while no brick is
// being edited it is bound to none, so an edit cannot reach a brick that
// is gone.
void BrickObject::BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) {
  SimpleObject::BeginEditParams(ip, flags, previous);
  // The base class runs first, and then the shared rollup is bound to this brick's paramBlock,
  // with the caller's flags passed through.
  rollups.BeginEdit(ip, this, flags, nullptr, nullptr, parametersRollup, nullptr, paramBlock);
}

void BrickObject::EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) {
  SimpleObject::EndEditParams(ip, flags, next);
  // The flags decide whether the rollup goes: after a plain end it stays for the next brick, and
  // with EndEditRemoveUI it is removed.
  rollups.EndEdit(flags);
}

IOResult BrickObject::Load(ILoad* iload) {
  // A version 0 block is converted to the current layout; a current block loads as it was saved.
  return RegisterBlockConverter(iload, oldVersions, 1, &currentVersion, this);
}

CStr BrickObject::ObjectTitle() { return CStr("Brik "); }
void BrickObject::RefreshParamUI() { rollups.Refresh(); }

ParamDimension* BrickObject::ParameterDimension(int i) {
  // The two cell counts use the world dimension, and every other entry uses the default one.
  return i == BrickXSquares || i == BrickYSquares ? stdWorldDim : defaultDim;
}

CStr BrickObject::ParameterName(int i) { return ParameterNameIn(parameterNames, i); }

// Cell counts outside 1..1000 (from a drag, animation or an old block)
// build as the nearest limit; fewer than 3 segments round a stud (only
// animation or an old block gives them) build as 3, the rollup's least.
void BrickObject::GenerateMesh(SceneTime t) {
  BrickValues v{};
  // Validity starts at always, and each ReadValue narrows it to the span over which its value
  // holds, so a single animated entry leaves an interval of just the instant t.
  meshValidity = AlwaysValid;
  paramBlock->ReadValue(BrickXSquares, t, v.xSquares, meshValidity);
  paramBlock->ReadValue(BrickYSquares, t, v.ySquares, meshValidity);
  paramBlock->ReadValue(BrickSquareSize, t, v.squareSize, meshValidity);
  paramBlock->ReadValue(BrickHeight, t, v.height, meshValidity);
  paramBlock->ReadValue(BrickCylHeight, t, v.cylHeight, meshValidity);
  paramBlock->ReadValue(BrickCylRadius, t, v.cylRadius, meshValidity);
  paramBlock->ReadValue(BrickCylSegments, t, v.cylSegments, meshValidity);
  // Only the copies read here are clamped; the block keeps whatever value it was given.
  v.xSquares = ClampParameter(v.xSquares, 1, 1000);
  v.ySquares = ClampParameter(v.ySquares, 1, 1000);
  // Segments have no upper clamp here; a brick whose totals are too big is left to BuildBrickMesh,
  // which builds it empty.
  v.cylSegments = std::max(v.cylSegments, 3);
  BuildBrickMesh(meshCache, v);
}
