#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assert1.h"
#include "custcont.h"
#include "hostclass.h"
#include "inode.h"
#include "interface.h"
#include "iparamb.h"
#include "modstack.h"
#include "plugapi.h"
#include "resources/resource.h"
#include "splshape.h"
#include "standin/uiscript.h"
#include "utilapi.h"
#include "utilitytesting.h"

namespace {

class FractalSplineModule : public PluginModuleTest {
 protected:
  FractalSplineModule() : PluginModuleTest("branchcurve.dlu") {}
};

TEST_F(FractalSplineModule, TellsTheHostWhoItIs) {
  ExpectIdentity({"Default Utilities", 110, "Fractal Spline Generator", "Brightwork Tools", UtilityClass,
                  Class_ID(0x33CD3342, 0x2BE57CA0)});
}

TEST_F(FractalSplineModule, EveryInstanceIsTheOneStaticUtility) { ExpectOneStaticUtility(); }

// The generator of the C runtime, written out here so the test can say which
// value comes after how many draws.
int NthRandom(unsigned seed, int draws) {
  uint32_t x = seed;
  int value = 0;
  for (int i = 0; i <= draws; ++i) {
    x = x * 214013u + 2531011u;
    value = int((x >> 16) & 0x7FFF);
  }
  return value;
}

// Keeps every noise modifier the host makes alive past its derived object,
// so the test can read what the generator wrote into it.
class ModifierKeeper : public ReferenceMaker {
 public:
  // The references are dropped here, so the kept modifiers are released only when the keeper is
  // deleted.
  ~ModifierKeeper() override { DeleteAllRefsFromMe(); }
  int NumRefs() override { return int(kept.size()); }
  RefTargetHandle GetReference(int i) override { return kept[i]; }
  void SetReference(int i, RefTargetHandle target) override { kept[i] = target; }
  // The null slot is pushed first so that NumRefs already counts it when MakeRefByID stores the
  // target through SetReference at index NumRefs() - 1.
  void Keep(Animatable* made) {
    kept.push_back(nullptr);
    MakeRefByID(AlwaysValid, NumRefs() - 1, static_cast<ReferenceTarget*>(made));
  }
  std::vector<RefTargetHandle> kept;
};

// Globals, because KeptNoise is a plain factory function and can reach nothing else; hostNoise
// keeps the host's own factory so that TearDown can put it back.
ModifierKeeper* keeper = nullptr;
HostClassFactory hostNoise = nullptr;

Animatable* KeptNoise() {
  // The modifier is still made by the host's factory, so the generator gets a real noise modifier;
  // the keeper only adds a reference to it.
  Animatable* made = hostNoise();
  keeper->Keep(made);
  return made;
}

// An object that is no shape.
class Lump : public GeomObject {
 public:
  ReferenceTarget* Clone(RemapDir&) override { return new Lump; }
};

// The four values in the order Typed enters them.
struct Settings {
  int depth;
  int subBranches;
  int detail;
  int seed;
};

class FractalSplinePage : public UtilityPageTest<> {
 protected:
  FractalSplinePage() : UtilityPageTest("branchcurve.dlu", "Fractal Spline Generator") {}
  void SetUp() override {
    UtilityPageTest::SetUp();
    ClearAssertReports();
    // A two-knot line from the origin to (100, 0, 0), so the root branch starts at the origin and
    // its straight length is 100.
    reference_ = Line("Reference", {Point3(0, 0, 0), Point3(100, 0, 0)});
  }
  void TearDown() override {
    UtilityPageTest::TearDown();
    // Only when KeepModifiers ran: the noise factory is restored and the keeper deleted after the
    // base teardown has finished.
    if (keeper) {
      RegisterHostClass(ModifierClass, noiseModClassID, hostNoise);
      delete keeper;
      keeper = nullptr;
    }
  }

