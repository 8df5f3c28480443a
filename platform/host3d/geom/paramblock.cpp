/*
 * Parameter blocks hold typed entries, each either a constant value or a time-sorted list of keys
 * read with linear interpolation. Writes and new keys notify dependents with RefMsgChange.
 * Parameter names and dimensions are asked of dependents through query structs passed in the
 * PartID. Save writes a layout chunk and a values chunk, which Load reads back into fresh entries.
 * After a load, ParamBlockPLCB replaces a block saved under an older version with a new block
 * built from the current table, carrying each old entry across by the id its old table gives it.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "chunkio.h"
#include "iparamb.h"
#include "paramdim.h"

IParamArray::~IParamArray() = default;
BOOL IParamArray::PutValue(int, SceneTime, float) { return FALSE; }
BOOL IParamArray::PutValue(int, SceneTime, int) { return FALSE; }
BOOL IParamArray::PutValue(int, SceneTime, const Point3&) { return FALSE; }
BOOL IParamArray::ReadValue(int, SceneTime, float&, Interval&) { return FALSE; }
BOOL IParamArray::ReadValue(int, SceneTime, int&, Interval&) { return FALSE; }
BOOL IParamArray::ReadValue(int, SceneTime, Point3&, Interval&) { return FALSE; }

namespace {
// Chunks of a saved block: its layout, then the values and keys of its entries.
const USHORT LayoutChunk = 0x0100;
const USHORT ValuesChunk = 0x0110;

// Maps a value type to its entry type tag, so the templates reject an entry of another type; any
// other value type does not compile.
template <typename T>
struct TypeOf;
template <>
struct TypeOf<float> {
  static const int type = ParamFloat;
};
template <>
struct TypeOf<int> {
  static const int type = ParamInt;
};
template <>
struct TypeOf<Point3> {
  static const int type = ParamPoint3;
};
}  // namespace

IParamBlock::IParamBlock() = default;

IParamBlock::IParamBlock(const ParamBlockDescID* desc, int count, DWORD version) : version_(version) {
  for (int i = 0; i < count; ++i) entries_.push_back({desc[i], Value(), {}});
}

IParamBlock* CreateParameterBlock(const ParamBlockDescID* desc, int count, DWORD version) {
  return new IParamBlock(desc, count, version);
}

Class_ID IParamBlock::ClassID() { return ParamBlockClassID; }
SClass_ID IParamBlock::SuperClassID() { return ParamBlockClass; }

ReferenceTarget* IParamBlock::Clone(RemapDir&) {
  IParamBlock* copy = new IParamBlock();
  // Only the entries and the version are copied into a fresh block.
  copy->entries_ = entries_;
  copy->version_ = version_;
  return copy;
}

bool IParamBlock::Holds(int i, int type) const { return i >= 0 && i < NumParams() && entries_[i].desc.type == type; }

int IParamBlock::GetParameterType(int i) const { return i >= 0 && i < NumParams() ? entries_[i].desc.type : -1; }

int IParamBlock::IndexOfID(DWORD id) const {
  for (int i = 0; i < NumParams(); ++i)
    if (entries_[i].desc.id == id) return i;
  return -1;
}

int IParamBlock::KeyCount(int i) const { return i >= 0 && i < NumParams() ? int(entries_[i].keys.size()) : 0; }

namespace {
// The field of a value that holds a T.
template <typename T>
T& Field(float& f, int& i, Point3& p);
template <>
float& Field<float>(float& f, int&, Point3&) {
  return f;
}
template <>
int& Field<int>(float&, int& i, Point3&) {
  return i;
}
template <>
Point3& Field<Point3>(float&, int&, Point3& p) {
  return p;
}

float Blend(float a, float b, double f) { return a + (b - a) * float(f); }
// Reckoned in double, so keys at the ends of the int range do not overflow;
// the result stays between the two keys.
int Blend(int a, int b, double f) {
  // For a = INT_MIN, b = INT_MAX and f = 0.5: v = round(-0.5) = -1, which lies between the keys.
  double v = std::round(a + (double(b) - double(a)) * f);
  return int(std::min(std::max(v, double(std::min(a, b))), double(std::max(a, b))));
}
Point3 Blend(const Point3& a, const Point3& b, double f) { return a + (b - a) * float(f); }
}  // namespace

IParamBlock::Value IParamBlock::ValueAt(const Entry& entry, SceneTime t) const {
  const std::vector<Key>& keys = entry.keys;
  // Without keys the constant value holds. Before the first key or after the last, that key's
  // value holds.
  if (keys.empty()) return entry.value;
  if (t <= keys.front().t) return keys.front().v;
  if (t >= keys.back().t) return keys.back().v;
  // Here front.t < t < back.t, so next is past the first key and before end. Keys 10 at 0 and 30
  // at 100 give f = 0.25 at t = 25, so a float entry reads 15.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](SceneTime t, const Key& k) { return t < k.t; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  double f = (double(t) - double(a.t)) / (double(b.t) - double(a.t));
  Value v;
  // All three fields are blended whatever the entry's type; only the matching one is read.
  v.f = Blend(a.v.f, b.v.f, f);
  v.i = Blend(a.v.i, b.v.i, f);
  v.p = Blend(a.v.p, b.v.p, f);
  return v;
}

void IParamBlock::Changed() { NotifyDependents(AlwaysValid, PartAll, RefMsgChange); }

template <typename T>
BOOL IParamBlock::Put(int i, SceneTime t, const T& value) {
  if (!Holds(i, TypeOf<T>::type)) return FALSE;
  Entry& entry = entries_[i];
  // With keys, every key is shifted by the difference at t, so the curve keeps its shape and
  // passes through value there. For example, with keys 10 at 0 and 30 at 100, setting 25 at t = 50
  // (where the value is 20) gives keys 15 and 35.
  if (entry.keys.empty()) {
    Value& v = entry.value;
    Field<T>(v.f, v.i, v.p) = value;
  } else {
    Value now = ValueAt(entry, t);
    T delta = value - Field<T>(now.f, now.i, now.p);
    for (Key& key : entry.keys) {
      T& field = Field<T>(key.v.f, key.v.i, key.v.p);
      field = field + delta;
    }
  }
  Changed();
  return TRUE;
}

template <typename T>
BOOL IParamBlock::Read(int i, SceneTime t, T& value, Interval& valid) {
  if (!Holds(i, TypeOf<T>::type)) return FALSE;
  Value v = ValueAt(entries_[i], t);
  value = Field<T>(v.f, v.i, v.p);
  // Validity is left alone for a constant or a single key. When the value varies over time, it is
  // intersected with the instant t.
  if (entries_[i].keys.size() > 1) valid &= Interval(t, t);
  return TRUE;
}

template <typename T>
BOOL IParamBlock::AddKey(int i, SceneTime t, const T& value) {
  if (!Holds(i, TypeOf<T>::type)) return FALSE;
  std::vector<Key>& keys = entries_[i].keys;
  // at is the first key not before t. A key at exactly t has its value replaced; otherwise a new
  // key with a default value is inserted there, keeping the keys sorted.
  auto at = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, SceneTime t) { return k.t < t; });
  if (at == keys.end() || at->t != t) at = keys.insert(at, Key{t, Value()});
  Field<T>(at->v.f, at->v.i, at->v.p) = value;
  Changed();
  return TRUE;
}

BOOL IParamBlock::PutValue(int i, SceneTime t, float value) { return Put(i, t, value); }
BOOL IParamBlock::PutValue(int i, SceneTime t, int value) { return Put(i, t, value); }
BOOL IParamBlock::PutValue(int i, SceneTime t, const Point3& value) { return Put(i, t, value); }
BOOL IParamBlock::ReadValue(int i, SceneTime t, float& value, Interval& valid) { return Read(i, t, value, valid); }
BOOL IParamBlock::ReadValue(int i, SceneTime t, int& value, Interval& valid) { return Read(i, t, value, valid); }
BOOL IParamBlock::ReadValue(int i, SceneTime t, Point3& value, Interval& valid) { return Read(i, t, value, valid); }
BOOL IParamBlock::SetKey(int i, SceneTime t, float value) { return AddKey(i, t, value); }
BOOL IParamBlock::SetKey(int i, SceneTime t, int value) { return AddKey(i, t, value); }
BOOL IParamBlock::SetKey(int i, SceneTime t, const Point3& value) { return AddKey(i, t, value); }

CStr IParamBlock::GetParamName(int i) {
  ParamNameQuery query{CStr(""), i};
  PartID part = PartID(&query);
  // SimpleObject::NotifyRefChanged fills the query; if no dependent answers, the name stays empty.
  NotifyDependents(AlwaysValid, part, RefMsgParamName, NotifyAll, FALSE);
  return query.name;
}

ParamDimension* IParamBlock::GetParamDimension(int i) {
  ParamDimQuery query{defaultDim, i};
  PartID part = PartID(&query);
  NotifyDependents(AlwaysValid, part, RefMsgParamDim, NotifyAll, FALSE);
  return query.dim;
}

// Saving and loading.

namespace {
void PutValueOf(ISave* isave, int type, float f, int i, const Point3& p) {
  if (type == ParamFloat) chunkio::PutFloat(isave, f);
  // An int is stored as its bit pattern in a DWORD.
  if (type == ParamInt) chunkio::PutU32(isave, DWORD(i));
  if (type == ParamPoint3)
    for (int k = 0; k < 3; ++k) chunkio::PutFloat(isave, p[k]);
}

bool GetValueOf(ILoad* iload, int type, float& f, int& i, Point3& p) {
  DWORD bits;
  if (type == ParamFloat) return chunkio::GetFloat(iload, f);
  if (type == ParamInt) {
    if (!chunkio::GetU32(iload, bits)) return false;
    i = int(bits);
    return true;
  }
  // Any other type tag is read as a point; Load admits only the three known tags.
  return chunkio::GetFloat(iload, p.x) && chunkio::GetFloat(iload, p.y) && chunkio::GetFloat(iload, p.z);
}
}  // namespace

// The layout chunk holds the version, the count, then type, id and animatable for each entry. The
// values chunk holds, for each entry, its constant value and key count, then the time and value of
// each key.
IOResult IParamBlock::Save(ISave* isave) {
  isave->BeginChunk(LayoutChunk);
  chunkio::PutU32(isave, version_);
  chunkio::PutU32(isave, DWORD(entries_.size()));
  for (const Entry& entry : entries_) {
    chunkio::PutU32(isave, DWORD(entry.desc.type));
    chunkio::PutU32(isave, entry.desc.id);
    chunkio::PutU32(isave, DWORD(entry.desc.animatable));
  }
  isave->EndChunk();
  isave->BeginChunk(ValuesChunk);
  for (Entry& entry : entries_) {
    int type = entry.desc.type;
    PutValueOf(isave, type, entry.value.f, entry.value.i, entry.value.p);
    chunkio::PutU32(isave, DWORD(entry.keys.size()));
    for (Key& key : entry.keys) {
      chunkio::PutU32(isave, DWORD(key.t));
      PutValueOf(isave, type, key.v.f, key.v.i, key.v.p);
    }
  }
  isave->EndChunk();
  return IoOk;
}

namespace {
bool KnownType(DWORD type) { return type == ParamFloat || type == ParamInt || type == ParamPoint3; }
}  // namespace

// Entries are read one at a time, so a count larger than the data ends in a
// short read rather than in a huge allocation.
IOResult IParamBlock::Load(ILoad* iload) {
  // Entries are parsed into locals and committed only at the end, so a failed load leaves the
  // block's entries and version as they were.
  std::vector<Entry> entries;
  bool haveLayout = false;
  DWORD version = 0, count = 0;
  while (iload->OpenChunk() == IoOk) {
    if (iload->CurChunkID() == LayoutChunk) {
      if (!chunkio::GetU32(iload, version) || !chunkio::GetU32(iload, count)) return IoError;
      for (DWORD n = 0; n < count; ++n) {
        DWORD type, id, animatable;
        if (!chunkio::GetU32(iload, type) || !chunkio::GetU32(iload, id) || !chunkio::GetU32(iload, animatable))
          return IoError;
        if (!KnownType(type)) return IoError;
        entries.push_back({{int(type), nullptr, BOOL(animatable), id}, Value(), {}});
      }
      haveLayout = true;
    } else if (iload->CurChunkID() == ValuesChunk) {
      // A values chunk before any layout has no entries to fill and is rejected; chunks with other
      // ids are skipped by CloseChunk.
      if (!haveLayout) return IoError;
      for (Entry& entry : entries) {
        int type = entry.desc.type;
        DWORD keyCount, t;
        if (!GetValueOf(iload, type, entry.value.f, entry.value.i, entry.value.p)) return IoError;
        if (!chunkio::GetU32(iload, keyCount)) return IoError;
        for (DWORD k = 0; k < keyCount; ++k) {
          Key key{0, Value()};
          if (!chunkio::GetU32(iload, t) || !GetValueOf(iload, type, key.v.f, key.v.i, key.v.p)) return IoError;
          key.t = SceneTime(t);
          // Key times must rise strictly, as ValueAt's binary search and AddKey's ordering need.
          if (!entry.keys.empty() && entry.keys.back().t >= key.t) return IoError;
          entry.keys.push_back(key);
        }
      }
    }
    iload->CloseChunk();
  }
  if (!haveLayout) return IoError;
  entries_ = std::move(entries);
  version_ = version;
  return IoOk;
}

// Version conversion after a load.

namespace {
// A float into an int entry: truncated toward zero and held to the int
// range; a NaN, which has no place in it, becomes 0.
int TruncateToInt(float f) {
  // 2147483648.0f is 2^31, the first float past INT_MAX; -3.7 becomes -3 and 3e9 becomes INT_MAX.
  if (std::isnan(f)) return 0;
  if (f >= 2147483648.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return int(f);
}

// The numeric cast between int and float entries; a point takes only a point.
bool CastValue(int fromType, float f, int i, const Point3& p, int toType, float& toF, int& toI, Point3& toP) {
  if (toType == ParamPoint3 || fromType == ParamPoint3) {
    if (toType != fromType) return false;
    toP = p;
    return true;
  }
  // Converting int to float may round values beyond 2^24.
  if (toType == ParamFloat) toF = fromType == ParamFloat ? f : float(i);
  if (toType == ParamInt) toI = fromType == ParamInt ? i : TruncateToInt(f);
  return true;
}
}  // namespace

// A saved block keeps its entries in the order of its version's table; the
// module's old table says what each one is. The ids the save wrote beside
// them are not asked, so that the module's table decides, as it does where
// a save holds no ids. An entry saved with another type than the table's
// has no meaning the table gives, and is passed over.
void IParamBlock::TakeValuesFrom(const IParamBlock& old, const ParamBlockVersion& layout) {
  // Old entries are matched to the old table by position, and only the first count shared by both
  // are used.
  int count = std::min(layout.count, old.NumParams());
  for (int k = 0; k < count; ++k) {
    const Entry& from = old.entries_[k];
    const ParamBlockDescID& was = layout.desc[k];
    if (from.desc.type != was.type) continue;
    int index = IndexOfID(was.id);
    // An id the current table lacks is dropped.
    if (index < 0) continue;
    Entry& to = entries_[index];
    int fromType = was.type, toType = to.desc.type;
    if (!CastValue(fromType, from.value.f, from.value.i, from.value.p, toType, to.value.f, to.value.i, to.value.p))
      continue;
    // The value cast succeeded, so casting the keys, with the same two types, cannot fail.
    to.keys.clear();
    for (const Key& key : from.keys) {
      Key k{key.t, Value()};
      CastValue(fromType, key.v.f, key.v.i, key.v.p, toType, k.v.f, k.v.i, k.v.p);
      to.keys.push_back(k);
    }
  }
}

ParamBlockPLCB::ParamBlockPLCB(ParamBlockVersion* oldVersions, int oldVersionCount, ParamBlockVersion* currentVersion,
                               ReferenceMaker* owner, int refIndex)
    : oldVersions(oldVersions),
      oldVersionCount(oldVersionCount),
      currentVersion(currentVersion),
      owner(owner),
      refIndex(refIndex) {}

// Runs after the whole load. It acts only when the reference holds a block whose version differs
// from the current one and appears in the old tables.
void ParamBlockPLCB::proc(ILoad*) {
  auto* old = dynamic_cast<IParamBlock*>(owner->GetReference(refIndex));
  if (!old || old->GetVersion() == currentVersion->version) return;
  const ParamBlockVersion* layout = nullptr;
  for (int v = 0; v < oldVersionCount; ++v)
    if (oldVersions[v].version == old->GetVersion()) layout = &oldVersions[v];
  if (!layout) return;
  // Entries the old block does not supply keep the fresh block's initial values.
  IParamBlock* fresh = CreateParameterBlock(currentVersion->desc, currentVersion->count, currentVersion->version);
  fresh->TakeValuesFrom(*old, *layout);
  owner->ReplaceReference(refIndex, fresh, TRUE);
}
