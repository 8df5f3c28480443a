// The knot's three rollups, their bindings and their handlers.
#include "creationprotocol.h"
#include "knot.h"
#include "pluginframe.h"
#include "resources/resource.h"

namespace {

// The order of each button list gives the value a button writes, counting from 0: smooth none,
// sides and all store 0, 1 and 2, and knot and circle store 0 and 1, as SmoothingOfSide and the
// mesh builder read them.
const int methodButtons[] = {IDC_DIAMETER, IDC_RADIUS_METHOD};
const int smoothButtons[] = {IDC_SMOOTH_NONE, IDC_SMOOTH_SIDES, IDC_SMOOTH_ALL};
const int baseCurveButtons[] = {IDC_BASE_KNOT, IDC_BASE_CIRCLE};

// Indices here go into the class's creation-value array, not the parameter block: 0 is the method,
// 1 the typed position, 2 and 3 the typed radii.
ParamUIDesc creationMethodDesc[] = {
    ParamUIDesc(0, RadioGroupControl, methodButtons, 2),
};

ParamUIDesc keyboardEntryDesc[] = {
    ParamUIDesc(1, WorldUnitsEdit, IDC_POS_X, IDC_POS_X_SPIN, IDC_POS_Y, IDC_POS_Y_SPIN, IDC_POS_Z, IDC_POS_Z_SPIN,
                -1e8f, 1e8f, -1.0f, defaultDim),
    ParamUIDesc(2, WorldUnitsEdit, IDC_RADIUS, IDC_RADIUS_SPIN, 0.0f, 1e30f, -1.0f, defaultDim),
    ParamUIDesc(3, WorldUnitsEdit, IDC_RADIUS2, IDC_RADIUS2_SPIN, 0.0f, 1e30f, -1.0f, defaultDim),
};

// Each entry's minimum and maximum clamp what is typed, so P typed as 40 is stored as 25; rotation
// uses stdAngleDim and is shown in degrees while the block holds radians.
ParamUIDesc parametersDesc[] = {
    ParamUIDesc(KnotRadius, WorldUnitsEdit, IDC_RADIUS, IDC_RADIUS_SPIN, 0.0f, 1e30f, -1.0f, defaultDim),
    ParamUIDesc(KnotRadius2, WorldUnitsEdit, IDC_RADIUS2, IDC_RADIUS2_SPIN, 0.0f, 1e30f, -1.0f, defaultDim),
    ParamUIDesc(KnotRotation, FloatEdit, IDC_ROTATION, IDC_ROTATION_SPIN, 0.0f, 360.0f, 1.0f, stdAngleDim),
    ParamUIDesc(KnotTwist, FloatEdit, IDC_TWIST, IDC_TWIST_SPIN, 0.0f, 1000.0f, 1.0f, defaultDim),
    ParamUIDesc(KnotSegments, IntEdit, IDC_SEGMENTS, IDC_SEGMENTS_SPIN, 4.0f, 2000.0f, 1.0f, defaultDim),
    ParamUIDesc(KnotSides, IntEdit, IDC_SIDES, IDC_SIDES_SPIN, 3.0f, 200.0f, 1.0f, defaultDim),
    ParamUIDesc(KnotSmooth, RadioGroupControl, smoothButtons, 3),
    ParamUIDesc(KnotSliceOn, CheckBoxControl, IDC_SLICE_ON),
    ParamUIDesc(KnotP, FloatEdit, IDC_P, IDC_P_SPIN, 1.0f, 25.0f, 0.25f, defaultDim),
    ParamUIDesc(KnotQ, FloatEdit, IDC_Q, IDC_Q_SPIN, 1.0f, 25.0f, 0.25f, defaultDim),
    ParamUIDesc(KnotEcentricity, FloatEdit, IDC_ECENTRICITY, IDC_ECENTRICITY_SPIN, 0.1f, 10.0f, 0.05f, defaultDim),
    ParamUIDesc(KnotLumps, FloatEdit, IDC_LUMPS, IDC_LUMPS_SPIN, 0.0f, 500.0f, 1.0f, defaultDim),
    ParamUIDesc(KnotLumpHeight, FloatEdit, IDC_LUMP_HEIGHT, IDC_LUMP_HEIGHT_SPIN, -4.0f, 4.0f, 0.01f, defaultDim),
    ParamUIDesc(KnotBaseCurve, RadioGroupControl, baseCurveButtons, 2),
    ParamUIDesc(KnotGenerateUV, CheckBoxControl, IDC_GENERATE_UV),
    ParamUIDesc(KnotUTile, FloatEdit, IDC_U_TILE, IDC_U_TILE_SPIN, -10000.0f, 1000.0f, 0.1f, defaultDim),
    ParamUIDesc(KnotVTile, FloatEdit, IDC_V_TILE, IDC_V_TILE_SPIN, -10000.0f, 1000.0f, 0.1f, defaultDim),
    ParamUIDesc(KnotUOffset, FloatEdit, IDC_U_OFFSET, IDC_U_OFFSET_SPIN, -10.0f, 100.0f, 0.1f, defaultDim),
    ParamUIDesc(KnotVOffset, FloatEdit, IDC_V_OFFSET, IDC_V_OFFSET_SPIN, -10.0f, 100.0f, 0.1f, defaultDim),
    ParamUIDesc(KnotWarpHeight, FloatEdit, IDC_WARP_HEIGHT, IDC_WARP_HEIGHT_SPIN, -2.0f, 4.0f, 0.01f, defaultDim),
    ParamUIDesc(KnotWarpFrequency, FloatEdit, IDC_WARP_COUNT, IDC_WARP_COUNT_SPIN, 0.0f, 100.0f, 1.0f, defaultDim),
};

// Keyboard Entry is the only table given 1 in its last field; each count is the size of its
// description array.
const RollupTable creationMethodRollup = {creationMethodDesc, 1, IDD_CREATION_METHOD, "Creation Method", 0};
const RollupTable keyboardEntryRollup = {keyboardEntryDesc, 3, IDD_KEYBOARD_ENTRY, "Keyboard Entry", 1};
const RollupTable parametersRollup = {parametersDesc, KnotParamCount, IDD_PARAMETERS, "Parameters", 0};

class KnotKeyboardHandler : public KeyboardEntryHandler {
 public:
  explicit KnotKeyboardHandler(KnotObject* object) : KeyboardEntryHandler(object, KnotObject::rollups) {}

