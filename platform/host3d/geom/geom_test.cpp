// References, parameter blocks, scene chunks and version conversion.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "interface.h"
#include "ioapi.h"
#include "iparamb.h"
#include "mesh.h"
#include "object.h"
#include "paramdim.h"
#include "viewexp.h"

namespace {

// Counts Target destructions. The References fixture resets it before each of its tests.
int targetsDeleted = 0;

class Target : public ReferenceTarget {
 public:
  explicit Target(int value = 0) : value(value) {}
  ~Target() override { ++targetsDeleted; }
  // Copies only the value; a clone has no references and no dependents.
  ReferenceTarget* Clone(RemapDir&) override { return new Target(value); }
  int value;
};

// A maker with two references that logs what it is told.
class Maker : public ReferenceTarget {
 public:
  explicit Maker(SClass_ID sclass = 0x77, RefResult answer = RefSucceed) : sclass_(sclass), answer_(answer) {}
  // Dropping its references on destruction is what lets a target with no other dependent go, as
  // SharedTargetSurvivesUntilLastReferenceGoes checks.
  ~Maker() override { DeleteAllRefsFromMe(); }
  SClass_ID SuperClassID() override { return sclass_; }
  int NumRefs() override { return 2; }
  RefTargetHandle GetReference(int i) override { return refs[i]; }
  void SetReference(int i, RefTargetHandle target) override { refs[i] = target; }
  // Records every notification and returns the answer it was built with, so a maker built with
  // RefStop stops the message there.
  RefResult NotifyRefChanged(Interval, RefTargetHandle target, PartID&, RefMessage message) override {
    told.push_back({target, message});
    return answer_;
  }
  RefTargetHandle refs[2] = {nullptr, nullptr};
  std::vector<std::pair<RefTargetHandle, RefMessage>> told;

