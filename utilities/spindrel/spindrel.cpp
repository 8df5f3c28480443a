#include "spindrel.h"

#include <new>

#include "objectframe.h"
#include "pluginframe.h"
#include "resource.h"

namespace {

// Set in animFlags while the modifier's rollup is open: its effect is then
// taken as changing at every time.
const DWORD RollupOpenFlag = 0x40;
// The object flag the modifier clears on its output as its last act.
const DWORD ClearedObjectFlag = 0x08000000;
// The channels the modifier reads and writes.
const DWORD FlipChannels = 0x73;

// What the modifier tells its dependents when its rollup opens and closes;
// the meaning is the host's.
const PartID EditNoticePart = 0x9FF;
const RefMessage EditBeginMessages[] = {0x90, 0xF2};
const RefMessage EditEndMessages[] = {0xA0, 0xF3};

// The current layout, version 5: one integer that nothing reads.
const DWORD FlipDirectionVersion = 5;
const int FlipDirectionParamCount = 1;
ParamBlockDescID descVer5[] = {{ParamInt, nullptr, FALSE, 0}};
// The layouts older scenes were saved with, oldest first.
ParamBlockDescID descVer0[] = {{ParamFloat, nullptr, TRUE, 0},
                               {ParamInt, nullptr, TRUE, 1},
                               {ParamInt, nullptr, FALSE, 2},
                               {ParamInt, nullptr, FALSE, 3}};
ParamBlockDescID descVer1[] = {{ParamFloat, nullptr, TRUE, 0},
                               {ParamInt, nullptr, TRUE, 1},
                               {ParamInt, nullptr, FALSE, 2},
                               {ParamInt, nullptr, FALSE, 3},
                               {ParamInt, nullptr, FALSE, 4}};
ParamBlockDescID descVer2[] = {{ParamFloat, nullptr, TRUE, 0}, {ParamInt, nullptr, TRUE, 1},
                               {ParamInt, nullptr, FALSE, 2},  {ParamInt, nullptr, FALSE, 3},
                               {ParamInt, nullptr, FALSE, 4},  {ParamInt, nullptr, FALSE, 5}};
ParamBlockVersion oldVersions[] = {{descVer0, 4, 0}, {descVer1, 5, 1}, {descVer2, 6, 2}};
const int OldVersionCount = 3;
ParamBlockVersion currentVersion = {descVer5, FlipDirectionParamCount, FlipDirectionVersion};

// The rollup binds the hidden check box to the block's entry.
ParamUIDesc descParam[] = {ParamUIDesc(0, CheckBoxControl, IDC_CHECK1)};

// The open rollup, between BeginEditParams and EndEditParams.
IParamMap* flipRollup = nullptr;

class FlipDirectionDescriptor : public NewInstanceDescriptor<FlipDirectionModifier, Animatable> {
 public:
  int IsUserVisible() override { return 1; }
  const char* ClassTitle() override { return LoadPluginString(IDS_CLASS_NAME); }
  SClass_ID SuperClassID() override { return ModifierClass; }
  Class_ID ClassID() override { return FlipDirectionClassID; }
  const char* CategoryName() override { return LoadPluginString(IDS_CATEGORY); }
};
FlipDirectionDescriptor theDescriptor;

void NotifyEdit(FlipDirectionModifier* modifier, SceneTime t, const RefMessage (&messages)[2]) {
  for (RefMessage message : messages)
    modifier->NotifyDependents(Interval(t, t), EditNoticePart, message, NotifyAll, TRUE, nullptr);
}

}  // namespace

const PluginModuleInfo thePluginModule = {&theDescriptor, "Default modifiers.", 100, EntryInitOnce};

FlipDirectionModifier::FlipDirectionModifier() {
  MakeRefByID(AlwaysValid, 0, CreateParameterBlock(descVer5, FlipDirectionParamCount, FlipDirectionVersion));
}

// The host's references go with the maker that holds them.
FlipDirectionModifier::~FlipDirectionModifier() { DeleteAllRefsFromMe(); }

void FlipDirectionModifier::QueryClassName(CStr& name) { name = LoadPluginString(IDS_CLASS_NAME); }
Class_ID FlipDirectionModifier::ClassID() { return FlipDirectionClassID; }