 private:
  float TypedRadius() override { return KnotObject::keyedRadius; }
  Point3 TypedPosition() override { return KnotObject::keyedPosition; }
  // Writes both typed radii into the block at time 0, the minor one as well, though TypedRadius
  // reports only the major one.
  void WriteTypedSize() override {
    static_cast<KnotObject*>(object)->paramBlock->PutValue(KnotRadius, 0, KnotObject::keyedRadius);
    static_cast<KnotObject*>(object)->paramBlock->PutValue(KnotRadius2, 0, KnotObject::keyedRadius2);
  }
};

// Enables the controls that matter for the base curve: P and Q for the knot,
// the warp for the circle. It runs on every message so that an animated
// base curve shows at once, and only while its knot is the one edited.
class KnotParamsHandler final : public ParamMapDialogHandler {
 public:
  explicit KnotParamsHandler(KnotObject* object) : object(object) {}
  BOOL HandleMessage(SceneTime t, IParamMap* map, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) override;
  void DeleteThis() override { delete this; }

  KnotObject* object;

 private:
  // A private destructor leaves DeleteThis as the only way to destroy the handler, so it must be
  // made with new.
  ~KnotParamsHandler() = default;
};

void EnableControls(HWND dialog, const int* ids, int count, bool enable) {
  for (int i = 0; i < count; ++i) EnableWindow(GetDlgItem(dialog, ids[i]), enable);
}

// The map and dialog passed in are ignored; the class's current parameters map is used instead.
BOOL KnotParamsHandler::HandleMessage(SceneTime t, IParamMap*, HWND, UINT, WPARAM, LPARAM) {
  IParamMap* map = KnotObject::rollups.parametersMap;
  // Nothing is done when the rollup is gone or shows another knot, so a handler left from an
  // earlier edit leaves the controls alone.
  if (!map || KnotObject::rollups.editObject != object) return FALSE;
  int baseCurve = 0;
  Interval valid = AlwaysValid;
  object->paramBlock->ReadValue(KnotBaseCurve, t, baseCurve, valid);
  const int knotControls[] = {IDC_P, IDC_Q, IDC_P_SPIN, IDC_Q_SPIN};
  const int warpControls[] = {IDC_WARP_HEIGHT, IDC_WARP_COUNT, IDC_WARP_HEIGHT_SPIN, IDC_WARP_COUNT_SPIN};
  // Base curve 0 enables P and Q, and 1 enables the warp; any other value disables both sets.
  EnableControls(map->DialogWindow(), knotControls, 4, baseCurve == 0);
  EnableControls(map->DialogWindow(), warpControls, 4, baseCurve == 1);
  return FALSE;
}

}  // namespace

// The base class runs first; handlers are attached only to the maps BeginEdit made, since an edit
// without the creating flag shows no Keyboard Entry rollup.
void KnotObject::BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) {
  SimpleObject::BeginEditParams(ip, flags, previous);
  rollups.BeginEdit(ip, this, flags, &creationMethodRollup, &keyboardEntryRollup, parametersRollup, this, paramBlock);
  if (rollups.keyboardEntryMap) rollups.keyboardEntryMap->SetDialogHandler(new KnotKeyboardHandler(this));
  if (rollups.parametersMap) rollups.parametersMap->SetDialogHandler(new KnotParamsHandler(this));
}

void KnotObject::EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) {
  SimpleObject::EndEditParams(ip, flags, next);
  rollups.EndEdit(flags);
  // After the rollups close, the block's values at the current time are kept for the next knot:
  // sides are kept, the radius is not.
  KeepKnotDefaults(paramBlock, ip->CurrentTime());
}