 private:
  SClass_ID sclass_;
  RefResult answer_;
};

class References : public ::testing::Test {
 protected:
  void SetUp() override { targetsDeleted = 0; }
};

TEST_F(References, MakeAndReplaceKeepDependentsInStep) {
  Maker maker;
  Target* a = new Target(1);
  Target* b = new Target(2);
  EXPECT_EQ(maker.MakeRefByID(AlwaysValid, 0, a), RefSucceed);
  EXPECT_EQ(maker.refs[0], a);
  ASSERT_EQ(a->Dependents().size(), 1u);
  EXPECT_EQ(a->Dependents()[0], &maker);
  EXPECT_EQ(maker.ReplaceReference(0, b, FALSE), RefSucceed);
  EXPECT_TRUE(a->Dependents().empty());
  // With FALSE the old target stays alive even with no dependents left.
  EXPECT_EQ(targetsDeleted, 0);  // not asked to free it
  maker.MakeRefByID(AlwaysValid, 1, a);
  EXPECT_EQ(maker.ReplaceReference(1, nullptr, TRUE), RefSucceed);
  EXPECT_EQ(targetsDeleted, 1);  // a had no dependent left
  // Slot 2 is past NumRefs, which is 2, so the replacement fails.
  EXPECT_EQ(maker.ReplaceReference(2, b, TRUE), RefFail);
}

TEST_F(References, SharedTargetSurvivesUntilLastReferenceGoes) {
  Target* shared = new Target;
  Maker* first = new Maker;
  Maker* second = new Maker;
  first->MakeRefByID(AlwaysValid, 0, shared);
  second->MakeRefByID(AlwaysValid, 1, shared);
  first->ReplaceReference(0, nullptr, TRUE);
  EXPECT_EQ(targetsDeleted, 0);
  delete first;
  delete second;  // drops its references: the target goes with the last
  EXPECT_EQ(targetsDeleted, 1);
}

TEST_F(References, DestroyedTargetLeavesNoDanglingReference) {
  Maker maker;
  Target* target = new Target;
  maker.MakeRefByID(AlwaysValid, 0, target);
  maker.MakeRefByID(AlwaysValid, 1, target);
  // Deleting the target clears both slots that pointed at it.
  delete target;
  EXPECT_EQ(maker.refs[0], nullptr);
  EXPECT_EQ(maker.refs[1], nullptr);
}

// Two chains hang off source: source to middle to top, and source to stopper to afterStop.
TEST_F(References, NotificationsFilterAndPropagate) {
  Target* source = new Target;
  Maker* middle = new Maker(0x77);
  Maker* stopper = new Maker(0x88, RefStop);
  Maker top(0x99);
  Maker afterStop(0x99);
  middle->MakeRefByID(AlwaysValid, 0, source);
  stopper->MakeRefByID(AlwaysValid, 0, source);
  top.MakeRefByID(AlwaysValid, 0, middle);
  afterStop.MakeRefByID(AlwaysValid, 0, stopper);

  source->NotifyDependents(AlwaysValid, PartAll, RefMsgChange);
  ASSERT_EQ(middle->told.size(), 1u);
  EXPECT_EQ(middle->told[0].first, source);
  ASSERT_EQ(top.told.size(), 1u);
  EXPECT_EQ(top.told[0].first, middle);  // the target is the one that changed next to it
  EXPECT_EQ(stopper->told.size(), 1u);
  EXPECT_TRUE(afterStop.told.empty());  // RefStop ends that branch

  // The last argument filters by super class, so only stopper, with SuperClassID 0x88, is told.
  source->NotifyDependents(AlwaysValid, PartAll, RefMsgChange, 0x88);
  EXPECT_EQ(middle->told.size(), 1u);
  EXPECT_EQ(stopper->told.size(), 2u);

  // FALSE as the fifth argument tells only the direct dependents.
  source->NotifyDependents(AlwaysValid, PartAll, RefMsgChange, NotifyAll, FALSE);
  EXPECT_EQ(middle->told.size(), 2u);
  EXPECT_EQ(top.told.size(), 1u);  // no propagation
  // Dropping these references frees the heap makers, each with its last dependent, and with them
  // source.
  top.DeleteAllRefsFromMe();
  afterStop.DeleteAllRefsFromMe();
}

TEST_F(References, RemapClonesASharedTargetOnce) {
  Target target(5);
  RemapDir remap;
  // The remap clones a target once and hands back that same clone for it afterwards.
  RefTargetHandle first = remap.CloneRef(&target);
  RefTargetHandle second = remap.CloneRef(&target);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(static_cast<Target*>(first)->value, 5);
  EXPECT_EQ(remap.CloneRef(nullptr), nullptr);
  // The remap does not free the clone, so the test does.
  delete first;
}

// Entries are indexed by position, and IndexOfID maps ids 10, 20 and 30 back to indices 0, 1 and
// 2.
ParamBlockDescID layout[] = {
    {ParamFloat, nullptr, TRUE, 10},
    {ParamInt, nullptr, TRUE, 20},
    {ParamPoint3, nullptr, FALSE, 30},
};

TEST(ParamBlock, ValuesAreTypedAndIndexed) {
  // The arguments are the layout, its entry count of 3 and the version 4.
  IParamBlock* block = CreateParameterBlock(layout, 3, 4);
  EXPECT_EQ(block->NumParams(), 3);
  EXPECT_EQ(block->GetVersion(), 4u);
  EXPECT_EQ(block->IndexOfID(20), 1);
  EXPECT_EQ(block->IndexOfID(99), -1);
  EXPECT_EQ(block->GetParameterType(2), ParamPoint3);
  EXPECT_EQ(block->GetParameterType(3), -1);
  Interval valid = AlwaysValid;
  float f = 7.0f;
  int i = 7;
  Point3 p;
  EXPECT_TRUE(block->ReadValue(0, 0, f, valid));
  EXPECT_EQ(f, 0.0f);                         // a fresh block holds zeros
  // PutValue needs the exact entry type and never converts, unlike the version conversion further
  // down.
  EXPECT_FALSE(block->PutValue(0, 0, 3));     // an int into a float entry
  EXPECT_FALSE(block->PutValue(1, 0, 3.0f));  // a float into an int entry
  EXPECT_FALSE(block->PutValue(3, 0, 1.0f));
  EXPECT_FALSE(block->PutValue(-1, 0, 1.0f));
  EXPECT_FALSE(block->ReadValue(1, 0, f, valid));
  EXPECT_TRUE(block->PutValue(0, 5, 2.5f));
  EXPECT_TRUE(block->PutValue(1, 5, -4));
  EXPECT_TRUE(block->PutValue(2, 5, Point3(1.0f, 2.0f, 3.0f)));
  // Without keys, a value is the same at every time, and the validity stays AlwaysValid.
  block->ReadValue(0, 99, f, valid);
  block->ReadValue(1, 99, i, valid);
  block->ReadValue(2, 99, p, valid);
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(i, -4);
  EXPECT_EQ(p, Point3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(valid == AlwaysValid);
  block->DeleteThis();
}

TEST(ParamBlock, KeysInterpolateLinearlyAndNarrowValidity) {
  IParamBlock* block = CreateParameterBlock(layout, 3, 0);
  block->SetKey(0, 100, 10.0f);
  Interval valid = AlwaysValid;
  float f;
  block->ReadValue(0, 500, f, valid);
  EXPECT_EQ(f, 10.0f);
  EXPECT_TRUE(valid == AlwaysValid);  // one key is still constant
  block->SetKey(0, 200, 30.0f);
  block->SetKey(1, 0, 0);
  block->SetKey(1, 100, 3);
  block->SetKey(2, 0, Point3(0.0f, 0.0f, 0.0f));
  block->SetKey(2, 10, Point3(10.0f, -10.0f, 1.0f));
  struct Case {
    SceneTime t;
    float f;
  };
  // Keys at 100 (10) and 200 (30). Times before the first key hold its value, and times after the
  // last hold the last. Between them the value is linear, so 150 gives 10 + 0.5 * 20 = 20. With
  // two keys, the validity narrows to the instant read.
  for (Case c :
       {Case{0, 10.0f}, Case{100, 10.0f}, Case{150, 20.0f}, Case{175, 25.0f}, Case{200, 30.0f}, Case{900, 30.0f}}) {
    valid = AlwaysValid;
    block->ReadValue(0, c.t, f, valid);
    EXPECT_EQ(f, c.f) << c.t;
    EXPECT_TRUE(valid == Interval(c.t, c.t)) << c.t;
  }
  int i;
  block->ReadValue(1, 50, i, valid);
  EXPECT_EQ(i, 2);  // 1.5 rounds to 2
  Point3 p;
  block->ReadValue(2, 5, p, valid);
  // Halfway between the keys at 0 and 10, each component is half of (10, -10, 1).
  EXPECT_EQ(p, Point3(5.0f, -5.0f, 0.5f));
  // A key at an existing time replaces it.
  block->SetKey(0, 200, 50.0f);
  // Replacing the key keeps the count at 2, and 150 is then halfway from 10 to 50, giving 30.
  EXPECT_EQ(block->KeyCount(0), 2);
  block->ReadValue(0, 150, f, valid);
  EXPECT_EQ(f, 30.0f);
  // Putting a value on an animated entry moves the whole animation.
  block->PutValue(0, 150, 40.0f);
  block->ReadValue(0, 100, f, valid);
  // The value at 150 was 30, so putting 40 offsets every key by +10. The keys become 20 and 60.
  EXPECT_EQ(f, 20.0f);
  block->ReadValue(0, 200, f, valid);
  EXPECT_EQ(f, 60.0f);
  block->DeleteThis();
}

// Keys at the ends of the int range, and times at the ends of the time
// range, interpolate without overflow, between the two keys.
TEST(ParamBlock, KeysAtTheEndsOfTheRangesInterpolate) {
  IParamBlock* block = CreateParameterBlock(layout, 3, 0);
  block->SetKey(1, 0, INT_MIN);
  block->SetKey(1, 100, INT_MAX);
  struct Case {
    SceneTime t;
    int i;
  };
  // The span INT_MAX - INT_MIN = 4294967295 does not fit in an int. At 25 the value is INT_MIN +
  // 0.25 * 4294967295 = -1073741824.25, which rounds to -1073741824. At 50 it is -0.5, which
  // rounds away from zero to -1.
  for (Case c : {Case{0, INT_MIN}, Case{25, -1073741824}, Case{50, -1}, Case{75, 1073741823}, Case{99, 2104533974},
                 Case{100, INT_MAX}}) {
    Interval valid = AlwaysValid;
    int i = 0;
    block->ReadValue(1, c.t, i, valid);
    EXPECT_EQ(i, c.i) << c.t;
  }
  block->SetKey(0, INT_MIN, 0.0f);
  block->SetKey(0, INT_MAX, 10.0f);
  Interval valid = AlwaysValid;
  float f = -1.0f;
  block->ReadValue(0, 0, f, valid);
  // Time 0 lies 2147483648 / 4294967295 of the way from INT_MIN to INT_MAX, just past half, which
  // in float gives 5.
  EXPECT_EQ(f, 5.0f);
  block->DeleteThis();
}

TEST(ParamBlock, ChangesReachDependents) {
  IParamBlock* block = CreateParameterBlock(layout, 3, 0);
  Maker maker;
  maker.MakeRefByID(AlwaysValid, 0, block);
  block->PutValue(0, 0, 1.0f);
  block->SetKey(1, 0, 1);
  // Each change sends one RefMsgChange, whether it came from PutValue or from SetKey.
  ASSERT_EQ(maker.told.size(), 2u);
  EXPECT_EQ(maker.told[0].second, RefMsgChange);
  EXPECT_EQ(maker.told[0].first, block);
  block->PutValue(0, 0, 1);  // refused: nothing changed, nobody told
  EXPECT_EQ(maker.told.size(), 2u);
  // Names and dimensions nobody answers for.
  EXPECT_STREQ(block->GetParamName(0), "");
  EXPECT_EQ(block->GetParamDimension(0), defaultDim);
}

// A module that reports the wrong dimension for a parameter is seen: every
// dimension is an object of its own, though all but the angle show what
// they store.
TEST(ParamDimensions, EachIsItsOwnObject) {
  // Compared pairwise by address, so two dimensions sharing one object fail with their indices.
  ParamDimension* const dims[] = {defaultDim, stdWorldDim, stdAngleDim, stdSegmentsDim, stdNormalizedDim};
  for (size_t a = 0; a < 5; ++a)
    for (size_t b = a + 1; b < 5; ++b) EXPECT_NE(dims[a], dims[b]) << a << " " << b;
  for (ParamDimension* dim : {defaultDim, stdWorldDim, stdSegmentsDim, stdNormalizedDim}) {
    EXPECT_EQ(dim->Convert(2.5f), 2.5f);
    EXPECT_EQ(dim->UnConvert(2.5f), 2.5f);
  }
  // The angle dimension converts radians to degrees and back.
  EXPECT_NEAR(stdAngleDim->Convert(3.14159265f), 180.0f, 1e-4);
  EXPECT_NEAR(stdAngleDim->UnConvert(90.0f), 1.5707963f, 1e-6);
}

TEST(ParamBlock, CloneCopiesValuesAndKeys) {
  IParamBlock* block = CreateParameterBlock(layout, 3, 2);
  block->PutValue(1, 0, 9);
  block->SetKey(0, 0, 1.0f);
  block->SetKey(0, 10, 2.0f);
  RemapDir remap;
  // Changes made to the original after cloning must not reach the copy. Its float entry still
  // interpolates its keys, so time 5 gives 1.5.
  auto* copy = dynamic_cast<IParamBlock*>(block->Clone(remap));
  ASSERT_NE(copy, nullptr);
  block->PutValue(1, 0, 3);
  Interval valid = AlwaysValid;
  int i;
  float f;
  copy->ReadValue(1, 0, i, valid);
  copy->ReadValue(0, 5, f, valid);
  EXPECT_EQ(i, 9);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(copy->GetVersion(), 2u);
  EXPECT_TRUE(copy->Dependents().empty());
  copy->DeleteThis();
  block->DeleteThis();
}

// The host's chunks, written here by hand.
struct Bytes {
  std::vector<BYTE> data;
  Bytes& Chunk(uint16_t id, std::vector<BYTE> payload) {
    U16(id);
    U32(uint32_t(payload.size()));
    data.insert(data.end(), payload.begin(), payload.end());
    return *this;
  }
  Bytes& U16(uint16_t v) {
    data.push_back(BYTE(v));
    data.push_back(BYTE(v >> 8));
    return *this;
  }
  Bytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(BYTE(v >> (8 * i)));
    return *this;
  }
  Bytes& F32(float f) {
    uint32_t v;
    // The float's bits go out as a little-endian 32-bit word.
    std::memcpy(&v, &f, 4);
    return U32(v);
  }
};

TEST(Chunks, NestedChunksAndShortData) {
  Bytes inner;
  inner.Chunk(7, {1, 2, 3});
  Bytes outer;
  outer.Chunk(5, inner.data).Chunk(6, {9});
  ILoad iload(outer.data);
  ASSERT_EQ(iload.OpenChunk(), IoOk);
  EXPECT_EQ(iload.CurChunkID(), 5);
  ASSERT_EQ(iload.OpenChunk(), IoOk);
  EXPECT_EQ(iload.CurChunkID(), 7);
  BYTE buffer[8];
  ULONG read = 0;
  EXPECT_EQ(iload.Read(buffer, 2, &read), IoOk);
  EXPECT_EQ(read, 2u);
  // A short read still copies what is left, here 1 byte, and reports IoError.
  EXPECT_EQ(iload.Read(buffer, 4, &read), IoError);  // one byte was left
  EXPECT_EQ(read, 1u);
  EXPECT_EQ(buffer[0], 3);
  EXPECT_EQ(iload.CloseChunk(), IoOk);
  // Opening a chunk at the end of the current chunk's data gives IoEnd.
  EXPECT_EQ(iload.OpenChunk(), IoEnd);
  EXPECT_EQ(iload.CloseChunk(), IoOk);
  ASSERT_EQ(iload.OpenChunk(), IoOk);  // unread data of a chunk is skipped
  EXPECT_EQ(iload.CurChunkID(), 6);
  EXPECT_EQ(iload.CloseChunk(), IoOk);
  EXPECT_EQ(iload.OpenChunk(), IoEnd);
  // Closing with no chunk open is an error.
  EXPECT_EQ(iload.CloseChunk(), IoError);

  Bytes tooLong;
  // The header claims 100 bytes, but only 4 follow.
  tooLong.U16(1).U32(100).U32(0);
  ILoad cut(tooLong.data);
  EXPECT_EQ(cut.OpenChunk(), IoError);
  // Three bytes are shorter than the 6-byte header.
  ILoad header(std::vector<BYTE>{1, 0, 0});
  EXPECT_EQ(header.OpenChunk(), IoError);
}

TEST(Chunks, SaveWritesLengthsLittleEndian) {
  ISave isave;
  isave.BeginChunk(0x1234);
  isave.BeginChunk(0x0001);
  BYTE payload[3] = {7, 8, 9};
  ULONG written = 0;
  isave.Write(payload, 3, &written);
  isave.EndChunk();
  isave.EndChunk();
  EXPECT_EQ(written, 3u);
  // The outer length is 9: the inner header of 6 plus its 3 payload bytes.
  EXPECT_EQ(isave.Bytes(), (std::vector<BYTE>{0x34, 0x12, 9, 0, 0, 0, 1, 0, 3, 0, 0, 0, 7, 8, 9}));
}

// Pushes n when run and -n when destroyed, so the order shows both events.
class Counter : public PostLoadCallback {
 public:
  Counter(std::vector<int>& order, int n) : order_(order), n_(n) {}
  ~Counter() override { order_.push_back(-n_); }
  void proc(ILoad*) override { order_.push_back(n_); }