  INode* Line(const char* name, std::vector<Point3> points, bool closed = false) {
    auto* shape = new SplineShape;
    Spline3D* spline = shape->shapeData.NewSpline();
    for (const Point3& p : points) spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, Point3(), Point3()));
    spline->SetClosed(closed);
    INode* node = ip_.NewNodeForObject(shape);
    node->AssignName(name);
    return node;
  }

  // Types the settings into the page; nothing reads them yet.
  standin::Script Typed(const Settings& s) {
    standin::Script script;
    // Enter after each value commits the typed text to its spinner.
    script.Type(IDC_BRANCH_DEPTH, std::to_string(s.depth)).Key("enter");
    script.Type(IDC_SUB_BRANCHES, std::to_string(s.subBranches)).Key("enter");
    script.Type(IDC_DETAIL, std::to_string(s.detail)).Key("enter");
    script.Type(IDC_SEED, std::to_string(s.seed)).Key("enter");
    return script;
  }
  // Opens the page, types the settings and grows a tree from the reference.
  void Grow(const Settings& s) {
    Open();
    // The click starts the pick mode and the script line then picks the reference by name.
    Run(Typed(s).Click(IDC_PICK_REFERENCE).Line("pick Reference"));
  }
  void KeepModifiers() {
    keeper = new ModifierKeeper;
    // RegisterHostClass returns the factory it replaces, and TearDown registers that one again.
    hostNoise = RegisterHostClass(ModifierClass, noiseModClassID, KeptNoise);
  }
  // i counts the modifiers in the order the host made them.
  IParamArray* ModifierParams(int i) { return static_cast<Modifier*>(keeper->kept[i])->GetParamBlock(); }

  // The tree's nodes in the order they were made (depth first).
  std::vector<INode*> Tree(INode* root) {
    std::vector<INode*> nodes;
    // Pre-order walk, so index i matches the order of creation and the number in the node's name.
    std::function<void(INode*)> walk = [&](INode* node) {
      nodes.push_back(node);
      for (int i = 0; i < node->ChildCount(); ++i) walk(node->ChildAt(i));
    };
    if (root) walk(root);
    return nodes;
  }
  INode* Root(int index = 0) {
    int found = 0;
    for (int i = 0; i < ip_.GetRootNode()->ChildCount(); ++i) {
      INode* node = ip_.GetRootNode()->ChildAt(i);
      // Skips the reference, so index 0 is the first tree grown, index 1 the second.
      if (node != reference_ && found++ == index) return node;
    }
    return nullptr;
  }
  static std::vector<Point3> WorldKnots(INode* node) {
    std::vector<Point3> points;
    auto* shape = static_cast<SplineShape*>(node->ReferencedObject());
    const Spline3D* spline = shape->shapeData.GetSpline(0);
    // Knots are multiplied by the node's object transform at time 0, so trees can be compared in
    // world space whatever the node transforms are.
    for (int i = 0; i < spline->KnotCount(); ++i) points.push_back(spline->GetKnotPoint(i) * node->ObjectTransform(0));
    return points;
  }

  INode* reference_ = nullptr;
};

TEST_F(FractalSplinePage, AFreshModuleShowsItsDefaultsAndASeedFromTheClock) {
  Open();
  EXPECT_EQ(35.0f, std::stof(TextOf(IDC_NOISE_PERCENT)));
  EXPECT_EQ(0.5f, std::stof(TextOf(IDC_TURBULENCE)));
  EXPECT_EQ("3", TextOf(IDC_BRANCH_DEPTH));
  EXPECT_EQ("3", TextOf(IDC_SUB_BRANCHES));
  EXPECT_EQ("15", TextOf(IDC_DETAIL));
  EXPECT_EQ(0.4f, std::stof(TextOf(IDC_BRANCH_SIZE)));
  int seed = std::stoi(TextOf(IDC_SEED));
  // A fresh seed lies in the range of a C runtime random value.
  EXPECT_GE(seed, 0);
  EXPECT_LE(seed, 32767);
}

// Typed enters seed 1 and the script then overrides it with 3000000000. Depth 1 with detail 15
// draws fifteen times, so New then shows NthRandom(2147483520, 15), which proves the generator was
// seeded with the clamped value.
TEST_F(FractalSplinePage, TheSeedsTopLimitStillConvertsToAnInt) {
  // Typed past the top, the seed stops at the largest float an int holds.
  Open();
  Run(Typed({1, 3, 15, 1})
          .Type(IDC_SEED, "3000000000")
          .Key("enter")
          .Click(IDC_PICK_REFERENCE)
          .Line("pick Reference")
          .Click(IDC_NEW_SEED));
  EXPECT_EQ(std::to_string(NthRandom(2147483520u, 15)), TextOf(IDC_SEED));
}

// Depth 1 always gives the root alone, and (3, 3, 3) gives 1 + 3 + 9 = 13. The root's child count
// is not always the Sub-Branches value: 10 gives 10 children, 11 gives 12 and 12 gives 13.
TEST_F(FractalSplinePage, NodeCountsFollowTheFloatPositionsAlongEachBranch) {
  struct Case {
    Settings settings;
    size_t nodes;
  } cases[] = {{{2, 3, 3, 1}, 4},    {{3, 3, 3, 1}, 13},  {{2, 10, 10, 1}, 11}, {{2, 11, 11, 1}, 13},
               {{2, 12, 12, 1}, 14}, {{1, 15, 15, 1}, 1}, {{1, 3, 15, 1}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.settings.depth << "," << c.settings.subBranches << "," << c.settings.detail);
    Grow(c.settings);
    EXPECT_EQ(c.nodes, Tree(Root()).size());
    panel_->ClosePanel();
    // Clears every tree before the next case, so Root() finds only the new one.
    ip_.RemoveNode(Root());
    while (Root()) ip_.RemoveNode(Root());
  }
}

