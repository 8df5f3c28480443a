/*
 * Supplies what the parametric objects share: making the parameter block and writing class-static
 * defaults into it, reading kept ones back, registering a load-time converter, the radius display
 * test, the creation-value array over class statics, and the rollups a class keeps between
 * objects. A StaticValue pairs a type tag with a pointer to a static, and WriteStatic, ReadStatic
 * and CreationValueArray choose the cast by that tag. ClassRollups expects BeginEdit before
 * EndEdit; between them, editObject names the object the rollup handlers may act for.
 */
#include "objectframe.h"

#include "assert1.h"
#include "pluginframe.h"

namespace {

void WriteStatic(IParamBlock* block, int index, const StaticValue& value) {
  // A type other than float, int or Point3 writes nothing.
  if (value.type == ParamFloat) block->PutValue(index, 0, *static_cast<float*>(value.value));
  if (value.type == ParamInt) block->PutValue(index, 0, *static_cast<int*>(value.value));
  if (value.type == ParamPoint3) block->PutValue(index, 0, *static_cast<Point3*>(value.value));
}

void ReadStatic(IParamBlock* block, int index, SceneTime t, const StaticValue& value) {
  // The validity read back is not used; it only satisfies ReadValue's signature.
  Interval valid = AlwaysValid;
  if (value.type == ParamFloat) block->ReadValue(index, t, *static_cast<float*>(value.value), valid);
  if (value.type == ParamInt) block->ReadValue(index, t, *static_cast<int*>(value.value), valid);
  if (value.type == ParamPoint3) block->ReadValue(index, t, *static_cast<Point3*>(value.value), valid);
}

}  // namespace

void CreateObjectBlock(SimpleObject* object, ParamBlockDescID* desc, int count, DWORD version,
                       const ClassDefault* defaults, int defaultCount) {
  object->MakeRefByID(AlwaysValid, 0, CreateParameterBlock(desc, count, version));
  // paramBlock is tested only after the reference is made, since the block reaches the object
  // through reference 0.
  if (!object->paramBlock) {
    assert1(__LINE__, __FILE__);
    return;
  }
  // Defaults are written in table order, so a later entry for the same index overrides an earlier
  // one.
  for (int i = 0; i < defaultCount; ++i) WriteStatic(object->paramBlock, defaults[i].index, defaults[i].value);
}

void KeepClassDefaults(IParamBlock* block, SceneTime t, const ClassDefault* defaults, int defaultCount) {
  // Without a block nothing is read and the statics keep their values.
  if (!block) return;
  for (int i = 0; i < defaultCount; ++i)
    if (defaults[i].kept) ReadStatic(block, defaults[i].index, t, defaults[i].value);
}

IOResult RegisterBlockConverter(ILoad* iload, ParamBlockVersion* oldVersions, int oldVersionCount,
                                ParamBlockVersion* currentVersion, ReferenceMaker* owner) {
  iload->RegisterAfterLoad(new ParamBlockPLCB(oldVersions, oldVersionCount, currentVersion, owner, 0));
  return IoOk;
}

int RadiusDisplayable(IParamBlock* block, SceneTime t) {
  float radius = 0.0f;
  Interval valid = AlwaysValid;
  // Without a block the radius stays 0, so the object is not displayable. A -0 radius also
  // compares equal to 0 and gives 0.
  if (block) block->ReadValue(0, t, radius, valid);
  return radius != 0.0f ? 1 : 0;
}

template <typename T>
T* CreationValueArray::Static(int i, int type) const {
  // An index outside the table or a type mismatch yields null, which every PutValue and ReadValue
  // below treats as nothing to do.
  if (i < 0 || i >= count_ || values_[i].type != type) return nullptr;
  return static_cast<T*>(values_[i].value);
}

BOOL CreationValueArray::PutValue(int i, SceneTime, float value) {
  // TRUE is returned even when the value was ignored.
  if (float* p = Static<float>(i, ParamFloat)) *p = value;
  return TRUE;
}
BOOL CreationValueArray::PutValue(int i, SceneTime, int value) {
  if (int* p = Static<int>(i, ParamInt)) *p = value;
  return TRUE;
}
BOOL CreationValueArray::PutValue(int i, SceneTime, const Point3& value) {
  if (Point3* p = Static<Point3>(i, ParamPoint3)) *p = value;
  return TRUE;
}
BOOL CreationValueArray::ReadValue(int i, SceneTime, float& value, Interval&) {
  if (float* p = Static<float>(i, ParamFloat)) value = *p;
  return TRUE;
}
BOOL CreationValueArray::ReadValue(int i, SceneTime, int& value, Interval&) {
  if (int* p = Static<int>(i, ParamInt)) value = *p;
  return TRUE;
}
BOOL CreationValueArray::ReadValue(int i, SceneTime, Point3& value, Interval&) {
  if (Point3* p = Static<Point3>(i, ParamPoint3)) value = *p;
  return TRUE;
}

namespace {

// A kept map is rebound; a missing one is made when wanted.
void BindRollup(IParamMap*& map, const RollupTable* table, bool wanted, IParamArray* source, IObjParam* ip) {
  // A kept map is only pointed at the new source, which is the creation values or the block,
  // whichever was passed.
  if (map) {
    map->SetValueSource(source);
    return;
  }
  // A null table, for a class without that rollup, or a rollup not wanted outside creation,
  // creates nothing.
  if (!wanted || !table) return;
  map = CreateCPParamMap(table->desc, table->count, source, ip, hInstance, MAKEINTRESOURCE(table->templateId),
                         table->title, table->flags);
}

void DestroyRollup(IParamMap*& map) {
  if (map) DestroyCPParamMap(map);
  map = nullptr;
}

}  // namespace

void ClassRollups::BeginEdit(IObjParam* ip, Animatable* object, DWORD flags, const RollupTable* creationMethod,
                             const RollupTable* keyboardEntry, const RollupTable& parameters,
                             IParamArray* creationValues, IParamBlock* block) {
  editInterface = ip;
  editObject = object;
  bool creating = (flags & EditFlagCreating) != 0;
  BindRollup(creationMethodMap, creationMethod, creating, creationValues, ip);
  BindRollup(keyboardEntryMap, keyboardEntry, creating, creationValues, ip);
  // The parameters rollup is always wanted and always shows the object's block.
  BindRollup(parametersMap, &parameters, true, block, ip);
}

// Kept rollups are unbound until the next object's edit binds them: the
// object they showed may be freed before then (an aborted creation).
void ClassRollups::EndEdit(DWORD flags) {
  editInterface = nullptr;
  editObject = nullptr;
  for (IParamMap** map : {&creationMethodMap, &keyboardEntryMap, &parametersMap}) {
    if (flags & EndEditRemoveUI)
      DestroyRollup(*map);
    else if (*map)
      (*map)->SetValueSource(nullptr);
  }
}

void ClassRollups::Refresh() {
  // Before the first BeginEdit, or after the rollups were removed, there is nothing to refresh.
  if (parametersMap) parametersMap->RefreshControls();
}
