/*
 * Unit tests load the module as the host does and make each modifier through its descriptor. They
 * check its identity and its one reference, the block's layout and queries, and cloning. They
 * check the flip both on a modifier stack and applied directly, the output's validity and flags,
 * the rollup's messages and flag, and loading of current and older blocks. TwoSplines builds the
 * shape most tests flip. KnotsOf turns a result into lists that compare by point and line type.
 * Tests release what they made with DeleteThis.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface.h"
#include "ioapi.h"
#include "iparamb.h"
#include "iparamm.h"
#include "modstack.h"
#include "plugapi.h"
#include "resources/resource.h"
#include "splshape.h"
#include "utilitytesting.h"

namespace {

class FlipDirectionModule : public PluginModuleTest {
 protected:
  FlipDirectionModule() : PluginModuleTest("spindrel.dlm") {}

  // A new modifier as the host makes one.
  Modifier* NewModifier() {
    // NewInstance returns a pointer on the Animatable side that is cast down to Modifier;
    // EXPECT_NE only records a failure, so a caller can still get null back.
    auto* modifier = dynamic_cast<Modifier*>(static_cast<Animatable*>(descriptor_->NewInstance(FALSE)));
    EXPECT_NE(nullptr, modifier);
    return modifier;
  }
};

TEST_F(FlipDirectionModule, TellsTheHostWhoItIs) {
  ExpectIdentity(
      {"Default modifiers.", 100, "Spindrel", "Surface Tools", ModifierClass, Class_ID(0x1C450E5B, 0x2E0E0901)});
}

TEST_F(FlipDirectionModule, EachInstanceIsANewModifierWithItsOwnBlock) {
  Modifier* first = NewModifier();
  Modifier* second = NewModifier();
  ASSERT_NE(first, second);
  EXPECT_EQ(ModifierClass, first->SuperClassID());
  EXPECT_EQ(Class_ID(0x1C450E5B, 0x2E0E0901), first->ClassID());
  // Class_ID(0x0A, 0) is the value InputClass returns, splineShapeClassID, and 0x73 is the channel
  // mask the modifier gives for both input and output.
  EXPECT_EQ(Class_ID(0x0A, 0), first->InputClass());
  EXPECT_EQ(DWORD(0x73), first->InputChannels());
  EXPECT_EQ(DWORD(0x73), first->OutputChannels());
  CStr name;
  first->QueryClassName(name);
  EXPECT_STREQ("Spindrel", name);
  EXPECT_STREQ("Spindrel", first->ObjectTitle());
  EXPECT_EQ(nullptr, first->CreationHandler());

  auto* block = dynamic_cast<IParamBlock*>(first->GetReference(0));
  ASSERT_NE(nullptr, block);
  EXPECT_NE(block, second->GetReference(0));
  EXPECT_EQ(1, first->NumRefs());
  EXPECT_EQ(1, first->NumSubs());
  EXPECT_EQ(block, first->SubAnim(0));
  // SubAnim and SubAnimName ignore their index, so 3 and -1, past the single sub-anim, still give
  // the block and its name.
  EXPECT_EQ(block, first->SubAnim(3));
  EXPECT_STREQ("Parameters", first->SubAnimName(0));
  EXPECT_STREQ("Parameters", first->SubAnimName(-1));
  EXPECT_EQ(static_cast<IParamArray*>(block), first->GetParamBlock());
  EXPECT_EQ(7, first->GetParamBlockIndex(7));
  // A new block has the version 5 layout: one integer entry, not animatable, that starts at 0.
  EXPECT_EQ(5u, block->GetVersion());
  ASSERT_EQ(1, block->NumParams());
  EXPECT_EQ(ParamInt, block->GetParameterType(0));
  EXPECT_FALSE(block->GetDesc(0).animatable);
  int value = -1;
  Interval valid = AlwaysValid;
  block->ReadValue(0, 0, value, valid);
  EXPECT_EQ(0, value);
  first->DeleteThis();
  second->DeleteThis();
}

TEST_F(FlipDirectionModule, ParameterQueriesGetNoNameAndTheDefaultDimension) {
  Modifier* modifier = NewModifier();
  auto* block = static_cast<IParamBlock*>(modifier->GetReference(0));
  // NotifyRefChanged ignores the index in these queries, so 1 and -1, past the single entry, are
  // answered like 0: the name is overwritten with an empty string (replacing "left over"), the
  // dimension with defaultDim, and the message stops there.
  for (int index : {0, 1, -1}) {
    SCOPED_TRACE(index);
    ParamNameQuery name{"left over", index};
    PartID part = reinterpret_cast<PartID>(&name);
    EXPECT_EQ(RefStop, modifier->NotifyRefChanged(AlwaysValid, block, part, RefMsgParamName));
    EXPECT_STREQ("", name.name);
    ParamDimQuery dim{nullptr, index};
    part = reinterpret_cast<PartID>(&dim);
    EXPECT_EQ(RefStop, modifier->NotifyRefChanged(AlwaysValid, block, part, RefMsgParamDim));
    EXPECT_EQ(defaultDim, dim.dim);
  }
  // Asked through the block, as the host's tools ask.
  EXPECT_STREQ("", block->GetParamName(0));
  EXPECT_EQ(defaultDim, block->GetParamDimension(0));
  PartID part = PartAll;
  // Any other message passes with RefSucceed and leaves part as it was.
  EXPECT_EQ(RefSucceed, modifier->NotifyRefChanged(AlwaysValid, block, part, RefMsgChange));
  EXPECT_EQ(PartAll, part);
  modifier->DeleteThis();
}

TEST_F(FlipDirectionModule, AClonesBlockIsACopyNotTheSame) {
  Modifier* source = NewModifier();
  auto* block = static_cast<IParamBlock*>(source->GetReference(0));
  block->PutValue(0, 0, 42);
  auto* copy = dynamic_cast<Modifier*>(source->Clone(NoRemap()));
  ASSERT_NE(nullptr, copy);
  auto* copied = static_cast<IParamBlock*>(copy->GetReference(0));
  ASSERT_NE(nullptr, copied);
  EXPECT_NE(block, copied);
  int value = 0;
  Interval valid = AlwaysValid;
  copied->ReadValue(0, 0, value, valid);
  EXPECT_EQ(42, value);
  // 42, set before cloning, reaches the copy; 7, set on the source after, does not, so the copy
  // holds a block of its own.
  block->PutValue(0, 0, 7);
  copied->ReadValue(0, 0, value, valid);
  EXPECT_EQ(42, value);
  source->DeleteThis();
  copy->DeleteThis();
}

// The knots of a shape, spline by spline, with their line types.
struct Knot {
  Point3 p;
  int ltype;
  // Knot type and in and out vectors are left out of equality, so comparisons of KnotsOf lists see
  // only order, points and line types.
  bool operator==(const Knot& other) const { return p == other.p && ltype == other.ltype; }
};
std::vector<std::vector<Knot>> KnotsOf(Object* object) {
  std::vector<std::vector<Knot>> knots;
  auto* shape = dynamic_cast<SplineShape*>(object);
  // Anything but a spline shape gives an empty list.
  if (!shape) return knots;
  for (const Spline3D* spline : shape->shapeData.splines) {
    knots.emplace_back();
    for (int i = 0; i < spline->KnotCount(); ++i)
      knots.back().push_back({spline->GetKnotPoint(i), spline->GetKnot(i).Ltype()});
  }
  return knots;
}

// An open spline with a curved first segment and a closed triangle.
SplineShape* TwoSplines() {
  auto* shape = new SplineShape;
  Spline3D* open = shape->shapeData.NewSpline();
  // The open spline's first knot is its only curved segment start and its only knot with handles:
  // in (-1,0,0), out (1,2,0); in the closed triangle the curved segment leaves the second knot.
  open->AddKnot(SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, Point3(0, 0, 0), Point3(-1, 0, 0), Point3(1, 2, 0)));
  open->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(10, 0, 0), Point3(), Point3()));
  open->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(20, 5, 0), Point3(), Point3()));
  Spline3D* closed = shape->shapeData.NewSpline();
  closed->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(0, 0, 1), Point3(), Point3()));
  closed->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_CURVE, Point3(4, 0, 1), Point3(), Point3()));
  closed->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(0, 4, 1), Point3(), Point3()));
  closed->SetClosed();
  return shape;
}

TEST_F(FlipDirectionModule, OnTheStackEverySplineRunsTheOtherWayAlongTheSameCurve) {
  SplineShape* base = TwoSplines();
  std::vector<std::vector<Knot>> before = KnotsOf(base);
  IDerivedObject* derived = CreateDerivedObject(base);
  derived->PushModifier(NewModifier());
  Object* result = derived->Eval(0).obj;
  // Eval hands back an object other than the base, and the base keeps its knots, so the modifier
  // works on the stack's copy.
  ASSERT_NE(base, result);
  EXPECT_EQ(before, KnotsOf(base));
  std::vector<std::vector<Knot>> after = KnotsOf(result);
  ASSERT_EQ(2u, after.size());
  // Each line type moves to the knot where its segment now starts: the curve from (0,0,0) to
  // (10,0,0) now leaves (10,0,0), and in the triangle the curve from (4,0,1) to (0,4,1) now leaves
  // (0,4,1), while the closing segment keeps LTYPE_LINE.
  std::vector<Knot> open = {
      {Point3(20, 5, 0), LTYPE_LINE}, {Point3(10, 0, 0), LTYPE_CURVE}, {Point3(0, 0, 0), LTYPE_LINE}};
  std::vector<Knot> closed = {
      {Point3(0, 4, 1), LTYPE_CURVE}, {Point3(4, 0, 1), LTYPE_LINE}, {Point3(0, 0, 1), LTYPE_LINE}};
  EXPECT_EQ(open, after[0]);
  EXPECT_EQ(closed, after[1]);
  // The curve itself stays: the start of the flipped spline is the end of
  // the original, its middle the original's middle.
  auto* flipped = static_cast<SplineShape*>(result);
  for (float u : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    Point3 a = base->PointOnCurve(0, 0, u);
    Point3 b = flipped->PointOnCurve(0, 0, 1.0f - u);
    EXPECT_NEAR(0.0f, (a - b).Length(), 1e-4f) << u;
  }
  // In and out vectors trade places: the original first knot's out vector (1,2,0) is the flipped
  // last knot's in vector.
  EXPECT_EQ(static_cast<SplineShape*>(result)->shapeData.GetSpline(0)->GetKnot(2).InVec(), Point3(1, 2, 0));

  // A second instance on the stack turns every spline back.
  derived->PushModifier(NewModifier());
  // Two flips give back every point and line type of the base.
  EXPECT_EQ(before, KnotsOf(derived->Eval(0).obj));
  derived->DeleteThis();
}

TEST_F(FlipDirectionModule, TheOutputsChannelsHoldWhileTheInputsTopologyAndGeometryHold) {
  // Every output channel gets the intersection of the input's topology and geometry intervals:
  // [0,100] and [50,200] give [50,100]; with no spline, AlwaysValid inputs stay AlwaysValid;
  // disjoint [0,10] and [20,30] give EmptyInterval.
  struct Case {
    const char* what;
    int splines;
    Interval topology, geometry, expected;
  } cases[] = {
      {"two splines", 2, Interval(0, 100), Interval(50, 200), Interval(50, 100)},
      {"no spline", 0, AlwaysValid, AlwaysValid, AlwaysValid},
      {"disjoint", 1, Interval(0, 10), Interval(20, 30), EmptyInterval},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Modifier* modifier = NewModifier();
    SplineShape* shape = TwoSplines();
    while (shape->shapeData.SplineCount() > c.splines) shape->shapeData.DeleteSpline(0);
    shape->SetChannelValidity(TopologyChannel, c.topology);
    shape->SetChannelValidity(GeometryChannel, c.geometry);
    // Channel 4 starts with an interval of its own, so the check shows that channels other than
    // topology and geometry are overwritten too.
    shape->SetChannelValidity(4, Interval(3, 3));
    // Of 0x08000001 only 0x08000000 is cleared, leaving 0x1.
    shape->objectFlags = 0x08000001;
    ObjectState state(shape);
    ModContext context;
    modifier->ApplyModifier(0, context, &state, nullptr);
    // ApplyModifier works in place: the state keeps the object it was given.
    EXPECT_EQ(shape, state.obj);
    for (int channel = 0; channel < ObjectChannelCount; ++channel)
      EXPECT_EQ(c.expected, shape->ChannelValidity(0, channel)) << channel;
    EXPECT_EQ(DWORD(0x1), shape->objectFlags);
    // Selections and the geometry cache are brought up to date once per call, even with no spline
    // to reverse.
    EXPECT_EQ(1, shape->shapeData.SelectionUpdates());
    EXPECT_EQ(1, shape->shapeData.GeomCacheCount());
    shape->DeleteThis();
    modifier->DeleteThis();
  }
}

TEST_F(FlipDirectionModule, TheBlocksValueChangesNothing) {
  for (int value : {0, 1, -5}) {
    Modifier* modifier = NewModifier();
    static_cast<IParamBlock*>(modifier->GetReference(0))->PutValue(0, 0, value);
    SplineShape* shape = TwoSplines();
    ObjectState state(shape);
    ModContext context;
    modifier->ApplyModifier(0, context, &state, nullptr);
    // Whatever the block's integer, 0, 1 or -5, the first spline's first knot becomes (20,5,0),
    // its old last knot.
    EXPECT_EQ(Point3(20, 5, 0), shape->shapeData.GetSpline(0)->GetKnotPoint(0)) << value;
    shape->DeleteThis();
    modifier->DeleteThis();
  }
}

// Keeps the messages a modifier sends its dependents.
class Listener : public ReferenceMaker {
 public:
  // Holding a reference to the modifier makes the listener one of its dependents, so it hears
  // NotifyDependents; each message is kept with its interval and part and let through.
  explicit Listener(ReferenceTarget* target) { MakeRefByID(AlwaysValid, 0, target); }
  ~Listener() override { DeleteAllRefsFromMe(); }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int) override { return target; }
  void SetReference(int, RefTargetHandle t) override { target = t; }
  RefResult NotifyRefChanged(Interval interval, RefTargetHandle, PartID& part, RefMessage message) override {
    heard.push_back({interval, part, message});
    return RefSucceed;
  }
  struct Heard {
    Interval interval;
    PartID part;
    RefMessage message;
  };
  RefTargetHandle target = nullptr;
  std::vector<Heard> heard;
};

TEST_F(FlipDirectionModule, ItsRollupShowsOnlyWhatItIsAndMakesTheEffectChangeAlways) {
  Modifier* modifier = NewModifier();
  IObjParam ip;
  ip.SetCurrentTime(160);
  // Starting the edit panel flag at 7 shows that BeginEditParams resets it to 0.
  ip.SetEditPanelFlag(7);
  Listener listener(modifier);
  EXPECT_EQ(AlwaysValid, modifier->LocalValidity(160));

  modifier->BeginEditParams(&ip, 0, nullptr);
  EXPECT_EQ(DWORD(0), ip.EditPanelFlag());
  // Opening the rollup sends 0x90 and then 0xF2, each for the single instant 160 and part 0x9FF.
  ASSERT_EQ(2u, listener.heard.size());
  EXPECT_EQ(RefMessage(0x90), listener.heard[0].message);
  EXPECT_EQ(RefMessage(0xF2), listener.heard[1].message);
  for (const Listener::Heard& heard : listener.heard) {
    EXPECT_EQ(Interval(160, 160), heard.interval);
    EXPECT_EQ(PartID(0x9FF), heard.part);
  }
  EXPECT_EQ(DWORD(0x40), modifier->animFlags & 0x40);
  // While 0x40 is set, LocalValidity is empty, so the effect counts as changing at every time.
  EXPECT_EQ(EmptyInterval, modifier->LocalValidity(160));
  ASSERT_EQ(1, ip.RollupCount());
  EXPECT_EQ("Parameters", ip.RollupTitle(0));
  EXPECT_EQ(DWORD(0), ip.RollupFlags(0));
  HWND rollup = ip.RollupWindow(0);
  // The control descParam binds to the block's entry is found by IDC_CHECK1; it exists but is not
  // visible.
  HWND check = GetDlgItem(rollup, IDC_CHECK1);
  ASSERT_NE(nullptr, check);
  EXPECT_FALSE(IsWindowVisible(check));
  char text[32] = "";
  GetWindowTextA(check, text, sizeof text);
  EXPECT_STREQ("Check1", text);

  // The hidden check box still edits the block.
  CheckDlgButton(rollup, IDC_CHECK1, BST_CHECKED);
  // With the box checked, a BN_CLICKED command to the rollup makes the param map write 1 into
  // entry 0.
  SendMessageA(rollup, WM_COMMAND, MAKEWPARAM(IDC_CHECK1, BN_CLICKED), LPARAM(check));
  int value = 0;
  Interval valid = AlwaysValid;
  static_cast<IParamBlock*>(modifier->GetReference(0))->ReadValue(0, 160, value, valid);
  EXPECT_EQ(1, value);

  listener.heard.clear();
  modifier->EndEditParams(&ip, 0, nullptr);
  // Closing sends 0xA0 and then 0xF3, removes the rollup and clears 0x40, so LocalValidity is
  // AlwaysValid again.
  ASSERT_EQ(2u, listener.heard.size());
  EXPECT_EQ(RefMessage(0xA0), listener.heard[0].message);
  EXPECT_EQ(RefMessage(0xF3), listener.heard[1].message);
  EXPECT_EQ(Interval(160, 160), listener.heard[1].interval);
  EXPECT_EQ(0, ip.RollupCount());
  EXPECT_EQ(DWORD(0), modifier->animFlags & 0x40);
  EXPECT_EQ(AlwaysValid, modifier->LocalValidity(160));
  // The listener is the modifier's last dependent: the modifier goes with it.
}

// The layouts the modifier's block was saved with before, as the test
// writes them.
ParamBlockDescID oldLayout[] = {{ParamFloat, nullptr, TRUE, 0}, {ParamInt, nullptr, TRUE, 1},
                                {ParamInt, nullptr, FALSE, 2},  {ParamInt, nullptr, FALSE, 3},
                                {ParamInt, nullptr, FALSE, 4},  {ParamInt, nullptr, FALSE, 5}};

TEST_F(FlipDirectionModule, LoadingAnOlderSceneConvertsItsBlockToTheCurrentLayout) {
  // Versions 0, 1 and 2 had 4, 5 and 6 entries, so each case saves the first count entries of
  // oldLayout; after loading, the block is version 5 with one integer taken from the old float in
  // entry 0 and cut toward zero: 3.75 gives 3, -2.5 gives -2, 9.0 gives 9.
  struct Case {
    DWORD version;
    int count;
    float stored;
    int expected;
  } cases[] = {{0, 4, 3.75f, 3}, {1, 5, -2.5f, -2}, {2, 6, 9.0f, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Modifier* saved = NewModifier();
    IParamBlock* old = CreateParameterBlock(oldLayout, c.count, c.version);
    old->PutValue(0, 0, c.stored);
    // Entry 1's 11 has no place in the single new entry and is lost.
    old->PutValue(1, 0, 11);
    // The old block replaces the one the constructor made, so the save writes the old layout and
    // version.
    saved->ReplaceReference(0, old, TRUE);
    ISave isave;
    ASSERT_EQ(IoOk, SaveReferenceMaker(&isave, saved));
    saved->DeleteThis();

    // The fresh modifier's own version 5 block gives way to the loaded one, which Load's converter
    // then rewrites.
    Modifier* loaded = NewModifier();
    ILoad iload(isave.Bytes());
    std::string error;
    ASSERT_EQ(IoOk, LoadReferenceMaker(&iload, loaded, &error)) << error;
    auto* block = dynamic_cast<IParamBlock*>(loaded->GetReference(0));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(5u, block->GetVersion());
    ASSERT_EQ(1, block->NumParams());
    EXPECT_EQ(ParamInt, block->GetParameterType(0));
    int value = 0;
    Interval valid = AlwaysValid;
    block->ReadValue(0, 0, value, valid);
    EXPECT_EQ(c.expected, value);
    loaded->DeleteThis();
  }
}

// A version 5 block keeps its value across a save and a load: 12 comes back as 12.
TEST_F(FlipDirectionModule, ACurrentSceneLoadsAsItWasSaved) {
  Modifier* saved = NewModifier();
  static_cast<IParamBlock*>(saved->GetReference(0))->PutValue(0, 0, 12);
  ISave isave;
  ASSERT_EQ(IoOk, SaveReferenceMaker(&isave, saved));
  saved->DeleteThis();
  Modifier* loaded = NewModifier();
  ILoad iload(isave.Bytes());
  ASSERT_EQ(IoOk, LoadReferenceMaker(&iload, loaded));
  int value = 0;
  Interval valid = AlwaysValid;
  static_cast<IParamBlock*>(loaded->GetReference(0))->ReadValue(0, 0, value, valid);
  EXPECT_EQ(12, value);
  loaded->DeleteThis();
}

}  // namespace