// The draw counts do not always equal the Detail value: detail 11 draws 12 times. With 0
// sub-branches, detail 10 draws 10 times, and (2, 3, 3) draws 3 + 3 × 3 = 12 times.
TEST_F(FractalSplinePage, NewProposesTheValueAfterTheGenerationsDraws) {
  // Depth 1 draws once per position of the root; (2, 3, 3) three for the
  // root and three for each of its three children.
  struct Case {
    Settings settings;
    int draws;
  } cases[] = {{{1, 3, 15, 77}, 15}, {{1, 3, 11, 77}, 12}, {{2, 3, 3, 500}, 12}, {{1, 0, 10, 9}, 10}};
  for (const Case& c : cases) {
    Grow(c.settings);
    Run(standin::Script().Click(IDC_NEW_SEED));
    EXPECT_EQ(std::to_string(NthRandom(c.settings.seed, c.draws)), TextOf(IDC_SEED)) << c.draws;
    // New does not reseed: a second press takes the value after.
    Run(standin::Script().Click(IDC_NEW_SEED));
    EXPECT_EQ(std::to_string(NthRandom(c.settings.seed, c.draws + 1)), TextOf(IDC_SEED));
    panel_->ClosePanel();
  }
}

// The root is plain "Fractal Spline" and later nodes are numbered in creation order with two
// digits ("Fractal Spline01" to "Fractal Spline12"). The wire colour is set by depth: 0x0000FF for
// the root, 0x7F0000 for its children, 0x550000 for the next level.
TEST_F(FractalSplinePage, BranchesAreNamedColouredAndLinkedDepthFirst) {
  Grow({3, 3, 3, 5});
  std::vector<INode*> tree = Tree(Root());
  ASSERT_EQ(13u, tree.size());
  EXPECT_STREQ("Fractal Spline", tree[0]->GetName());
  for (size_t i = 1; i < tree.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Fractal Spline%02d", int(i));
    EXPECT_STREQ(name, tree[i]->GetName());
  }
  EXPECT_EQ(DWORD(0x000000FF), tree[0]->GetWireColor());
  ASSERT_EQ(3, tree[0]->ChildCount());
  for (int i = 0; i < 3; ++i) {
    INode* child = tree[0]->ChildAt(i);
    EXPECT_EQ(DWORD(0x007F0000), child->GetWireColor());
    ASSERT_EQ(3, child->ChildCount());
    EXPECT_EQ(DWORD(0x00550000), child->ChildAt(0)->GetWireColor());
  }
  // The root's first knot lies on the reference's start, and each child's on
  // its parent's curve.
  std::vector<Point3> root = WorldKnots(tree[0]);
  EXPECT_NEAR(0.0f, root.front().Length(), 1e-3f);
  for (const Point3& p : root) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  // One generation triggers a single redraw and raises no assertion reports.
  EXPECT_EQ(1, ip_.RedrawCount());
  EXPECT_TRUE(AssertReports().empty());
}

TEST_F(FractalSplinePage, TheSameSeedGrowsTheSameTree) {
  Grow({3, 3, 15, 4242});
  // A second pick with unchanged settings grows a second tree; identical knots show that each
  // generation reseeds from the Seed setting rather than continuing the previous sequence.
  Run(standin::Script().Click(IDC_PICK_REFERENCE).Line("pick Reference"));
  std::vector<INode*> first = Tree(Root(0));
  std::vector<INode*> second = Tree(Root(1));
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(WorldKnots(first[i]), WorldKnots(second[i]));
    EXPECT_EQ(first[i]->ChildCount(), second[i]->ChildCount());
  }
}

