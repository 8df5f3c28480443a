// Creating Moebius strips with the corner drag, their two rollups, and the
// strip through host3d.
#include <gtest/gtest.h>
#include <windows.h>

#include "creation.h"
#include "interface.h"
#include "host3drun.h"
#include "objecttesting.h"
#include "resources/resource.h"

namespace {

// The tag gives ObjectModuleTest the module's file name.
struct MoebiusTag {
  static constexpr const char* file = "moebius.dlo";
};

class MoebiusCreation : public ObjectModuleTest<MoebiusTag> {
 protected:
  // Ends any creation a test left open, for instance when an ASSERT stopped it, before the base
  // fixture's tear-down runs.
  void TearDown() override {
    if (ip_.CreatedObject()) ip_.EndCreation(EndEditRemoveUI);
    ObjectModuleTest<MoebiusTag>::TearDown();
  }

  IObjParam ip_;
};

// The radius from the drag in x, the width from the drag in y; the corner
// with the smaller x and y, 0.01 higher unless dragged toward +x and +y.
TEST_F(MoebiusCreation, CornerDragSetsRadiusAndWidth) {
  SimpleObject* strip = NewObject();
  ip_.BeginCreation(strip);
  HWND parameters = ip_.FindRollup("Parameters");
  ASSERT_NE(parameters, nullptr);
  // Dragging from (30, 10) to (5, 12) moves 25 in x, the radius, and 2 in y, the width. The corner
  // is (5, 10), raised 0.01 because the drag went toward -x.
  EXPECT_EQ(ip_.CreateWithMouse({Screen(30, 10), Screen(5, 12)}, 0), CreationStop);
  EXPECT_EQ(FloatAt(strip, 0), 25.0f);
  EXPECT_EQ(FloatAt(strip, 1), 2.0f);
  EXPECT_EQ(ip_.CreatedTransform().GetTrans(), Point3(5.0f, 10.0f, 0.01f));
  // The Length field shows parameter 0, the radius.
  EXPECT_EQ(ControlText(parameters, IDC_LENGTH), "25.000");
  EXPECT_EQ(strip->snapSuspended, 0);
  ip_.EndCreation(EndEditRemoveUI);

  SimpleObject* click = NewObject();
  ip_.BeginCreation(click);
  // A click without movement still stops rather than aborts, and leaves z at 0.
  EXPECT_EQ(ip_.CreateWithMouse({Screen(3, 3), Screen(3, 3)}, 0), CreationStop);
  EXPECT_EQ(ip_.CreatedTransform().GetTrans(), Point3(3.0f, 3.0f, 0.0f));
}

TEST_F(MoebiusCreation, EachEditShowsParametersAndAboutThenTakesThemDown) {
  SimpleObject* strip = NewObject();
  strip->BeginEditParams(&ip_, EditFlagCreating, nullptr);
  ASSERT_EQ(ip_.RollupCount(), 2);
  EXPECT_EQ(ip_.RollupTitle(0), "Parameters");
  EXPECT_EQ(ip_.RollupTitle(1), "Nightfall");
  EXPECT_EQ(StaticTexts(ip_.RollupWindow(1)), (std::vector<std::string>{"Moebius V1.0", "Oct, 27th 1996"}));
  HWND parameters = ip_.RollupWindow(0);
  EXPECT_EQ(StaticTexts(parameters),
            (std::vector<std::string>{"Loops", "Angle", "Length", "Width", "LenSegs", "WidSegs"}));
  EXPECT_EQ(ControlText(parameters, IDC_LSEGS), "24");
  EXPECT_EQ(ControlText(parameters, IDC_WIDTH), "1.000");
  strip->EndEditParams(&ip_, 0, nullptr);
  // Even without EndEditRemoveUI the rollups are gone afterwards.
  EXPECT_EQ(ip_.RollupCount(), 0);
}

TEST_F(MoebiusCreation, TypedValuesReachTheBlockWithinTheSpinnersLimits) {
  SimpleObject* strip = NewObject();
  strip->BeginEditParams(&ip_, 0, nullptr);
  HWND parameters = ip_.FindRollup("Parameters");
  struct Case {
    int edit, index;
    const char* text;
    float value;
  };
  // The clamps seen here: loops 1 to 10, angle at least 0, length at least 0.1, length segments at
  // least 1, width segments at most 100000.
  const Case cases[] = {
      {IDC_LOOPS, 4, "0", 1.0f},   {IDC_LOOPS, 4, "11", 10.0f}, {IDC_LOOPS, 4, "3", 3.0f},
      {IDC_ANGLE, 5, "-5", 0.0f},  {IDC_ANGLE, 5, "90", 90.0f}, {IDC_LENGTH, 0, "0", 0.1f},
      {IDC_WIDTH, 1, "2.5", 2.5f}, {IDC_LSEGS, 2, "-1", 1.0f},  {IDC_WSEGS, 3, "200000", 100000.0f},
      {IDC_WSEGS, 3, "3", 3.0f},
  };
  for (const Case& c : cases) {
    TypeInto(parameters, c.edit, c.text);
    // Indices 2 to 4 (the two segment counts and loops) are int parameters; the rest are floats.
    bool whole = c.index >= 2 && c.index <= 4;
    EXPECT_FLOAT_EQ(whole ? float(IntAt(strip, c.index)) : FloatAt(strip, c.index), c.value) << c.text;
  }
  // The last values are lsegs 1 and wsegs 3: two layers of (3+1) rows of (1+1) vertices.
  EXPECT_EQ(strip->GetMesh(0).getNumVerts(), 2 * 4 * 2);
  strip->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
}

TEST_F(MoebiusCreation, Host3dBuildsAndCreatesTheModulesStrip) {
  std::string obj = TempPath("moebius.obj");
  HostRun run = Host3d({"mesh", "moebius.dlo", "Loops=3", "Angle=30", "Lsegs=12", "Wsegs=1", "--obj", obj});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // With Lsegs 12 and Wsegs 1: 2 x 13 x 2 = 52 vertices and 4 x (1+1) x 12 = 96 faces.
  EXPECT_EQ(run.out, "verts 52 faces 96\n");
  SimpleObject* strip = NewObject();
  // Indices 4, 5, 2 and 3 are loops, angle, lsegs and wsegs, set to the command line's values so
  // the local mesh should match the file.
  strip->paramBlock->PutValue(4, 0, 3);
  strip->paramBlock->PutValue(5, 0, 30.0f);
  strip->paramBlock->PutValue(2, 0, 12);
  strip->paramBlock->PutValue(3, 0, 1);
  ExpectObjHoldsMesh(obj, strip->GetMesh(0));

  run = Host3d({"create", "moebius.dlo", "--mouse", "320,240 330,230"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The 10-pixel moves in x and y give length and width 10, while the other values keep their
  // defaults.
  EXPECT_EQ(run.out,
            "result: stop\nLength = 10\nWidth = 10\nLsegs = 24\nWsegs = 2\nLoops = 1\nAngle = 0\n"
            "transform: [1 0 0] [0 1 0] [0 0 1] [0 0 0]\n");
}

}  // namespace