 private:
  std::vector<int>& order_;
  int n_;
};

TEST(Chunks, AfterLoadCallbacksRunInOrderAndAreFreed) {
  std::vector<int> order;
  {
    ILoad iload({});
    iload.RegisterAfterLoad(new Counter(order, 1));
    iload.RegisterAfterLoad(new Counter(order, 2));
    iload.RunAfterLoad();
    iload.RegisterAfterLoad(new Counter(order, 3));  // never run: freed with the loader
  }
  // Each callback is freed right after it runs, and one registered after the run is freed with the
  // loader.
  EXPECT_EQ(order, (std::vector<int>{1, -1, 2, -2, -3}));
}

// A simple object of the tests' own, to load blocks into.
class Blocky : public SimpleObject {
 public:
  // Loading checks the saved maker class against this id.
  Class_ID ClassID() override { return Class_ID(0x42, 0x43); }
  void GenerateMesh(SceneTime) override {}
};

// A saved Blocky whose block has the layout (type, id) and values.
std::vector<BYTE> SavedBlocky(uint32_t version, const std::vector<std::pair<int, uint32_t>>& entries,
                              const std::vector<std::vector<BYTE>>& values, Class_ID refClass = ParamBlockClassID) {
  Bytes layoutChunk;
  layoutChunk.U32(version).U32(uint32_t(entries.size()));
  for (auto& e : entries) layoutChunk.U32(uint32_t(e.first)).U32(e.second).U32(1);
  std::vector<BYTE> valueBytes;
  for (auto& v : values) valueBytes.insert(valueBytes.end(), v.begin(), v.end());
  Bytes blockData;
  blockData.Chunk(0x0100, layoutChunk.data).Chunk(0x0110, valueBytes);
  Bytes blockClass;
  blockClass.U32(refClass.PartA()).U32(refClass.PartB()).U32(8);
  Bytes block;
  block.Chunk(0x2001, blockClass.data).Chunk(0x2002, blockData.data);
  Bytes blockMaker;
  blockMaker.Chunk(0x2000, block.data);
  Bytes ref;
  ref.U32(0);
  ref.data.insert(ref.data.end(), blockMaker.data.begin(), blockMaker.data.end());
  Bytes makerClass;
  makerClass.U32(0x42).U32(0x43).U32(0x10);
  Bytes maker;
  maker.Chunk(0x2001, makerClass.data).Chunk(0x2002, {}).Chunk(0x2003, ref.data);
  Bytes all;
  all.Chunk(0x2000, maker.data);
  return all.data;
}

// Writes the value, the key count, and then each key as a time and a value.
std::vector<BYTE> FloatValue(float f, std::vector<std::pair<SceneTime, float>> keys = {}) {
  Bytes b;
  b.F32(f).U32(uint32_t(keys.size()));
  for (auto& k : keys) b.U32(uint32_t(k.first)).F32(k.second);
  return b.data;
}
// Writes the value and a key count of 0.
std::vector<BYTE> IntValue(int i) {
  Bytes b;
  b.U32(uint32_t(i)).U32(0);
  return b.data;
}
std::vector<BYTE> PointValue(Point3 p) {
  Bytes b;
  b.F32(p.x).F32(p.y).F32(p.z).U32(0);
  return b.data;
}

// The module's old table: what each saved entry of version 1 is.
ParamBlockDescID oldLayout[] = {
    {ParamFloat, nullptr, TRUE, 1}, {ParamInt, nullptr, TRUE, 2}, {ParamFloat, nullptr, TRUE, 4},
    {ParamFloat, nullptr, TRUE, 5}, {ParamInt, nullptr, TRUE, 3},
};
// Old and new entries match by id, not by position. Old float id 1 becomes new int id 1 at index
// 0, and old float id 5 becomes a point at index 4.
ParamBlockDescID newLayout[] = {
    {ParamInt, nullptr, TRUE, 1},   {ParamFloat, nullptr, TRUE, 2},  {ParamFloat, nullptr, TRUE, 3},
    {ParamFloat, nullptr, TRUE, 4}, {ParamPoint3, nullptr, TRUE, 5},
};
// One old version, 1, with five entries, converting to version 2.
ParamBlockVersion oldVersions[] = {{oldLayout, 5, 1}};
ParamBlockVersion currentVersion = {newLayout, 5, 2};

class Converting : public Blocky {
 public:
  IOResult Load(ILoad* iload) override {
    // Registered during Load, so the conversion runs only once the loader runs its after-load
    // callbacks.
    iload->RegisterAfterLoad(new ParamBlockPLCB(oldVersions, 1, &currentVersion, this, 0));
    return IoOk;
  }
};

// The block of a Converting object loaded from the bytes.
IParamBlock* ConvertedBlock(Converting& object, const std::vector<BYTE>& saved) {
  ILoad iload(saved);
  std::string error;
  EXPECT_EQ(LoadReferenceMaker(&iload, &object, &error), IoOk) << error;
  EXPECT_NE(object.paramBlock, nullptr);
  return object.paramBlock;
}

// The old table decides what each saved entry is: the ids saved beside them
// (here all 9) are not asked, so a module whose old table has two ids
// swapped converts wrongly and shows it.
TEST(Conversion, EntriesGoByTheOldTableWithNumericCasts) {
  Converting object;
  IParamBlock* block = ConvertedBlock(
      object, SavedBlocky(1, {{ParamFloat, 9}, {ParamInt, 9}, {ParamFloat, 9}, {ParamFloat, 9}, {ParamFloat, 9}},
                          {FloatValue(-2.7f, {{0, -2.7f}, {10, 5.9f}}), IntValue(7), FloatValue(1.5f), FloatValue(8.0f),
                           FloatValue(6.0f)}));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetVersion(), 2u);
  ASSERT_EQ(block->NumParams(), 5);
  Interval valid = AlwaysValid;
  int i;
  float f;
  Point3 p(1.0f, 1.0f, 1.0f);
  // Saved entry 0 is float -2.7 with keys -2.7 and 5.9. It goes to int id 1 at index 0, truncated
  // to -2 and 5.
  block->ReadValue(0, 0, i, valid);
  EXPECT_EQ(i, -2);  // truncated toward zero
  block->ReadValue(0, 10, i, valid);
  EXPECT_EQ(i, 5);  // keys come along, cast too
  EXPECT_EQ(block->KeyCount(0), 2);
  block->ReadValue(1, 0, f, valid);
  EXPECT_EQ(f, 7.0f);
  // Saved entry 4 is a float, but the old table says int id 3, so new index 2 keeps 0. Saved entry
  // 1 (int 7) lands as float id 2 at index 1, and saved entry 2 (float 1.5) lands at id 4, index
  // 3.
  block->ReadValue(2, 0, f, valid);
  EXPECT_EQ(f, 0.0f);  // saved as a float where the old table says int: passed over
  block->ReadValue(3, 0, f, valid);
  EXPECT_EQ(f, 1.5f);
  block->ReadValue(4, 0, p, valid);
  EXPECT_EQ(p, Point3(0.0f, 0.0f, 0.0f));  // a float does not become a point
}