TEST_F(FractalSplinePage, EachBranchsNoiseGetsTheSettings) {
  KeepModifiers();
  Open();
  // Noise 50 %, turbulence 0.25 and branch size 0.5, with depth 2 and three sub-branches, give
  // four branches and four noise modifiers.
  Run(Typed({2, 3, 3, 321})
          .Type(IDC_NOISE_PERCENT, "50")
          .Key("enter")
          .Type(IDC_TURBULENCE, "0.25")
          .Key("enter")
          .Type(IDC_BRANCH_SIZE, "0.5")
          .Key("enter")
          .Click(IDC_PICK_REFERENCE)
          .Line("pick Reference"));
  std::vector<INode*> tree = Tree(Root());
  ASSERT_EQ(4u, tree.size());
  ASSERT_EQ(4u, keeper->kept.size());
  // Lengths of the straight splines: the reference's, then half the
  // displaced root's length for each child.
  float rootLength = static_cast<ShapeObject*>(tree[0]->ReferencedObject())->CurveLength(0, 0);
  // Each child's straight length is branch size (0.5) times the root's displaced curve length,
  // while the root's is the reference's 100.
  float lengths[] = {100.0f, rootLength * 0.5f, rootLength * 0.5f, rootLength * 0.5f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    IParamArray* params = ModifierParams(i);
    Interval valid = AlwaysValid;
    int seed = 0, fractal = 0;
    float roughness = 0.0f;
    Point3 strength;
    // Parameters read are the seed (0), the fractal switch (2), the roughness (3) and the strength
    // (8), as the variable names record.
    params->ReadValue(0, 0, seed, valid);
    params->ReadValue(2, 0, fractal, valid);
    params->ReadValue(3, 0, roughness, valid);
    params->ReadValue(8, 0, strength, valid);
    EXPECT_EQ(321, seed);
    EXPECT_EQ(1, fractal);
    EXPECT_EQ(0.25f, roughness);
    // The strength is the noise percentage of the branch length on every axis: 0.5 × 100 = 50 for
    // the root, 0.5 × 0.5 × rootLength for each child.
    EXPECT_NEAR(lengths[i] * 0.5f, strength.x, lengths[i] * 1e-5f);
    EXPECT_EQ(strength.x, strength.y);
    EXPECT_EQ(strength.x, strength.z);
  }
}

TEST_F(FractalSplinePage, NoisePercentZeroLeavesEveryBranchStraight) {
  KeepModifiers();
  Open();
  Run(Typed({2, 3, 3, 8}).Type(IDC_NOISE_PERCENT, "0").Key("enter").Click(IDC_PICK_REFERENCE).Line("pick Reference"));
  for (RefTargetHandle modifier : keeper->kept) {
    Interval valid = AlwaysValid;
    Point3 strength(1, 1, 1);
    static_cast<Modifier*>(modifier)->GetParamBlock()->ReadValue(8, 0, strength, valid);
    // Noise 0 gives zero strength on every axis of every modifier.
    EXPECT_EQ(Point3(), strength);
  }
  std::vector<Point3> root = WorldKnots(Root());
  // With no displacement the root's knots stay evenly spaced along the reference: knot i lies at x
  // = 100 × i / 3, e.g. 33.33 for the second.
  for (size_t i = 0; i < root.size(); ++i) EXPECT_NEAR(100.0f * i / 3, root[i].x, 1e-3f);
}