void FlipDirectionModifier::BeginEditParams(IObjParam* ip, DWORD, Animatable*) {
  SceneTime t = ip->CurrentTime();
  ip->SetEditPanelFlag(0);
  NotifyEdit(this, t, EditBeginMessages);
  animFlags |= RollupOpenFlag;
  flipRollup = CreateCPParamMap(descParam, 1, pblock, ip, hInstance, MAKEINTRESOURCEA(IDD_FLIP_DIRECTION),
                                LoadPluginString(IDS_PARAMETERS), 0);
}

void FlipDirectionModifier::EndEditParams(IObjParam* ip, DWORD, Animatable*) {
  SceneTime t = ip->CurrentTime();
  NotifyEdit(this, t, EditEndMessages);
  animFlags &= ~RollupOpenFlag;
  DestroyCPParamMap(flipRollup);
  flipRollup = nullptr;
}

int FlipDirectionModifier::NumSubs() { return 1; }
Animatable* FlipDirectionModifier::SubAnim(int) { return pblock; }
CStr FlipDirectionModifier::SubAnimName(int) { return CStr(LoadPluginString(IDS_PARAMETERS)); }

// The converter replaces a block of an older layout after the load. Without
// memory for it the block stays as loaded; the load itself succeeds.
IOResult FlipDirectionModifier::Load(ILoad* iload) {
  Modifier::Load(iload);
  try {
    RegisterBlockConverter(iload, oldVersions, OldVersionCount, &currentVersion, this);
  } catch (const std::bad_alloc&) {
  }
  return IoOk;
}

int FlipDirectionModifier::NumRefs() { return 1; }
RefTargetHandle FlipDirectionModifier::GetReference(int) { return pblock; }
void FlipDirectionModifier::SetReference(int, RefTargetHandle target) { pblock = dynamic_cast<IParamBlock*>(target); }

// The block's entry has no name and no dimension of its own.
RefResult FlipDirectionModifier::NotifyRefChanged(Interval, RefTargetHandle, PartID& part, RefMessage message) {
  if (message == RefMsgParamName) {
    reinterpret_cast<ParamNameQuery*>(part)->name = "";
    return RefStop;
  }
  if (message == RefMsgParamDim) {
    reinterpret_cast<ParamDimQuery*>(part)->dim = defaultDim;
    return RefStop;
  }
  return RefSucceed;
}

ReferenceTarget* FlipDirectionModifier::Clone(RemapDir& remap) {
  FlipDirectionModifier* copy;
  try {
    copy = new FlipDirectionModifier;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  copy->ReplaceReference(0, remap.CloneRef(pblock), TRUE);
  return copy;
}

CStr FlipDirectionModifier::ObjectTitle() { return CStr(LoadPluginString(IDS_CLASS_NAME)); }
IParamArray* FlipDirectionModifier::GetParamBlock() { return pblock; }
int FlipDirectionModifier::GetParamBlockIndex(int id) { return id; }

Interval FlipDirectionModifier::LocalValidity(SceneTime) {
  return animFlags & RollupOpenFlag ? EmptyInterval : AlwaysValid;
}

DWORD FlipDirectionModifier::InputChannels() { return FlipChannels; }
DWORD FlipDirectionModifier::OutputChannels() { return FlipChannels; }
Class_ID FlipDirectionModifier::InputClass() { return splineShapeClassID; }

void FlipAllSplines(BezierShape& shape) {
  for (int i = 0; i < shape.SplineCount(); ++i) shape.Reverse(i);
  shape.UpdateSels();
  shape.InvalidateGeomCache();
}

// The host hands over a spline shape (InputClass); the result holds as long
// as the input's topology and geometry do.
void FlipDirectionModifier::ApplyModifier(SceneTime t, ModContext&, ObjectState* state, INode*) {
  auto* shape = dynamic_cast<SplineShape*>(state->obj);
  if (!shape) return;
  Interval valid =
      AlwaysValid & shape->ChannelValidity(t, TopologyChannel) & shape->ChannelValidity(t, GeometryChannel);
  FlipAllSplines(shape->shapeData);
  for (int channel = 0; channel < ObjectChannelCount; ++channel) shape->SetChannelValidity(channel, valid);
  shape->objectFlags &= ~ClearedObjectFlag;
}
