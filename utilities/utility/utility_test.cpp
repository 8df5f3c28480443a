/*
 * Tests the module's identity, its single static instance, and the page driven by scripted clicks,
 * picks and right clicks. GrowingLine depends on time, Segment is a non-spline shape that may
 * convert and counts its freed copies, and Lump is no shape at all. The SplineLengthPage fixture
 * builds named nodes, opens the page, reads the length field's text, and empties the undo stack
 * before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "custcont.h"
#include "hold.h"
#include "inode.h"
#include "interface.h"
#include "plugapi.h"
#include "resources/resource.h"
#include "splshape.h"
#include "standin/uiscript.h"
#include "utilapi.h"
#include "utilitytesting.h"

namespace {

class SplineLengthModule : public PluginModuleTest {
 protected:
  SplineLengthModule() : PluginModuleTest("utility.dlu") {}
};

TEST_F(SplineLengthModule, TellsTheHostWhoItIs) {
  // Description, the number given in the module info, title, empty category, superclass and class
  // ID, in that order.
  ExpectIdentity(
      {"Spline Length Calculator.", 100, "Spline Length", "", UtilityClass, Class_ID(0x8AB00000, 0x8AB00001)});
}

TEST_F(SplineLengthModule, EveryInstanceIsTheOneStaticUtility) { ExpectOneStaticUtility(); }

// A spline that moves with time: its second knot lies 10 + t / 160 units
// out along x, so its length at time 0 is 10.
class GrowingLine : public SplineShape {
 public:
  GrowingLine() {
    Spline3D* spline = shapeData.NewSpline();
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(), Point3(), Point3()));
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(10, 0, 0), Point3(), Point3()));
  }
  ObjectState Eval(SceneTime t) override {
    // At t = 4800 this puts the knot at 10 + 30 = 40, so a shown length of 40 would mean the
    // current time had been used.
    shapeData.GetSpline(0)->SetKnotPoint(1, Point3(10.0f + t / 160.0f, 0.0f, 0.0f));
    return ObjectState(this);
  }
};

// A shape of the host's that is no spline shape: a segment from the origin
// along y, 30 long. It converts to a spline shape (a copy the caller owns)
// or, when told so, to nothing.
class Segment : public ShapeObject {
 public:
  explicit Segment(bool converts) : converts_(converts) {}
  int NumberOfCurves() override { return 1; }
  Point3 PointOnCurve(SceneTime, int, float u) override { return Point3(0.0f, 30.0f * u, 0.0f); }
  float CurveLength(SceneTime, int) override { return 30.0f; }
  Object* ConvertToType(SceneTime, Class_ID type) override {
    // Returning null for any other type, or when converts_ is false, makes FirstCurveLength report
    // no spline shape.
    if (!converts_ || type != splineShapeClassID) return nullptr;
    return new CountedCopy;
  }

  // Counts the copies that are freed.
  class CountedCopy : public SplineShape {
   public:
    CountedCopy() {
      Spline3D* spline = shapeData.NewSpline();
      spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(), Point3(), Point3()));
      spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(0, 30, 0), Point3(), Point3()));
    }
    // Static so a test can read the count after the copy is gone.
    ~CountedCopy() override { ++freed; }
    static int freed;
  };

 private:
  bool converts_;
};
int Segment::CountedCopy::freed = 0;

// An object that is no shape.
class Lump : public GeomObject {};

class SplineLengthPage : public UtilityPageTest<> {
 protected:
  SplineLengthPage() : UtilityPageTest("utility.dlu", "Spline Length") {}
  void SetUp() override {
    UtilityPageTest::SetUp();
    // Only the test's own undo steps are then counted by UndoNames.
    theHold.ClearUndo();
  }

  // A node of one or more splines, each through its points; placed at x.
  INode* Shape(const char* name, std::vector<std::vector<Point3>> curves, float x = 0.0f) {
    auto* shape = new SplineShape;
    for (const auto& points : curves) {
      Spline3D* spline = shape->shapeData.NewSpline();
      // Corner knots joined by line segments, so a curve's length is the sum of its straight
      // pieces: (0,0,0) to (3,0,0) to (3,4,0) is 3 + 4 = 7.
      for (const Point3& p : points) spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, Point3(), Point3()));
    }
    return Place(name, shape, x);
  }
  INode* Place(const char* name, Object* object, float x) {
    INode* node = ip_.NewNodeForObject(object);
    node->AssignName(name);
    Matrix3 tm;
    // A pure translation, which cannot change a measured length.
    tm.SetTrans(Point3(x, 0.0f, 0.0f));
    node->SetTransform(0, tm);
    return node;
  }

  std::string Shown() {
    // Starts empty so an empty field reads as "".
    char text[128] = "";
    GetDlgItemTextA(page_, IDC_LENGTH, text, sizeof text);
    return text;
  }
  void Pick(const std::string& name) { Run(standin::Script().Line("pick " + name)); }
};

TEST_F(SplineLengthPage, ShowsTheFirstCurvesLengthWithAClosingPeriod) {
  struct Case {
    const char* name;
    std::vector<std::vector<Point3>> curves;
    const char* shown;
  } cases[] = {
      {"Ten", {{Point3(0, 0, 0), Point3(10, 0, 0)}}, "10.000000."},
      {"Half", {{Point3(0, 0, 0), Point3(0.0f, 12.5f, 0.0f)}}, "12.500000."},
      {"Bent", {{Point3(0, 0, 0), Point3(3, 0, 0), Point3(3, 4, 0)}}, "7.000000."},
      {"Two", {{Point3(0, 0, 0), Point3(0, 0, 5)}, {Point3(0, 0, 0), Point3(0, 40, 0)}}, "5.000000."},
      {"Dot", {{Point3(0, 0, 0)}}, "0.000000."},
      // Every digit shows, however long the text grows.
      {"Huge", {{Point3(0.0f, 0.0f, 0.0f), Point3(0.0f, 0.0f, 1e18f)}}, "999999984306749440.000000."},
  };
  // Incremented before each use, x puts the six nodes at -170, -110, -50, 10, 70 and 130.
  float x = -230.0f;
  for (const Case& c : cases) Shape(c.name, c.curves, x += 60.0f);
  Open();
  // One click starts the mode; every pick below runs in that same mode.
  Run(standin::Script().Click(IDC_PICK_SPLINE));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pick(c.name);
    EXPECT_EQ(c.shown, Shown());
  }
}

TEST_F(SplineLengthPage, EachPickSelectsItsNodeAsOneUndoStepAndPickingGoesOn) {
  INode* nodes[] = {Shape("A", {{Point3(0, 0, 0), Point3(10, 0, 0)}}, -100.0f),
                    Shape("B", {{Point3(0, 0, 0), Point3(20, 0, 0)}}, 0.0f),
                    Shape("C", {{Point3(0, 0, 0), Point3(0, 30, 0)}}, 100.0f)};
  Open();
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick A").Line("pick B").Line("pick C"));
  EXPECT_EQ("30.000000.", Shown());
  EXPECT_EQ(1, ip_.GetSelNodeCount());
  EXPECT_EQ(nodes[2], ip_.GetSelNode(0));
  // One "Spline Select" step for each of the three picks.
  EXPECT_EQ(std::vector<std::string>(3, "Spline Select"), theHold.UndoNames());
  EXPECT_FALSE(theHold.Holding());
  // One redraw for each pick.
  EXPECT_EQ(3, ip_.RedrawCount());
  EXPECT_NE(nullptr, ip_.CurrentPickMode());
  ICustButton* button = GetICustButton(GetDlgItem(page_, IDC_PICK_SPLINE));
  // Still pressed because ModeStarted pressed it and the mode never ended.
  EXPECT_TRUE(button->IsPressed());
  ReleaseICustButton(button);
}

TEST_F(SplineLengthPage, AnAnimatedSplineIsMeasuredAtTimeZero) {
  Place("Growing", new GrowingLine, 0.0f);
  ip_.SetCurrentTime(4800);
  Open();
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Growing"));
  EXPECT_EQ("10.000000.", Shown());
}

TEST_F(SplineLengthPage, ShapesThatAreNoSplineShapeAreConvertedAndTheCopyFreed) {
  Place("Converts", new Segment(true), -50.0f);
  Place("Stays", new Segment(false), 50.0f);
  Segment::CountedCopy::freed = 0;
  Open();
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Converts"));
  EXPECT_EQ("30.000000.", Shown());
  // The converted copy is freed once, right after it is measured.
  EXPECT_EQ(1, Segment::CountedCopy::freed);
  // Without a spline shape nothing is measured, selected or redrawn.
  Run(standin::Script().Line("rightclick").Click(IDC_PICK_SPLINE).Line("pick Stays"));
  EXPECT_EQ("", Shown());
  // Still only the undo step of the first pick.
  EXPECT_EQ(1u, theHold.UndoNames().size());
  EXPECT_EQ(1, ip_.RedrawCount());
  EXPECT_NE(nullptr, ip_.CurrentPickMode());
}

TEST_F(SplineLengthPage, OnlyShapesArePickedAndARightClickEndsPicking) {
  Place("Lump", new Lump, 0.0f);
  Open();
  // The filter rejects a node that is no shape, so nothing is selected and no undo step is
  // recorded.
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Lump"));
  EXPECT_EQ(0, ip_.GetSelNodeCount());
  EXPECT_TRUE(theHold.UndoNames().empty());
  Run(standin::Script().Line("rightclick"));
  EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  ICustButton* button = GetICustButton(GetDlgItem(page_, IDC_PICK_SPLINE));
  EXPECT_FALSE(button->IsPressed());
  ReleaseICustButton(button);
}

TEST_F(SplineLengthPage, StartingToPickAgainClearsTheLengthShown) {
  Shape("Line", {{Point3(0, 0, 0), Point3(10, 0, 0)}});
  Open();
  // Ending the mode leaves the last length shown until the next start.
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Line").Line("rightclick"));
  EXPECT_EQ("10.000000.", Shown());
  Run(standin::Script().Click(IDC_PICK_SPLINE));
  EXPECT_EQ("", Shown());
}

TEST_F(SplineLengthPage, ClosingWhilePickingEndsTheModeAndReleasesEachControlOnce) {
  Shape("Line", {{Point3(0, 0, 0), Point3(10, 0, 0)}});
  Open();
  // Close (id 1) closes the panel, which ends the pick mode and removes the page.
  Run(standin::Script().Click(IDC_PICK_SPLINE).Line("pick Line").Click(IDC_CLOSE));
  EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  EXPECT_EQ(nullptr, ip_.FindRollup("Spline Length"));
  EXPECT_EQ(nullptr, panel_->Current());
  int releases = 0;
  for (const ControlInterfaceUse& use : ControlInterfaceJournal()) {
    EXPECT_TRUE(use.valid) << use.interfaceName << " " << use.controlId;
    releases += use.release;
  }
  // Two releases: the pick button and the length field.
  EXPECT_EQ(2, releases);
  // The page opens again as it was made.
  Open();
  // The reopened page is a new dialog, so its field starts empty.
  EXPECT_EQ("", Shown());
}

}  // namespace