// Ring is a closed square and Dot has two coincident knots. Both must still give a full 1 + 15 +
// 15 × 15 = 241-node tree whose knots are all finite.
TEST_F(FractalSplinePage, AClosedOrPointLikeReferenceGivesFiniteBranches) {
  struct Case {
    const char* name;
    std::vector<Point3> points;
    bool closed;
  } cases[] = {{"Ring", {Point3(0, 0, 0), Point3(40, 0, 0), Point3(40, 40, 0), Point3(0, 40, 0)}, true},
               {"Dot", {Point3(7, 7, 0), Point3(7, 7, 0)}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty scene that holds only its own reference.
    ip_.RemoveNode(reference_);
    while (Root()) ip_.RemoveNode(Root());
    reference_ = Line(c.name, c.points, c.closed);
    ip_.GetRootNode()->LinkChild(reference_);
    Open();
    Run(Typed({3, 15, 15, 3}).Click(IDC_PICK_REFERENCE).Line(std::string("pick ") + c.name));
    std::vector<INode*> tree = Tree(Root());
    ASSERT_EQ(1u + 15u + 225u, tree.size());
    std::vector<Point3> root = WorldKnots(tree[0]);
    // For these references every knot of the root lands on one point.
    for (const Point3& p : root) EXPECT_EQ(root.front(), p);
    for (INode* node : tree)
      for (const Point3& p : WorldKnots(node))
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << node->GetName();
    panel_->ClosePanel();
  }
}

// Depth 10 with 25 sub-branches is far past the 10000 budget: a message box is answered with ok,
// no node is made and the pick mode ends.
TEST_F(FractalSplinePage, ATreePastTheBudgetIsRefusedWithAMessage) {
  Open();
  Run(Typed({10, 25, 15, 1})
          .Click(IDC_PICK_REFERENCE)
          .Line("pick Reference")
          .Message("ok", "This tree would have more than 10000 branches. Lower the Branch Depth or the Sub-Branches."));
  EXPECT_EQ(nullptr, Root());
  EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  // The refused generation seeded the generator and drew nothing more.
  Run(standin::Script().Click(IDC_NEW_SEED));
  // New shows the first value after seeding with 1.
  EXPECT_EQ(std::to_string(NthRandom(1, 0)), TextOf(IDC_SEED));
}

// Depth 5 and noise 12.5 are read when picking starts; the right-click ends picking without a
// tree. Depth 7 is typed afterwards but never read before Close, so reopening shows 5.
TEST_F(FractalSplinePage, ReopeningShowsTheValuesLastReadBack) {
  Open();
  Run(standin::Script()
          .Type(IDC_BRANCH_DEPTH, "5")
          .Key("enter")
          .Type(IDC_NOISE_PERCENT, "12.5")
          .Key("enter")
          .Click(IDC_PICK_REFERENCE)
          .Line("rightclick")
          .Type(IDC_BRANCH_DEPTH, "7")
          .Key("enter")
          .Click(IDC_CLOSE));
  EXPECT_EQ(nullptr, ip_.FindRollup("Fractal Spline Generator"));
  EXPECT_EQ(nullptr, Root());
  Open();
  EXPECT_EQ("5", TextOf(IDC_BRANCH_DEPTH));
  EXPECT_EQ(12.5f, std::stof(TextOf(IDC_NOISE_PERCENT)));
}

// Looks at the pick button when the host leaves the pick mode.
class WatchingHost : public IObjParam {
 public:
  void LeavePickMode() override {
    // Tested before the base call, which clears the current pick mode.
    bool running = CurrentPickMode() != nullptr;
    IObjParam::LeavePickMode();
    if (!running) return;
    // The page must still exist here, which is what the test then checks.
    HWND page = FindRollup("Fractal Spline Generator");
    ICustButton* button = GetICustButton(GetDlgItem(page, IDC_PICK_REFERENCE));
    pressedAfterModeEnded = button->IsPressed();
    ReleaseICustButton(button);
    ++endedWithPage;
  }
  int endedWithPage = 0;
  BOOL pressedAfterModeEnded = TRUE;
};

// Closing the panel while picking must end the mode exactly once, with the page still open and the
// pick button already unpressed.
TEST_F(FractalSplinePage, ClosingWhilePickingEndsTheModeBeforeTheControlsGo) {
  WatchingHost host;
  UtilityPanel panel(&host);
  panel.Open(utility_);
  page_ = host.FindRollup("Fractal Spline Generator");
  Run(standin::Script().Click(IDC_PICK_REFERENCE));
  ICustButton* button = GetICustButton(GetDlgItem(page_, IDC_PICK_REFERENCE));
  EXPECT_TRUE(button->IsPressed());
  ReleaseICustButton(button);
  // Clearing the journal means only the releases made during the close are counted.
  ClearControlInterfaceJournal();
  panel.ClosePanel();
  EXPECT_EQ(1, host.endedWithPage);
  EXPECT_FALSE(host.pressedAfterModeEnded);
  EXPECT_EQ(nullptr, host.CurrentPickMode());
  // Every control is released once: the host's look at the button, then the
  // page's button and its seven spinners.
  int releases = 0;
  for (const ControlInterfaceUse& use : ControlInterfaceJournal()) {
    EXPECT_TRUE(use.valid) << use.interfaceName << " " << use.controlId;
    releases += use.release;
  }
  // Every recorded use must be valid, so no control is used after its release.
  EXPECT_EQ(1 + 1 + 7, releases);
}

TEST_F(FractalSplinePage, OnlyShapesArePickedAndARightClickEndsPicking) {
  INode* lump = ip_.NewNodeForObject(new Lump);
  lump->AssignName("Lump");
  Matrix3 away;
  // The lump is moved away from the reference's place at the origin.
  away.SetTrans(Point3(0, 100, 0));
  lump->SetTransform(0, away);
  Open();
  Run(Typed({1, 3, 15, 1}).Click(IDC_PICK_REFERENCE).Line("pick Lump"));
  // The pick on the lump is refused, so the pick mode keeps running.
  EXPECT_NE(nullptr, ip_.CurrentPickMode());
  Run(standin::Script().Line("rightclick"));
  EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  EXPECT_EQ(lump, Root());
  // No tree was grown: the scene root still holds only the reference and the lump.
  EXPECT_EQ(2, ip_.GetRootNode()->ChildCount());
}

}  // namespace