// Fewer saved entries than the old table: those there convert, the others
// keep the fresh block's 0.
TEST(Conversion, AShortBlockConvertsWhatItHas) {
  Converting object;
  // The one saved float, id 1, lands as int 3 at index 0, and index 1 keeps 0.
  IParamBlock* block = ConvertedBlock(object, SavedBlocky(1, {{ParamFloat, 1}}, {FloatValue(3.0f)}));
  ASSERT_NE(block, nullptr);
  Interval valid = AlwaysValid;
  int i = -1;
  float f = -1.0f;
  block->ReadValue(0, 0, i, valid);
  block->ReadValue(1, 0, f, valid);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(f, 0.0f);
}

// A float that no int holds (a NaN, or past the int range) converts without
// undefined behaviour: held to the range, a NaN as 0; the module's own
// clamps then take it as any other value.
TEST(Conversion, FloatsOutsideTheIntRangeAreHeldToIt) {
  struct Case {
    float saved;
    int converted;
  };
  // 2147483648.0f lies just above INT_MAX, so it is held to it. 2147483520.0f is the largest float
  // below 2^31 and converts exactly, while -0.9 truncates to 0.
  const Case cases[] = {{NAN, 0},
                        {-NAN, 0},
                        {INFINITY, INT_MAX},
                        {-INFINITY, INT_MIN},
                        {1e20f, INT_MAX},
                        {-1e20f, INT_MIN},
                        {2147483648.0f, INT_MAX},
                        {-2147483648.0f, INT_MIN},
                        {2147483520.0f, 2147483520},
                        {-0.9f, 0}};
  for (const Case& c : cases) {
    Converting object;
    IParamBlock* block =
        ConvertedBlock(object, SavedBlocky(1, {{ParamFloat, 1}}, {FloatValue(c.saved, {{0, c.saved}, {5, 1.0f}})}));
    ASSERT_NE(block, nullptr);
    Interval valid = AlwaysValid;
    int i = -1, atKey = -1;
    // Time 99 is past the last key (5, 1.0), so it reads 1 whatever the first key was.
    block->ReadValue(0, 99, i, valid);
    EXPECT_EQ(i, 1) << c.saved;
    block->ReadValue(0, 0, atKey, valid);
    EXPECT_EQ(atKey, c.converted) << c.saved;
  }
}

