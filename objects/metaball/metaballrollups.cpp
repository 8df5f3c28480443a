// The sphere's three rollups, their bindings and the keyboard entry.
#include "creationprotocol.h"
#include "metaball.h"
#include "resources/resource.h"

namespace {

const int methodButtons[] = {IDC_DIAMETER, IDC_RADIUS_METHOD};
// Chop stands first, so the radio group stores 0 for chop and 1 for squash. The mesh builder reads
// that non-zero value as squash.
const int cutButtons[] = {IDC_CHOP, IDC_SQUASH};

ParamUIDesc creationMethodDesc[] = {
    ParamUIDesc(0, RadioGroupControl, methodButtons, 2),
};

// Indices 1 and 2 belong to this table alone. They cover the position, through three edits with
// spinners over -1e8 to 1e8, and a radius of at least 0 on the parameters' own radius ids.
ParamUIDesc keyboardEntryDesc[] = {
    ParamUIDesc(1, WorldUnitsEdit, IDC_POS_X, IDC_POS_X_SPIN, IDC_POS_Y, IDC_POS_Y_SPIN, IDC_POS_Z, IDC_POS_Z_SPIN,
                -1e8f, 1e8f, -1.0f, defaultDim),
    ParamUIDesc(2, WorldUnitsEdit, IDC_RADIUS, IDC_RADIUS_SPIN, 0.0f, 1e30f, -1.0f, defaultDim),
};

// In index order; the template shows Hardness under Segments.
ParamUIDesc parametersDesc[] = {
    ParamUIDesc(MetaballRadius, WorldUnitsEdit, IDC_RADIUS, IDC_RADIUS_SPIN, 0.0f, 1e30f, -1.0f, defaultDim),
    ParamUIDesc(MetaballSegments, IntEdit, IDC_SEGMENTS, IDC_SEGMENTS_SPIN, 4.0f, 1000.0f, 0.1f, defaultDim),
    ParamUIDesc(MetaballSmooth, CheckBoxControl, IDC_SMOOTH),
    ParamUIDesc(MetaballHemisphere, FloatEdit, IDC_HEMISPHERE, IDC_HEMISPHERE_SPIN, 0.0f, 1.0f, 0.005f, defaultDim),
    ParamUIDesc(MetaballSquash, RadioGroupControl, cutButtons, 2),
    ParamUIDesc(MetaballBaseToPivot, CheckBoxControl, IDC_BASE_TO_PIVOT),
    ParamUIDesc(MetaballStrength, FloatEdit, IDC_STRENGTH, IDC_STRENGTH_SPIN, -10.0f, 10.0f, -1.0f, defaultDim),
};

// Each table's count is the number of its entries. The parameters table has one entry per
// MetaballParam index.
const RollupTable creationMethodRollup = {creationMethodDesc, 1, IDD_CREATION_METHOD, "Creation Method", 0};
const RollupTable keyboardEntryRollup = {keyboardEntryDesc, 2, IDD_KEYBOARD_ENTRY, "Keyboard Entry", 1};
const RollupTable parametersRollup = {parametersDesc, MetaballParamCount, IDD_PARAMETERS, "Parameters", 0};

// Gives the base handler the radius and position kept in MetaballObject's static fields, which
// every sphere shares. It writes that radius into this sphere's Radius at time 0.
class MetaballKeyboardHandler : public KeyboardEntryHandler {
 public:
  explicit MetaballKeyboardHandler(MetaballObject* object) : KeyboardEntryHandler(object, MetaballObject::rollups) {}

 private:
  float TypedRadius() override { return MetaballObject::keyedRadius; }
  Point3 TypedPosition() override { return MetaballObject::keyedPosition; }
  void WriteTypedSize() override {
    static_cast<MetaballObject*>(object)->paramBlock->PutValue(MetaballRadius, 0, MetaballObject::keyedRadius);
  }
};

}  // namespace

void MetaballObject::BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) {
  SimpleObject::BeginEditParams(ip, flags, previous);
  rollups.BeginEdit(ip, this, flags, &creationMethodRollup, &keyboardEntryRollup, parametersRollup, this, paramBlock);
  // The keyboard-entry map can be null after BeginEdit, so the handler is attached only when the
  // map exists.
  if (rollups.keyboardEntryMap) rollups.keyboardEntryMap->SetDialogHandler(new MetaballKeyboardHandler(this));
}

void MetaballObject::EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) {
  SimpleObject::EndEditParams(ip, flags, next);
  rollups.EndEdit(flags);
  // Called only after the rollups are closed, with the block and the interface's current time.
  KeepMetaballDefaults(paramBlock, ip->CurrentTime());
}
