// The super-ellipsoid through its module: identity, entry routine, block,
// defaults kept between objects, clones and the mesh's validity.
#include "sampleform_test.h"

#include <windows.h>

#include "custcont.h"
#include "interface.h"
#include "standin/windows_state.h"

// Creates an object with the load-time values and runs an edit on it, so KeepClassDefaults writes
// them back into the class statics; EndEditRemoveUI also takes the shared rollup down.
void SuperEllipsoidModule::TearDown() {
  SimpleObject* defaults = NewObject();
  defaults->paramBlock->PutValue(Radius, 0, 1.0f);
  defaults->paramBlock->PutValue(S1, 0, 1.0f);
  defaults->paramBlock->PutValue(S2, 0, 1.0f);
  defaults->paramBlock->PutValue(Segments, 0, 8);
  IObjParam ip;
  defaults->BeginEditParams(&ip, 0, nullptr);
  defaults->EndEditParams(&ip, EndEditRemoveUI, nullptr);
  // The defaults are restored before the base fixture's own teardown runs.
  ObjectModuleTest<SuperEllipsoidTag>::TearDown();
}

namespace {

TEST_F(SuperEllipsoidModule, Identity) {
  // The class title and the object title are checked as they stand and differ in spelling.
  ExpectIdentity({"HOOOOOPPP", 100, "SupEllipsoid", "Standard Primitives", Class_ID(0, 0x03846F7B), "SuperElipsoid"});
}

// The entry routine prepares both kinds of controls on every call.
TEST_F(SuperEllipsoidModule, EntryInitialisesControlsOnEveryCall) {
  // The entry routine chosen by EntryInitEveryCall.
  DllMainProc entry = Entry();
  ASSERT_NE(entry, nullptr);
  // Counts are taken before the calls so that only their difference is checked.
  int controls = InitCustomControlsCount(module->Handle());
  int common = standin::InitCommonControlsCalls();
  EXPECT_TRUE(entry(module->Handle(), DLL_THREAD_ATTACH, nullptr));
  EXPECT_TRUE(entry(module->Handle(), DLL_THREAD_DETACH, nullptr));
  // Two calls, each initialising both kinds of controls, add 2 to each count.
  EXPECT_EQ(InitCustomControlsCount(module->Handle()) - controls, 2);
  EXPECT_EQ(standin::InitCommonControlsCalls() - common, 2);
}

// Reference 0 is the block; its layout is descVersion0, and its values are the statics the fixture
// restores after each test.
TEST_F(SuperEllipsoidModule, BlockHasItsLayoutAndDefaults) {
  SimpleObject* object = NewObject();
  IParamBlock* block = object->paramBlock;
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(object->GetReference(0), block);
  EXPECT_EQ(block->GetVersion(), 0u);
  ASSERT_EQ(block->NumParams(), 4);
  const int types[] = {ParamFloat, ParamFloat, ParamFloat, ParamInt};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(block->GetParameterType(i), types[i]) << i;
    EXPECT_EQ(block->GetDesc(i).id, DWORD(i));
    EXPECT_TRUE(block->GetDesc(i).animatable);
  }
  EXPECT_EQ(FloatAt(object, Radius), 1.0f);
  EXPECT_EQ(FloatAt(object, S1), 1.0f);
  EXPECT_EQ(FloatAt(object, S2), 1.0f);
  EXPECT_EQ(IntAt(object, Segments), 8);
}

TEST_F(SuperEllipsoidModule, ParameterNamesAndDimensions) {
  SimpleObject* object = NewObject();
  struct Case {
    int index;
    const char* name;
    ParamDimension* dim;
  };
  const Case cases[] = {{0, "Radius", stdWorldDim},      {1, "S1", stdNormalizedDim}, {2, "S2", stdNormalizedDim},
                        {3, "Segments", stdSegmentsDim}, {4, "", stdNormalizedDim},   {-1, "", stdNormalizedDim}};
  for (const Case& c : cases) {
    EXPECT_STREQ(object->ParameterName(c.index), c.name) << c.index;
    EXPECT_EQ(object->ParameterDimension(c.index), c.dim) << c.index;
  }
  // The block's own name lookup agrees with the object's.
  EXPECT_STREQ(object->paramBlock->GetParamName(3), "Segments");
}

// Any size displays, zero included.
TEST_F(SuperEllipsoidModule, AlwaysDisplayable) {
  SimpleObject* object = NewObject();
  // Negative zero is checked as well as zero.
  for (float radius : {0.0f, -0.0f, 5.0f}) {
    object->paramBlock->PutValue(Radius, 0, radius);
    EXPECT_EQ(object->CanDisplay(0), 1) << radius;
  }
}

TEST_F(SuperEllipsoidModule, InstancesHaveTheirOwnBlocks) {
  SimpleObject* a = NewObject();
  SimpleObject* b = NewObject();
  ASSERT_NE(a, b);
  ASSERT_NE(a->paramBlock, b->paramBlock);
  a->paramBlock->PutValue(S1, 0, 3.0f);
  // The write to a's block leaves b's value unchanged.
  EXPECT_EQ(FloatAt(b, S1), 1.0f);
}