TEST(Conversion, CurrentAndUnknownVersionsStayAsLoaded) {
  // Version 2 is current and version 9 is in neither table, so the block keeps its saved layout of
  // one point entry.
  for (uint32_t version : {2u, 9u}) {
    Converting object;
    ILoad iload(SavedBlocky(version, {{ParamPoint3, 5}}, {PointValue(Point3(1.0f, 2.0f, 3.0f))}));
    ASSERT_EQ(LoadReferenceMaker(&iload, &object), IoOk);
    ASSERT_NE(object.paramBlock, nullptr);
    EXPECT_EQ(object.paramBlock->GetVersion(), version);
    EXPECT_EQ(object.paramBlock->NumParams(), 1);
  }
}

TEST(Conversion, MalformedSavesAreRefused) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  };
  std::vector<BYTE> otherClass = SavedBlocky(1, {{ParamInt, 2}}, {IntValue(1)});
  // Byte 12 is past the outer header and the maker's class chunk header, 6 bytes each. It is the
  // first byte of the saved class, 0x42, changed to 0x41.
  otherClass[6 + 6] = 0x41;  // the saved maker's class
  // Key times must ascend, and these go 10 then 5.
  std::vector<BYTE> keysOutOfOrder = SavedBlocky(1, {{ParamFloat, 1}}, {FloatValue(0.0f, {{10, 1.0f}, {5, 2.0f}})});
  const Case cases[] = {
      {"empty", {}},
      {"other class", otherClass},
      {"unknown reference class", SavedBlocky(1, {{ParamInt, 2}}, {IntValue(1)}, Class_ID(0x99, 0))},
      {"unknown entry type", SavedBlocky(1, {{7, 2}}, {IntValue(1)})},
      {"values cut short", SavedBlocky(1, {{ParamInt, 2}, {ParamInt, 3}}, {IntValue(1)})},
      {"keys out of order", keysOutOfOrder},
  };
  for (const Case& c : cases) {
    Blocky object;
    ILoad iload(c.bytes);
    std::string error;
    EXPECT_EQ(LoadReferenceMaker(&iload, &object, &error), IoError) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // A refused load leaves the object without a block.
    EXPECT_EQ(object.paramBlock, nullptr) << c.what;
  }
}

