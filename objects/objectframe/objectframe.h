// The frame of the parametric objects: each object class is a SimpleObject
// whose shape is given by its parameter block. The frame makes the block,
// writes the class-static defaults into it and reads the kept ones back,
// registers the converter of older block layouts, clones, answers the
// display test, keeps the class's rollups between objects, and gives the
// creation rollups access to the class statics (the creation-value array).
#pragma once

#include "interface.h"
#include "iparamm.h"
#include "object.h"
#include "pluginframe.h"

// The descriptor of an object class: shown to the user, a geometry class,
// a new object for each NewInstance. The module adds its title, category
// and ClassID.
template <class ObjectClass>
class ObjectDescriptor : public NewInstanceDescriptor<ObjectClass, Animatable> {
 public:
  int IsUserVisible() override { return 1; }
  SClass_ID SuperClassID() override { return GeometryClass; }
};

// A class static that a table points at: an int, float or Point3 (by type).
struct StaticValue {
  int type;
  void* value;
};

// A parameter whose constructor default is a class static; kept ones are
// read back by EndEditParams so that the next object starts with them.
struct ClassDefault {
  int index;
  StaticValue value;
  bool kept;
};

// Makes the object's block as reference 0 (reporting a missing block through
// assert1) and writes the defaults in table order at time 0.
void CreateObjectBlock(SimpleObject* object, ParamBlockDescID* desc, int count, DWORD version,
                       const ClassDefault* defaults, int defaultCount);
// Reads the kept parameters at t into their class statics.
void KeepClassDefaults(IParamBlock* block, SceneTime t, const ClassDefault* defaults, int defaultCount);

// Load: hands the host a converter from the old layouts to the current one.
IOResult RegisterBlockConverter(ILoad* iload, ParamBlockVersion* oldVersions, int oldVersionCount,
                                ParamBlockVersion* currentVersion, ReferenceMaker* owner);

// Clone: a fresh object of the class whose block is the clone of source's,
// with an empty mesh validity so its mesh is rebuilt on first use.
template <class ObjectClass>
ReferenceTarget* CloneObject(ObjectClass* source, RemapDir& remap) {
  ObjectClass* copy = new ObjectClass;
  copy->ReplaceReference(0, remap.CloneRef(source->paramBlock), TRUE);
  copy->meshValidity = EmptyInterval;
  return copy;
}

// The overrides every object class makes alike, for the ObjectClass that
// derives from this: DeleteThis frees the object in the module that made
// it, Clone copies it with CloneObject.
template <class ObjectClass, class Base = SimpleObject>
class FramedObject : public Base {
 public:
  using Base::Base;
  void DeleteThis() override { delete static_cast<ObjectClass*>(this); }
  ReferenceTarget* Clone(RemapDir& remap) override { return CloneObject(static_cast<ObjectClass*>(this), remap); }
};

// The builders' clamp of a parameter to its limits. A value that is no
// number (a damaged scene) takes the low limit, since the mesh sizes come
// from these values; a negative zero stays as it is.
template <typename T>
T ClampParameter(T value, T low, T high) {
  return !(value >= low) ? low : value > high ? high : value;
}

// ParameterName from the class's table of names, one for each parameter:
// "" for an index outside it.
template <int count>
CStr ParameterNameIn(const char* const (&names)[count], int i) {
  return CStr(i >= 0 && i < count ? names[i] : "");
}

// CanDisplay of the objects with a radius as float parameter 0: 1 unless it
// is zero (of either sign) at t.
int RadiusDisplayable(IParamBlock* block, SceneTime t);

// The creation-value array: PutValue and ReadValue of an index whose table
// entry has the value's type reach the class static; anything else is
// ignored. Both answer 1 in every case, and the validity is left alone.
class CreationValueArray : public IParamArray {
 public:
  CreationValueArray(const StaticValue* values, int count) : values_(values), count_(count) {}
  BOOL PutValue(int i, SceneTime t, float value) override;
  BOOL PutValue(int i, SceneTime t, int value) override;
  BOOL PutValue(int i, SceneTime t, const Point3& value) override;
  BOOL ReadValue(int i, SceneTime t, float& value, Interval& valid) override;
  BOOL ReadValue(int i, SceneTime t, int& value, Interval& valid) override;
  BOOL ReadValue(int i, SceneTime t, Point3& value, Interval& valid) override;

 private:
  template <typename T>
  T* Static(int i, int type) const;

  const StaticValue* values_;
  int count_;
};

// One rollup of a class: its bindings, template, title and rollup flags.
struct RollupTable {
  ParamUIDesc* desc;
  int count;
  int templateId;
  const char* title;
  DWORD flags;
};

// The rollups of an object class, shared by all its objects. They live from
// the first BeginEditParams to an EndEditParams with EndEditRemoveUI and are
// rebound to each object edited in between.
struct ClassRollups {
  IObjParam* editInterface = nullptr;
  // The object whose edit is open (between BeginEdit and EndEdit): the
  // handlers act only for it, since the kept rollups outlive the objects
  // they were attached for (an aborted creation frees its object).
  Animatable* editObject = nullptr;
  IParamMap* creationMethodMap = nullptr;
  IParamMap* keyboardEntryMap = nullptr;
  IParamMap* parametersMap = nullptr;

  // Rebinds every kept rollup to this object (the creation rollups to its
  // creation values, the parameters rollup to its block) and creates the
  // ones missing: the creation rollups only while creating (null tables for
  // a class without them). So no rollup ever stays bound to an earlier
  // object, whichever of them were kept.
  void BeginEdit(IObjParam* ip, Animatable* object, DWORD flags, const RollupTable* creationMethod,
                 const RollupTable* keyboardEntry, const RollupTable& parameters, IParamArray* creationValues,
                 IParamBlock* block);
  // Clears editInterface and editObject; with EndEditRemoveUI destroys the
  // rollups, otherwise unbinds them until the next BeginEdit.
  void EndEdit(DWORD flags);
  // RefreshParamUI: the parameters rollup shows the block's values again.
  void Refresh();
};