// Every parameter follows the last object edited, read at the host's
// current time; the next object keeps them until its drag sets a radius.
TEST_F(SuperEllipsoidModule, EndEditKeepsEveryParameter) {
  IObjParam ip;
  SimpleObject* edited = NewObject();
  edited->paramBlock->SetKey(Radius, 0, 2.0f);
  edited->paramBlock->SetKey(Radius, 100, 8.0f);
  edited->paramBlock->PutValue(S1, 0, 0.5f);
  edited->paramBlock->PutValue(S2, 0, 2.5f);
  edited->paramBlock->PutValue(Segments, 0, 3);
  // Time 50, halfway between the Radius keys 2 and 8, reads 5.
  ip.SetCurrentTime(50);
  edited->BeginEditParams(&ip, 0, nullptr);
  edited->EndEditParams(&ip, 0, nullptr);  // the rollup stays; the values are kept all the same
  SimpleObject* next = NewObject();
  EXPECT_EQ(FloatAt(next, Radius), 5.0f);
  EXPECT_EQ(FloatAt(next, S1), 0.5f);
  EXPECT_EQ(FloatAt(next, S2), 2.5f);
  EXPECT_EQ(IntAt(next, Segments), 3);
  // Only the value at the current time is copied, so the next object gets no keys.
  EXPECT_EQ(next->paramBlock->KeyCount(Radius), 0);

  // ResetClassSettings keeps the host's default: the values stay.
  descriptor->ResetClassSettings(1);
  EXPECT_EQ(FloatAt(NewObject(), S1), 0.5f);
  // The first end left the rollup up, so it is taken down here.
  edited->BeginEditParams(&ip, 0, nullptr);
  edited->EndEditParams(&ip, EndEditRemoveUI, nullptr);
}

TEST_F(SuperEllipsoidModule, CloneCopiesBlockAndAnimation) {
  SimpleObject* object = NewObject();
  object->paramBlock->PutValue(Radius, 0, 12.0f);
  object->paramBlock->SetKey(S2, 0, 1.0f);
  object->paramBlock->SetKey(S2, 100, 3.0f);
  // Builds a mesh first, so the original holds a valid cache while the copy's empty validity shows
  // it must build its own.
  object->GetMesh(0);
  auto* copy = dynamic_cast<SimpleObject*>(object->Clone(NoRemap()));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->paramBlock, object->paramBlock);
  EXPECT_TRUE(copy->meshValidity.Empty());
  EXPECT_EQ(FloatAt(copy, Radius), 12.0f);
  // S2 keyed 1 at 0 and 3 at 100 reads 2 at time 50.
  EXPECT_EQ(FloatAt(copy, S2, 50), 2.0f);
  copy->paramBlock->PutValue(Radius, 0, 3.0f);
  EXPECT_EQ(FloatAt(object, Radius), 12.0f);
  // With the default Segments 8 there are 15 rings of 32 columns, so the top pole is vertex 15 *
  // 32 = 480, at height Radius 3.
  EXPECT_EQ(copy->GetMesh(0).verts[480].z, 3.0f);  // the top pole
  copy->DeleteThis();
}

TEST_F(SuperEllipsoidModule, ValidityFollowsAnimation) {
  SimpleObject* object = NewObject();
  object->GetMesh(40);
  // Nothing is animated, so the first build holds at every time.
  EXPECT_TRUE(object->meshValidity == AlwaysValid);
  DWORD built = object->meshCache.GeomCacheCount();
  object->GetMesh(70);
  EXPECT_EQ(object->meshCache.GeomCacheCount(), built);  // still valid: not rebuilt
  object->paramBlock->SetKey(Segments, 0, 2);
  object->paramBlock->SetKey(Segments, 100, 4);
  // Segments keyed 2 at 0 and 4 at 100 reads 3 at 50: 4 * 3 * 5 + 2 = 62 vertices.
  EXPECT_EQ(object->GetMesh(50).getNumVerts(), 4 * 3 * 5 + 2);
  // An animated value holds only at the instant it was read.
  EXPECT_TRUE(object->meshValidity == Interval(50, 50));
  EXPECT_GT(object->meshCache.GeomCacheCount(), built);
}

TEST_F(SuperEllipsoidModule, SavedObjectLoadsBack) {
  SimpleObject* object = NewObject();
  object->paramBlock->PutValue(S1, 0, 0.25f);
  object->paramBlock->SetKey(Segments, 0, 4);
  object->paramBlock->SetKey(Segments, 10, 6);
  SimpleObject* loaded = SavedAndLoaded(object);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->paramBlock->GetVersion(), 0u);
  EXPECT_EQ(FloatAt(loaded, S1), 0.25f);
  // Keys 4 at 0 and 6 at 10 read 5 at time 5 after the load, so the keys come back too.
  EXPECT_EQ(IntAt(loaded, Segments, 5), 5);
}

}  // namespace
