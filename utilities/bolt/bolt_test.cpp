/*
 * Tests the Lightning Lofter utility module: its identity as a plugin and its rollup page. The
 * page tests build spline scenes in the fixture's host, open the page and drive it with UI scripts
 * that set spinners, click buttons and pick nodes, then inspect the tube nodes left in the scene.
 * Tubes collects every top-level node whose name starts with "Lightning Bolt", with all nodes
 * below it, depth first; LoftOf and RadiiOf read a tube's loft object and the radius of each of
 * its two section shapes. SetUp clears the assert reports, so each test sees only its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assert1.h"
#include "custcont.h"
#include "hostclass.h"
#include "inode.h"
#include "interface.h"
#include "iparamb.h"
#include "loft.h"
#include "plugapi.h"
#include "resources/resource.h"
#include "splshape.h"
#include "standin/uiscript.h"
#include "stdmat.h"
#include "utilapi.h"
#include "utilitytesting.h"

namespace {

class LightningLofterModule : public PluginModuleTest {
 protected:
  LightningLofterModule() : PluginModuleTest("bolt.dlu") {}
};

TEST_F(LightningLofterModule, TellsTheHostWhoItIs) {
  ExpectIdentity({"Default Utilities", 110, "Lightning Lofter", "Brightwork Tools", UtilityClass,
                  Class_ID(0x478C24C9, 0x68F208C8)});
}

TEST_F(LightningLofterModule, EveryInstanceIsTheOneStaticUtility) { ExpectOneStaticUtility(); }

// An object that is no shape.
class Lump : public GeomObject {
 public:
  ReferenceTarget* Clone(RemapDir&) override { return new Lump; }
};

// Records the names of the nodes the module removes, in order.
class WatchingHost : public IObjParam {
 public:
  // Records the name before passing the node on, so the list keeps the order of removal; a null
  // node is recorded as an empty name.
  void RemoveNode(INode* node) override {
    removed.push_back(node ? node->GetName() : "");
    IObjParam::RemoveNode(node);
  }
  std::vector<std::string> removed;
};

// The start and end radius of a tube's loft.
struct Radii {
  float start, end;
};

class LightningLofterPage : public UtilityPageTest<> {
 protected:
  LightningLofterPage() : UtilityPageTest("bolt.dlu", "Lightning Bolt Generator") {}
  void SetUp() override {
    UtilityPageTest::SetUp();
    ClearAssertReports();
  }

  // A straight spline node from a to b, linked below parent when given, in
  // the test's scene or host's.
  INode* Line(const std::string& name, Point3 a, Point3 b, INode* parent = nullptr, Interface* host = nullptr) {
    // Two corner knots joined by a line segment, with zero tangents, make a straight spline from a
    // to b.
    auto* shape = new SplineShape;
    Spline3D* spline = shape->shapeData.NewSpline();
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, a, Point3(), Point3()));
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, b, Point3(), Point3()));
    return Place(name, shape, parent, host);
  }
  INode* Place(const std::string& name, Object* object, INode* parent, Interface* host = nullptr) {
    // Goes into the given host, or into the fixture's own when none is given.
    INode* node = (host ? host : &ip_)->NewNodeForObject(object);
    node->AssignName(name.c_str());
    if (parent) parent->LinkChild(node, 1);
    return node;
  }
  // Trunk along x with two branches up y, the first with a twig.
  void Tree() {
    INode* trunk = Line("Trunk", Point3(0, 0, 0), Point3(100, 0, 0));
    INode* left = Line("Left", Point3(20, 0, 0), Point3(20, 50, 0), trunk);
    Line("Right", Point3(70, 0, 0), Point3(70, 50, 0), trunk);
    Line("Twig", Point3(20, 40, 0), Point3(40, 60, 0), left);
  }

  // Types the value into the edit control, then presses enter; the script it returns can be
  // chained further.
  standin::Script Set(int edit, const std::string& value) { return standin::Script().Type(edit, value).Key("enter"); }

  // The tubes in the scene: top-level "Lightning Bolt" nodes and every node
  // below them, depth first.
  std::vector<INode*> Tubes() {
    std::vector<INode*> tubes;
    std::function<void(INode*)> walk = [&](INode* node) {
      tubes.push_back(node);
      for (int i = 0; i < node->ChildCount(); ++i) walk(node->ChildAt(i));
    };
    for (int i = 0; i < ip_.GetRootNode()->ChildCount(); ++i) {
      INode* node = ip_.GetRootNode()->ChildAt(i);
      // "Lightning Bolt" is 14 characters long, so this matches "Lightning Bolt" and any numbered
      // name such as "Lightning Bolt200". Only top-level nodes are matched by name; the nodes
      // below them are taken whatever their names.
      if (std::string(node->GetName()).compare(0, 14, "Lightning Bolt") == 0) walk(node);
    }
    return tubes;
  }
  static LoftObject* LoftOf(INode* tube) { return dynamic_cast<LoftObject*>(tube->ReferencedObject()); }
  static Radii RadiiOf(INode* tube) {
    LoftObject* loft = LoftOf(tube);
    auto radius = [&](int i) {
      // Starts at -1, so a radius that could not be read shows up as -1.
      float r = -1.0f;
      Interval valid = AlwaysValid;
      loft->GetSectionShape(i)->GetParamBlock()->ReadValue(0, 0, r, valid);
      return r;
    };
    // Section 0 holds the start radius and section 1 the end radius.
    return {radius(0), radius(1)};
  }
};

TEST_F(LightningLofterPage, AFreshModuleShowsItsDefaults) {
  Open();
  EXPECT_EQ(1.0f, std::stof(TextOf(IDC_RADIUS1)));
  EXPECT_EQ(1.0f, std::stof(TextOf(IDC_RADIUS2)));
  EXPECT_EQ(3.0f, std::stof(TextOf(IDC_FALLOFF)));
  EXPECT_EQ("49", TextOf(IDC_GEOM_ID));
}

TEST_F(LightningLofterPage, ASingleSplineGivesOneGreenTubeFromRadius1ToRadius2) {
  Matrix3 placed;
  placed.RotateZ(0.5f);
  placed.SetTrans(Point3(-30, 20, 0));
  INode* source = Line("Bolt", Point3(0, 0, 0), Point3(60, 0, 0));
  source->SetTransform(0, placed);
  Open();
  Run(Set(IDC_RADIUS1, "4")
          .Type(IDC_RADIUS2, "2.5")
          .Key("enter")
          .Type(IDC_GEOM_ID, "7")
          .Key("enter")
          .Click(IDC_PICK_SPLINE)
          .Line("pick Bolt"));
  // The pick mode ends once a spline is picked.
  EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  std::vector<INode*> tubes = Tubes();
  ASSERT_EQ(1u, tubes.size());
  INode* tube = tubes[0];
  EXPECT_STREQ("Lightning Bolt", tube->GetName());
  EXPECT_EQ(DWORD(0x0000FF00), tube->GetWireColor());
  EXPECT_EQ(7, tube->GetRenderID());
  EXPECT_EQ(nullptr, tube->GetMtl());
  // The tube takes the source node's transform, rotation and offset included.
  EXPECT_EQ(placed, tube->NodeTransform(0));
  LoftObject* loft = LoftOf(tube);
  ASSERT_NE(nullptr, loft);
  ASSERT_EQ(2, loft->SectionCount());
  EXPECT_EQ(0.0f, loft->GetSectionPosition(0));
  EXPECT_EQ(1.0f, loft->GetSectionPosition(1));
  EXPECT_EQ(circleClassID, loft->GetSectionShape(0)->ClassID());
  EXPECT_EQ(4.0f, RadiiOf(tube).start);
  EXPECT_EQ(2.5f, RadiiOf(tube).end);
  // The path is a copy of the picked spline, in the spline's own space.
  ShapeObject* path = loft->GetPathShape();
  ASSERT_NE(nullptr, path);
  EXPECT_NE(source->ReferencedObject(), path);
  // The path's end is (60,0,0), the spline's own end before the node's transform.
  EXPECT_EQ(Point3(60, 0, 0), path->PointOnCurve(0, 0, 1.0f));
  EXPECT_GT(loft->GetMesh(0).getNumFaces(), 0);
  // One pick causes exactly one redraw.
  EXPECT_EQ(1, ip_.RedrawCount());
  EXPECT_TRUE(AssertReports().empty());
}

TEST_F(LightningLofterPage, AHierarchyGivesYellowTubesLinkedTheSameWayThinningOut) {
  Tree();
  Open();
  Run(Set(IDC_RADIUS1, "5").Type(IDC_RADIUS2, "4").Key("enter").Click(IDC_PICK_SPLINE).Line("pick Trunk"));
  std::vector<INode*> tubes = Tubes();
  ASSERT_EQ(4u, tubes.size());
  INode* root = tubes[0];
  ASSERT_EQ(2, root->ChildCount());
  INode* left = root->ChildAt(0);
  INode* right = root->ChildAt(1);
  ASSERT_EQ(1, left->ChildCount());
  EXPECT_EQ(0, right->ChildCount());
  INode* twig = left->ChildAt(0);
  EXPECT_EQ(DWORD(0x0000FF00), root->GetWireColor());
  for (INode* tube : {left, right, twig}) {
    EXPECT_EQ(DWORD(0x0000FFFF), tube->GetWireColor());
    EXPECT_EQ(49, tube->GetRenderID());
    // Every tube below the root ends at 0.01.
    EXPECT_EQ(0.01f, RadiiOf(tube).end);
  }
  EXPECT_EQ(5.0f, RadiiOf(root).start);
  EXPECT_EQ(4.0f, RadiiOf(root).end);
  // A child starts at its parent's start plus end radius, divided by the falloff of 3: (5 + 4) / 3
  // = 3. The twig then starts at (3 + 0.01) / 3.
  EXPECT_EQ((5.0f + 4.0f) / 3.0f, RadiiOf(left).start);
  EXPECT_EQ((5.0f + 4.0f) / 3.0f, RadiiOf(right).start);
  EXPECT_EQ(((5.0f + 4.0f) / 3.0f + 0.01f) / 3.0f, RadiiOf(twig).start);
  EXPECT_STREQ("Lightning Bolt", root->GetName());
  // Names are made unique as the tubes are made: the root first.
  EXPECT_STREQ("Lightning Bolt01", left->GetName());
  // Left's twig is made before Right, so it takes the lower number.
  EXPECT_STREQ("Lightning Bolt02", twig->GetName());
  EXPECT_STREQ("Lightning Bolt03", right->GetName());
  // Each tube stands where its spline is.
  EXPECT_EQ(ip_.GetINodeByName("Twig")->NodeTransform(0), twig->NodeTransform(0));
}

TEST_F(LightningLofterPage, ASpinnerChangeRebuildsTheRecordedTubesChildrenFirst) {
  WatchingHost host;
  // The test opens its own panel over the watching host, so every removal the module makes is
  // recorded.
  UtilityPanel panel(&host);
  INode* trunk = Line("Trunk", Point3(0, 0, 0), Point3(100, 0, 0), nullptr, &host);
  Line("A", Point3(50, 0, 0), Point3(50, 30, 0), trunk, &host);
  Line("B", Point3(50, 0, 0), Point3(50, 30, 0), trunk, &host);
  panel.Open(utility_);
  page_ = host.FindRollup("Lightning Bolt Generator");
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Trunk"));
  ASSERT_NE(nullptr, host.GetINodeByName("Lightning Bolt02"));
  Run(Set(IDC_FALLOFF, "2"));
  // The children are removed before the root.
  EXPECT_EQ((std::vector<std::string>{"Lightning Bolt01", "Lightning Bolt02", "Lightning Bolt"}), host.removed);
  INode* root = host.GetINodeByName("Lightning Bolt");
  ASSERT_NE(nullptr, root);
  ASSERT_EQ(2, root->ChildCount());
  EXPECT_EQ(DWORD(0x0000FF00), root->GetWireColor());
  EXPECT_EQ(1.0f, RadiiOf(root->ChildAt(0)).start);
  // With the default radii of 1 and falloff 2, each child starts at (1 + 1) / 2 = 1.
  EXPECT_EQ(1.0f, RadiiOf(root->ChildAt(1)).start);
  host.removed.clear();
  Run(Set(IDC_GEOM_ID, "12"));
  // A change to the geometry id rebuilds all three tubes too.
  EXPECT_EQ(3u, host.removed.size());
  root = host.GetINodeByName("Lightning Bolt");
  EXPECT_EQ(12, root->GetRenderID());
  EXPECT_EQ(12, root->ChildAt(1)->GetRenderID());
  panel.ClosePanel();
}

TEST_F(LightningLofterPage, ANewPickKeepsTheEarlierTubesUntilASpinnerChanges) {
  Line("First", Point3(0, 0, 0), Point3(50, 0, 0));
  Line("Second", Point3(0, 100, 0), Point3(50, 100, 0));
  Open();
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick First").Click(IDC_PICK_SPLINE).Line("pick Second"));
  // The second pick adds its tube beside the first one.
  EXPECT_EQ(2u, Tubes().size());
  Run(Set(IDC_RADIUS2, "3"));
  std::vector<INode*> tubes = Tubes();
  // The radius change keeps only the last pick's tube.
  ASSERT_EQ(1u, tubes.size());
  EXPECT_EQ(Point3(50, 100, 0), LoftOf(tubes[0])->GetPathShape()->PointOnCurve(0, 0, 1.0f));
  EXPECT_EQ(3.0f, RadiiOf(tubes[0]).end);
}

TEST_F(LightningLofterPage, MakeTransparentGivesTheSharedMaterialToTheCurrentTree) {
  Tree();
  Line("Other", Point3(0, -100, 0), Point3(50, -100, 0));
  Open();
  Run(standin::Script().Click(IDC_MAKE_TRANSPARENT));
  // Even with no tubes, the click still redraws once.
  EXPECT_EQ(1, ip_.RedrawCount());
  EXPECT_TRUE(Tubes().empty());
  Run(standin::Script()
          .Click(IDC_PICK_SPLINE)
          .Line("pick Other")
          .Click(IDC_PICK_SPLINE)
          .Line("pick Trunk")
          .Click(IDC_MAKE_TRANSPARENT));
  // One redraw from the earlier click, one for each of the two picks and one for this click: 4.
  EXPECT_EQ(4, ip_.RedrawCount());
  Mtl* shared = nullptr;
  for (INode* tube : Tubes()) {
    if (tube->GetName() == std::string("Lightning Bolt")) {
      // The tube from Other was made first, so it has the plain name and keeps no material.
      EXPECT_EQ(nullptr, tube->GetMtl()) << "the earlier pick's tube";
      continue;
    }
    ASSERT_NE(nullptr, tube->GetMtl()) << tube->GetName();
    if (!shared) shared = tube->GetMtl();
    EXPECT_EQ(shared, tube->GetMtl());
  }
  auto* material = dynamic_cast<StdMat*>(shared);
  ASSERT_NE(nullptr, material);
  EXPECT_STREQ("Transparent", material->GetName());
  EXPECT_EQ(ColorRGB(0, 0, 0), material->GetMaterialColor1(0));
  EXPECT_EQ(ColorRGB(0, 0, 0), material->GetMaterialColor2(0));
  EXPECT_EQ(ColorRGB(0, 0, 0), material->GetMaterialColor3(0));
  EXPECT_EQ(0.0f, material->GetMaterialAmount1(0));
  EXPECT_EQ(0.0f, material->GetMaterialAmount2(0));
  EXPECT_EQ(0.0f, material->GetMaterialAmount3(0));
  // The page made its material once: reopened, it hands out the same one.
  panel_->ClosePanel();
  Open();
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Other").Click(IDC_MAKE_TRANSPARENT));
  // After the page is closed and reopened, a new tube gets the same material object as before.
  EXPECT_EQ(shared, ip_.GetINodeByName("Lightning Bolt04")->GetMtl());
}

TEST_F(LightningLofterPage, ClosingEndsTheGenerationTheTubesStay) {
  Line("Bolt", Point3(0, 0, 0), Point3(50, 0, 0));
  Open();
  Run(Set(IDC_FALLOFF, "4.5").Click(IDC_PICK_SPLINE).Line("pick Bolt").Click(IDC_CLOSE));
  EXPECT_EQ(1u, Tubes().size());
  Open();
  // The falloff value survives closing the page.
  EXPECT_EQ(4.5f, std::stof(TextOf(IDC_FALLOFF)));
  Run(Set(IDC_RADIUS1, "9").Click(IDC_MAKE_TRANSPARENT));
  std::vector<INode*> tubes = Tubes();
  ASSERT_EQ(1u, tubes.size());
  // Tubes from before the close are not rebuilt by a spinner change or given the material.
  EXPECT_EQ(1.0f, RadiiOf(tubes[0]).start);
  EXPECT_EQ(nullptr, tubes[0]->GetMtl());
}

TEST_F(LightningLofterPage, NodesThatAreNoShapeGetNoTubeNorDoTheirChildren) {
  INode* trunk = Line("Trunk", Point3(0, 0, 0), Point3(100, 0, 0));
  INode* lump = Place("Lump", new Lump, trunk);
  Line("Below", Point3(10, 10, 0), Point3(10, 40, 0), lump);
  Line("Beside", Point3(60, 0, 0), Point3(60, 40, 0), trunk);
  Open();
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Trunk"));
  std::vector<INode*> tubes = Tubes();
  // No tube for Lump or for Below under it; Trunk and Beside get one each.
  ASSERT_EQ(2u, tubes.size());
  EXPECT_EQ(1, tubes[0]->ChildCount());
}

TEST_F(LightningLofterPage, NodesTheUserDeletesAreNotUsedAgain) {
  Tree();
  Open();
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Trunk"));
  // A deleted tube: the others are rebuilt.
  ip_.RemoveNode(ip_.GetINodeByName("Lightning Bolt02"));
  Run(Set(IDC_RADIUS1, "2"));
  EXPECT_EQ(4u, Tubes().size());
  // A deleted root tube: nothing to make transparent, nothing to rebuild.
  ip_.RemoveNode(ip_.GetINodeByName("Lightning Bolt"));
  Run(standin::Script().Click(IDC_MAKE_TRANSPARENT));
  for (INode* tube : Tubes()) EXPECT_EQ(nullptr, tube->GetMtl());
  Run(Set(IDC_RADIUS1, "3"));
  EXPECT_EQ(3u, Tubes().size());
  // A deleted source: the next change removes every recorded tube (the
  // three left from before too) and builds none.
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Trunk"));
  // The three tubes left over plus four new ones from the new pick.
  EXPECT_EQ(7u, Tubes().size());
  ip_.RemoveNode(ip_.GetINodeByName("Trunk"));
  Run(Set(IDC_RADIUS1, "4"));
  EXPECT_TRUE(Tubes().empty());
}

// The message box text has to match exactly for the script's message line to answer it.
const std::string StoppedAtFullList =
    "The lofter stopped at 254 tubes, the most it keeps while its page is open: "
    "the rest of the hierarchy has no tubes. Close the page to start a new set of tubes.";

TEST_F(LightningLofterPage, ATreePastTheTubeListIsLoftedUpToTheListAndStops) {
  // 273 nodes: the first 254 in lofting order (each node before its
  // children) get tubes: the trunk, 14 whole branches, then the 15th branch
  // with 14 of its twigs.
  Line("Trunk", Point3(0, 0, 0), Point3(100, 0, 0));
  // 1 trunk + 16 branches + 16 * 16 twigs = 273 nodes. The trunk and 14 whole branches of 17 nodes
  // each make 239, the 15th branch makes 240, and 14 of its twigs bring it to 254.
  for (int b = 0; b < 16; ++b) {
    INode* branch = Line("B" + std::to_string(b), Point3(b, 0, 0), Point3(b, 50, 0), ip_.GetINodeByName("Trunk"));
    for (int t = 0; t < 16; ++t)
      Line("T" + std::to_string(b) + "_" + std::to_string(t), Point3(b, t, 0), Point3(b + 5, t, 5), branch);
  }
  auto expectTheFirst254 = [&] {
    std::vector<INode*> tubes = Tubes();
    ASSERT_EQ(254u, tubes.size());
    INode* root = tubes[0];
    ASSERT_EQ(15, root->ChildCount());
    for (int b = 0; b < 14; ++b) EXPECT_EQ(16, root->ChildAt(b)->ChildCount());
    EXPECT_EQ(14, root->ChildAt(14)->ChildCount());
    EXPECT_EQ(DWORD(0x0000FF00), root->GetWireColor());
  };
  Open();
  // The message box about the full list must be answered "ok" with exactly that text.
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Trunk").Message("ok", StoppedAtFullList));
  expectTheFirst254();
  // A change rebuilds exactly those tubes, without a word.
  Run(Set(IDC_RADIUS2, "2"));
  expectTheFirst254();
  EXPECT_EQ(2.0f, RadiiOf(Tubes()[0]).end);
}

TEST_F(LightningLofterPage, ALaterPickIsLoftedIntoTheRoomLeft) {
  // 200 tubes, then 54 of a second tree's 100.
  INode* first = Line("First", Point3(0, 100, 0), Point3(100, 100, 0));
  for (int i = 0; i < 199; ++i) Line("F" + std::to_string(i), Point3(i, 100, 0), Point3(i, 150, 0), first);
  INode* second = Line("Second", Point3(0, -100, 0), Point3(100, -100, 0));
  for (int i = 0; i < 99; ++i) Line("S" + std::to_string(i), Point3(i, -100, 0), Point3(i, -150, 0), second);
  Open();
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick First"));
  EXPECT_EQ(200u, Tubes().size());
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Second").Message("ok", StoppedAtFullList));
  ASSERT_EQ(254u, Tubes().size());
  // The second root is the 201st tube; the first tube has no number, so this one is numbered 200.
  INode* secondRoot = ip_.GetINodeByName("Lightning Bolt200");
  ASSERT_NE(nullptr, secondRoot);
  EXPECT_EQ(53, secondRoot->ChildCount());
  EXPECT_EQ(DWORD(0x0000FF00), secondRoot->GetWireColor());
  // A change removes every recorded tube and lofts the last pick, now
  // with room for all of it.
  Run(Set(IDC_RADIUS2, "2"));
  std::vector<INode*> tubes = Tubes();
  // All 100 nodes of the last pick fit once the earlier tubes are gone.
  ASSERT_EQ(100u, tubes.size());
  EXPECT_EQ(Point3(100, -100, 0), LoftOf(tubes[0])->GetPathShape()->PointOnCurve(0, 0, 1.0f));
}

TEST_F(LightningLofterPage, MissingHostClassesAreReportedAndLeaveTheTubeOut) {
  Line("Bolt", Point3(0, 0, 0), Point3(50, 0, 0));
  struct Case {
    SClass_ID superClass;
    Class_ID classID;
  } cases[] = {{ShapeClass, circleClassID}, {GeometryClass, loftObjectClassID}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classID.PartA());
    ClearAssertReports();
    // Registering a null factory takes the class away for one pick; the old factory is put back
    // right after.
    HostClassFactory factory = RegisterHostClass(c.superClass, c.classID, nullptr);
    Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Bolt"));
    RegisterHostClass(c.superClass, c.classID, factory);
    // Each missing class gives one assert report, no tube, and ends the pick mode.
    EXPECT_EQ(1u, AssertReports().size());
    EXPECT_TRUE(Tubes().empty());
    EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  }
}

TEST_F(LightningLofterPage, ClosingWhilePickingReleasesEveryControlOnce) {
  Open();
  Run(standin::Script().Click(IDC_PICK_SPLINE));
  EXPECT_NE(nullptr, ip_.CurrentPickMode());
  panel_->ClosePanel();
  // Closing the panel ends the pick mode.
  EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  int releases = 0;
  for (const ControlInterfaceUse& use : ControlInterfaceJournal()) {
    EXPECT_TRUE(use.valid) << use.interfaceName << " " << use.controlId;
    releases += use.release;
  }
  // Every recorded use of a control interface must be valid, and the release flags must add up to
  // five.
  EXPECT_EQ(1 + 4, releases);
}

}  // namespace
