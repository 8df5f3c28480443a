// Parameter blocks: an object's animatable values, addressed by index, with
// their layout described by a table of ParamBlockDescID records. A block is
// a reference target; a change of a value tells its dependents (RefMsgChange)
// so that their caches go stale.
#pragma once

#include <vector>

#include "animatable.h"
#include "ioapi.h"

class IParamBlock;
class ParamDimension;
class UserType;

// The host's class of parameter blocks (as saved in scenes).
const SClass_ID ParamBlockClass = 0x8;
const Class_ID ParamBlockClassID(0x8, 0);

// Entry types.
const int ParamFloat = 0;
const int ParamInt = 1;
const int ParamPoint3 = 2;

struct ParamBlockDescID {
  int type;
  UserType* user;
  BOOL animatable;
  DWORD id;
};

struct ParamBlockVersion {
  ParamBlockDescID* desc;
  int count;
  DWORD version;
};

// Access to values by index and time. Every operation answers FALSE here;
// blocks and the objects' creation-value arrays give them meaning.
class HOST3D_API IParamArray {
 public:
  virtual ~IParamArray();
  virtual BOOL PutValue(int i, SceneTime t, float value);
  virtual BOOL PutValue(int i, SceneTime t, int value);
  virtual BOOL PutValue(int i, SceneTime t, const Point3& value);
  virtual BOOL ReadValue(int i, SceneTime t, float& value, Interval& valid);
  virtual BOOL ReadValue(int i, SceneTime t, int& value, Interval& valid);
  virtual BOOL ReadValue(int i, SceneTime t, Point3& value, Interval& valid);
};

class HOST3D_API IParamBlock : public ReferenceTarget, public IParamArray {
 public:
  // An empty block (no entries, version 0); the loader fills it.
  IParamBlock();
  IParamBlock(const ParamBlockDescID* desc, int count, DWORD version);

  Class_ID ClassID() override;
  SClass_ID SuperClassID() override;
  ReferenceTarget* Clone(RemapDir& remap) override;
  IOResult Save(ISave* isave) override;
  IOResult Load(ILoad* iload) override;

  // A value of the entry's own type is stored (an entry of another type, or
  // an index out of range, answers FALSE and nothing changes). On an entry
  // without keys it is the constant value; on an animated entry every key
  // moves by the difference from the value at t, so the animation keeps its
  // shape.
  BOOL PutValue(int i, SceneTime t, float value) override;
  BOOL PutValue(int i, SceneTime t, int value) override;
  BOOL PutValue(int i, SceneTime t, const Point3& value) override;
  // The value at t, linear between keys and held before the first and after
  // the last. valid is narrowed to t alone for an entry with two or more
  // keys and left alone for a constant one.
  BOOL ReadValue(int i, SceneTime t, float& value, Interval& valid) override;
  BOOL ReadValue(int i, SceneTime t, int& value, Interval& valid) override;
  BOOL ReadValue(int i, SceneTime t, Point3& value, Interval& valid) override;

  int NumParams() const { return int(entries_.size()); }
  int GetParameterType(int i) const;
  DWORD GetVersion() const { return version_; }
  const ParamBlockDescID& GetDesc(int i) const { return entries_[i].desc; }
  // The index of the entry with this id, or -1.
  int IndexOfID(DWORD id) const;

  // Animation keys: a key of the entry's type at t (replacing one at t).
  BOOL SetKey(int i, SceneTime t, float value);
  BOOL SetKey(int i, SceneTime t, int value);
  BOOL SetKey(int i, SceneTime t, const Point3& value);
  int KeyCount(int i) const;

  // What the block's owner calls entry i (through RefMsgParamName and
  // RefMsgParamDim to the dependents): "" and defaultDim when none says.
  CStr GetParamName(int i);
  ParamDimension* GetParamDimension(int i);

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    Point3 p;
  };
  struct Key {
    SceneTime t;
    Value v;
  };
  struct Entry {
    ParamBlockDescID desc;
    Value value;
    std::vector<Key> keys;
  };

  template <typename T>
  BOOL Put(int i, SceneTime t, const T& value);
  template <typename T>
  BOOL Read(int i, SceneTime t, T& value, Interval& valid);
  template <typename T>
  BOOL AddKey(int i, SceneTime t, const T& value);
  bool Holds(int i, int type) const;
  Value ValueAt(const Entry& entry, SceneTime t) const;
  void Changed();
  // Takes the values and keys of old's entries, read as layout says, into
  // the entries with the same ids.
  void TakeValuesFrom(const IParamBlock& old, const ParamBlockVersion& layout);

  std::vector<Entry> entries_;
  DWORD version_ = 0;

  friend class ParamBlockPLCB;
};

HOST3D_API IParamBlock* CreateParameterBlock(const ParamBlockDescID* desc, int count, DWORD version);

// The converter an object registers while it loads: after the load it
// replaces a block of an older version at reference refIndex of owner by a
// block of the current version. The saved entries are read in the order of
// that version's old table, which gives each its type and id (an entry saved
// with another type is passed over); each goes to the current entry with
// its id. A value changes type by a numeric cast between int and float (a
// fraction is truncated toward zero, held to the int range, a NaN becomes
// 0), a point entry takes only a point; current entries without an old
// counterpart keep the fresh block's initial value 0. A block whose version
// is current, or is none of the old versions, is left as it is.
class HOST3D_API ParamBlockPLCB : public PostLoadCallback {
 public:
  ParamBlockPLCB(ParamBlockVersion* oldVersions, int oldVersionCount, ParamBlockVersion* currentVersion,
                 ReferenceMaker* owner, int refIndex);
  void proc(ILoad* iload) override;

  ParamBlockVersion* oldVersions;
  int oldVersionCount;
  ParamBlockVersion* currentVersion;
  ReferenceMaker* owner;
  int refIndex;
};