TEST(MeshArrays, ResizeClearsOrKeeps) {
  Mesh mesh;
  mesh.setNumVerts(2);
  mesh.setVert(1, 1.0f, 2.0f, 3.0f);
  // TRUE keeps the existing vertices, while FALSE clears them all to zero.
  mesh.setNumVerts(3, TRUE);
  EXPECT_EQ(mesh.verts[1], Point3(1.0f, 2.0f, 3.0f));
  mesh.setNumVerts(3, FALSE);
  EXPECT_EQ(mesh.verts[1], Point3(0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(mesh.setNumFaces(-1));
  mesh.setNumFaces(2);
  // Both a negative count and one over MeshElementLimit are refused, and the face count stays at
  // 2.
  EXPECT_FALSE(mesh.setNumFaces(MeshElementLimit + 1));
  EXPECT_EQ(mesh.getNumFaces(), 2);
  Face face;
  face.setEdgeVisFlags(1, 0, 1);
  face.setMatID(5);
  // The flags 1, 0, 1 set the bits of edges A and C only.
  EXPECT_EQ(face.getEdgeVisBits(), EdgeA | EdgeC);
  EXPECT_EQ(face.getMatID(), 5);
  EXPECT_EQ(face.getEdgeVis(1), 0);
  DWORD before = mesh.GeomCacheCount();
  mesh.InvalidateGeomCache();
  // Each invalidation bumps the geometry cache count by one.
  EXPECT_EQ(mesh.GeomCacheCount(), before + 1);
}

// Two unit squares facing +z, at z = 0 and z = 2, the upper one wound the
// other way, and a face naming a vertex the mesh does not have.
class TwoSquares : public SimpleObject {
 public:
  void GenerateMesh(SceneTime) override {
    ++builds;
    // The mesh is marked valid for all time, so repeated ray tests reuse it and builds stays 1.
    meshValidity = AlwaysValid;
    meshCache.setNumVerts(8);
    for (int layer = 0; layer < 2; ++layer) {
      float z = 2.0f * layer;
      meshCache.setVert(4 * layer + 0, 0.0f, 0.0f, z);
      meshCache.setVert(4 * layer + 1, 1.0f, 0.0f, z);
      meshCache.setVert(4 * layer + 2, 1.0f, 1.0f, z);
      meshCache.setVert(4 * layer + 3, 0.0f, 1.0f, z);
    }
    meshCache.setNumFaces(5);
    meshCache.faces[0].setVerts(0, 1, 2);
    meshCache.faces[1].setVerts(2, 3, 0);
    // The upper faces are wound clockwise seen from +z, so their normal is -z. The test expects
    // that face normal back, whichever way the ray comes from.
    meshCache.faces[2].setVerts(6, 5, 4);
    meshCache.faces[3].setVerts(4, 7, 6);
    meshCache.faces[4].setVerts(0, 1, 99);
  }
  int builds = 0;
};

TEST(RayTest, NearestFaceAheadFromEitherSide) {
  struct Case {
    Point3 origin, dir;
    int hit;
    float at;
    Point3 normal;
  };
  // at is the ray parameter, not a distance. The direction of length 2 from z = -1 reaches z = 0
  // at 0.5.
  const Case cases[] = {
      {{0.25f, 0.5f, 5.0f}, {0.0f, 0.0f, -1.0f}, 1, 3.0f, {0.0f, 0.0f, -1.0f}},  // the upper square first
      {{0.25f, 0.5f, 1.0f}, {0.0f, 0.0f, -1.0f}, 1, 1.0f, {0.0f, 0.0f, 1.0f}},   // between: the lower one
      {{0.75f, 0.5f, -1.0f}, {0.0f, 0.0f, 2.0f}, 1, 0.5f, {0.0f, 0.0f, 1.0f}},   // at is the ray parameter
      {{0.25f, 0.5f, 5.0f}, {0.0f, 0.0f, 1.0f}, 0, 0.0f, {}},                    // both behind the origin
      {{1.5f, 0.5f, 5.0f}, {0.0f, 0.0f, -1.0f}, 0, 0.0f, {}},                    // beside the squares
      {{-1.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0, 0.0f, {}},                    // in their plane
  };
  TwoSquares object;
  for (const Case& c : cases) {
    Ray ray{c.origin, c.dir};
    float at = -7.0f;
    Point3 normal;
    EXPECT_EQ(object.IntersectRay(0, ray, at, normal), c.hit) << c.origin.x << " " << c.origin.z;
    if (!c.hit) continue;
    EXPECT_FLOAT_EQ(at, c.at);
    EXPECT_EQ(normal, c.normal);
  }
  EXPECT_EQ(object.builds, 1);  // the mesh is built once and then valid
}

TEST(MaxComponentOf, LargestMagnitudeFirstOfEqual) {
  struct Case {
    Point3 p;
    int k;
  };
  // Ties go to the first index, so (-4, 4, 4) and the zero vector give 0, and (1, 2, -2) gives 1.
  const Case cases[] = {{{1.0f, -3.0f, 2.0f}, 1},
                        {{0.0f, 0.0f, -0.5f}, 2},
                        {{-4.0f, 4.0f, 4.0f}, 0},
                        {{0.0f, 0.0f, 0.0f}, 0},
                        {{1.0f, 2.0f, -2.0f}, 1}};
  for (const Case& c : cases) EXPECT_EQ(MaxComponent(c.p), c.k) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(Snaps, ScreenPointsMapToTheTopViewAndSnapWhenAsked) {
  ViewExp viewport;
  IPoint2 out;
  EXPECT_EQ(viewport.SnapScreenPoint(IPoint2(320, 240), out), Point3(0.0f, 0.0f, 0.0f));
  // With no snap spacing set, the point is only mapped, and out equals in.
  EXPECT_EQ(viewport.SnapScreenPoint(IPoint2(333, 200), out, nullptr, 1), Point3(13.0f, 40.0f, 0.0f));
  EXPECT_EQ(out, IPoint2(333, 200));
  viewport.SetSnapSpacing(10.0f);
  EXPECT_EQ(viewport.SnapScreenPoint(IPoint2(333, 200), out), Point3(10.0f, 40.0f, 0.0f));
  // With a spacing of 10, x = 13 snaps to 10, and out maps back to 320 + 10 = 330.
  EXPECT_EQ(out, IPoint2(330, 200));

  IObjParam ip;
  EXPECT_EQ(ip.SnapAngleOf(0.3f), 0.3f);
  ip.SetAngleSnap(0.25f);
  EXPECT_EQ(ip.SnapAngleOf(0.3f), 0.25f);
  // -0.4 / 0.25 = -1.6 rounds to -2, which gives -0.5.
  EXPECT_EQ(ip.SnapAngleOf(-0.4f), -0.5f);
}

}  // namespace
