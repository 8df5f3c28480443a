// Creating terrains by a corner drag, their two rollups, and the terrain
// through host3d.
#include <gtest/gtest.h>
#include <windows.h>

#include "creation.h"
#include "interface.h"
#include "host3drun.h"
#include "objecttesting.h"
#include "resources/resource.h"
#include "viewexp.h"

namespace {

struct TerrainTag {
  static constexpr const char* file = "terrain.dlo";
};

// Drives creation through a host interface and one viewport. TearDown ends any creation still
// open, so no object or rollup carries into the next test.
class TerrainCreation : public ObjectModuleTest<TerrainTag> {
 protected:
  void TearDown() override {
    if (ip_.CreatedObject()) ip_.EndCreation(EndEditRemoveUI);
    ObjectModuleTest<TerrainTag>::TearDown();
  }
  // Sends one message straight to the creation handler, outside the host's loop; the handler
  // writes the placement into tm_.
  int Mouse(SimpleObject* terrain, int msg, int point, IPoint2 m) {
    return terrain->CreationHandler()->HandleMouse(&viewport_, msg, point, 0, m, tm_);
  }

  IObjParam ip_;
  ViewExp viewport_;
  Matrix3 tm_;
};

TEST_F(TerrainCreation, DragSetsSizeAndTheCornerWithSmallerXAndY) {
  struct Case {
    IPoint2 from, to;
    Point3 corner;
  };
  // Every drag direction gives a size of 30 by 40 with the corner at the smaller x and y. Only the
  // first drag, toward larger x and y, keeps z at 0; the other three lift it to 0.01.
  const Case cases[] = {
      {Screen(10, 20), Screen(40, 60), {10.0f, 20.0f, 0.0f}},
      {Screen(40, 60), Screen(10, 20), {10.0f, 20.0f, 0.01f}},
      {Screen(10, 60), Screen(40, 20), {10.0f, 20.0f, 0.01f}},
      {Screen(40, 20), Screen(10, 60), {10.0f, 20.0f, 0.01f}},
  };
  for (const Case& c : cases) {
    SimpleObject* terrain = NewObject();
    ip_.BeginCreation(terrain);
    EXPECT_EQ(ip_.CreateWithMouse({c.from, c.to}, 0), CreationStop);
    // Index 0 is Length and 1 is Width: |40 - 10| = 30 and |60 - 20| = 40.
    EXPECT_EQ(FloatAt(terrain, 0), 30.0f);
    EXPECT_EQ(FloatAt(terrain, 1), 40.0f);
    EXPECT_EQ(ip_.CreatedTransform().GetTrans(), c.corner) << c.from.x << "," << c.from.y;
    // Row 0 stays the x axis, so the drag only translates and never mirrors the slab.
    EXPECT_EQ(ip_.CreatedTransform().GetRow(0), Point3(1.0f, 0.0f, 0.0f));
    ip_.EndCreation(EndEditRemoveUI);
  }
}

// The creation never aborts: a click without a drag makes a flat slab.
TEST_F(TerrainCreation, ClickWithoutDragMakesAnEmptySlab) {
  SimpleObject* terrain = NewObject();
  ip_.BeginCreation(terrain);
  // Both points coincide, so both sizes become 0, yet the creation still stops and commits once.
  EXPECT_EQ(ip_.CreateWithMouse({Screen(5, 5), Screen(5, 5)}, 0), CreationStop);
  EXPECT_EQ(FloatAt(terrain, 0), 0.0f);
  EXPECT_EQ(FloatAt(terrain, 1), 0.0f);
  EXPECT_EQ(ip_.CommitCount(), 1);
  // A zero-size slab still has the default grid top and bottom: 2 * 21 * 21 = 882 vertices.
  EXPECT_EQ(terrain->GetMesh(0).getNumVerts(), 882);
}

TEST_F(TerrainCreation, SnapIsSuspendedDuringTheDrag) {
  SimpleObject* terrain = NewObject();
  EXPECT_EQ(terrain->snapSuspended, 0);
  EXPECT_EQ(Mouse(terrain, MousePointMsg, 0, Screen(0, 0)), CreationContinue);
  // The first press suspends snapping and puts the corner at the press point.
  EXPECT_EQ(terrain->snapSuspended, 1);
  EXPECT_EQ(tm_.GetTrans(), Point3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Mouse(terrain, MouseMoveMsg, 1, Screen(7, 3)), CreationContinue);
  EXPECT_EQ(terrain->snapSuspended, 1);
  // Moving with point 1 updates Length live, here to the 7-pixel drag.
  EXPECT_EQ(FloatAt(terrain, 0), 7.0f);
  // Releasing point 1 ends the creation, resumes snapping and keeps the release distance as
  // Length.
  EXPECT_EQ(Mouse(terrain, MousePointMsg, 1, Screen(8, 3)), CreationStop);
  EXPECT_EQ(terrain->snapSuspended, 0);
  EXPECT_EQ(FloatAt(terrain, 0), 8.0f);
}

TEST_F(TerrainCreation, OtherMessagesAndPoints) {
  SimpleObject* terrain = NewObject();
  EXPECT_EQ(Mouse(terrain, MouseAbortMsg, 1, Screen(0, 0)), CreationAbort);
  // An unknown message id is ignored and creation continues.
  EXPECT_EQ(Mouse(terrain, 9, 0, Screen(9, 9)), CreationContinue);
  // Point 2 lies past the two-point drag, so it changes neither the corner nor Length, which keeps
  // its default 10.
  EXPECT_EQ(Mouse(terrain, MousePointMsg, 2, Screen(9, 9)), CreationContinue);
  EXPECT_EQ(tm_.GetTrans(), Point3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(FloatAt(terrain, 0), 10.0f);
  EXPECT_EQ(terrain->snapSuspended, 0);
  // Points running out before the drag ends: the host aborts.
  SimpleObject* fresh = FreshObject();
  ip_.BeginCreation(fresh);
  // One point leaves the drag unfinished, so the host aborts and keeps no object.
  EXPECT_EQ(ip_.CreateWithMouse({Screen(0, 0)}, 0), CreationAbort);
  EXPECT_EQ(ip_.CreatedObject(), nullptr);
}

TEST_F(TerrainCreation, DragShowsInTheParametersRollup) {
  SimpleObject* terrain = NewObject();
  ip_.BeginCreation(terrain);
  HWND parameters = ip_.FindRollup("Parameters");
  ASSERT_NE(parameters, nullptr);
  Mouse(terrain, MousePointMsg, 0, Screen(0, 0));
  Mouse(terrain, MouseMoveMsg, 1, Screen(25, -12));
  // The width is the absolute y distance, and floats show with three decimals.
  EXPECT_EQ(ControlText(parameters, IDC_LENGTH), "25.000");
  EXPECT_EQ(ControlText(parameters, IDC_WIDTH), "12.000");
}

using TerrainRollups = TerrainCreation;

TEST_F(TerrainRollups, EachEditShowsParametersAndAboutThenTakesThemDown) {
  // Runs once while creating and once as an ordinary edit; both show the same two rollups.
  for (DWORD flags : {EditFlagCreating, DWORD(0)}) {
    SimpleObject* terrain = NewObject();
    terrain->BeginEditParams(&ip_, flags, nullptr);
    ASSERT_EQ(ip_.RollupCount(), 2);
    EXPECT_EQ(ip_.RollupTitle(0), "Parameters");
    EXPECT_EQ(ip_.RollupTitle(1), "Nightfall");
    EXPECT_EQ(ip_.RollupFlags(0), 0u);
    EXPECT_EQ(ip_.RollupFlags(1), 0u);
    EXPECT_EQ(StaticTexts(ip_.RollupWindow(1)), (std::vector<std::string>{"TERRAIN Object V1.1", "Oct, 19th 1996"}));
    HWND parameters = ip_.RollupWindow(0);
    EXPECT_EQ(ControlText(parameters, IDC_SEED), "0.250");
    EXPECT_EQ(ControlText(parameters, IDC_PEAKY), "18");
    // The labels follow the dialog's order, Seed and Pert first, as parametersDesc lists them.
    EXPECT_EQ(StaticTexts(parameters), (std::vector<std::string>{"Seed", "Pertubation", "Length", "Width", "LenSegs",
                                                                 "WidSegs", "at LSeg", "at WSeg"}));
    // Without EndEditRemoveUI too: nothing is kept for the next terrain.
    terrain->EndEditParams(&ip_, 0, nullptr);
    EXPECT_EQ(ip_.RollupCount(), 0);
  }
}

TEST_F(TerrainRollups, TypedValuesReachTheBlockWithinTheSpinnersLimits) {
  SimpleObject* terrain = NewObject();
  terrain->BeginEditParams(&ip_, 0, nullptr);
  HWND parameters = ip_.FindRollup("Parameters");
  struct Case {
    int edit, index;
    const char* text;
    float value;
  };
  // Typed text is clamped to each spinner's range and integer entries round: Seed 0 becomes
  // 0.0001, Wsegs 7.6 becomes 8, and PeakX -3 becomes 1.
  const Case cases[] = {
      {IDC_SEED, 4, "0.5", 0.5f},      {IDC_SEED, 4, "5", 1.0f},      {IDC_SEED, 4, "0", 0.0001f},
      {IDC_PERT, 5, "-20", -10.0f},    {IDC_PERT, 5, "2.25", 2.25f},  {IDC_LENGTH, 0, "-5", 0.1f},
      {IDC_WIDTH, 1, "2000", 1000.0f}, {IDC_LSEGS, 2, "0", 1.0f},     {IDC_WSEGS, 3, "7.6", 8.0f},
      {IDC_PEAKX, 6, "-3", 1.0f},      {IDC_PEAKY, 7, "150", 100.0f},
  };
  for (const Case& c : cases) {
    TypeInto(parameters, c.edit, c.text);
    // Indices 2, 3, 6 and 7 are integer entries; the rest are floats.
    float value =
        c.index >= 2 && c.index != 4 && c.index != 5 ? float(IntAt(terrain, c.index)) : FloatAt(terrain, c.index);
    EXPECT_FLOAT_EQ(value, c.value) << c.text;
  }
  // After the cases Lsegs is 1 and Wsegs is 8: (1 + 1) * (8 + 1) = 18 top vertices, doubled for
  // the bottom, gives 36.
  EXPECT_EQ(terrain->GetMesh(0).getNumVerts(), 2 * 9 * 2);
  terrain->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
}

TEST_F(TerrainRollups, TwoTerrainsEditedInTurnKeepTheirOwnValues) {
  SimpleObject* first = NewObject();
  SimpleObject* second = NewObject();
  first->BeginEditParams(&ip_, 0, nullptr);
  TypeInto(ip_.FindRollup("Parameters"), IDC_LSEGS, "5");
  first->EndEditParams(&ip_, 0, nullptr);
  second->BeginEditParams(&ip_, 0, nullptr);
  // The second terrain shows its own default of 20, not the 5 typed into the first.
  EXPECT_EQ(ControlText(ip_.FindRollup("Parameters"), IDC_LSEGS), "20");
  TypeInto(ip_.FindRollup("Parameters"), IDC_LSEGS, "9");
  // A second begin without an end points the same rollup at the block again.
  HWND parameters = ip_.FindRollup("Parameters");
  second->BeginEditParams(&ip_, 0, nullptr);
  EXPECT_EQ(ip_.RollupCount(), 2);
  EXPECT_EQ(ip_.FindRollup("Parameters"), parameters);
  second->EndEditParams(&ip_, 0, nullptr);
  EXPECT_EQ(ip_.RollupCount(), 0);
  // Each block kept only what was typed while its own rollup was up.
  EXPECT_EQ(IntAt(first, 2), 5);
  EXPECT_EQ(IntAt(second, 2), 9);
  EXPECT_EQ(IntAt(NewObject(), 2), 20);  // nothing becomes a default
}

TEST_F(TerrainCreation, Host3dBuildsAndCreatesTheModulesTerrain) {
  std::string obj = TempPath("terrain.obj");
  // A separate host process builds a 4 by 3 slab: 5 * 4 * 2 = 40 vertices, and 4 * (4 * 3 + 4 + 3)
  // = 76 faces.
  HostRun run = Host3d({"mesh", "terrain.dlo", "Lsegs=4", "Wsegs=3", "Seed=0.5", "PeakX=2", "--obj", obj});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "verts 40 faces 76\n");
  // The same values put into a fresh block must reproduce the mesh written to the OBJ file.
  SimpleObject* terrain = NewObject();
  terrain->paramBlock->PutValue(2, 0, 4);
  terrain->paramBlock->PutValue(3, 0, 3);
  terrain->paramBlock->PutValue(4, 0, 0.5f);
  terrain->paramBlock->PutValue(6, 0, 2);
  ExpectObjHoldsMesh(obj, terrain->GetMesh(0));

  // This drag runs toward smaller x, so, as in the cases above, the corner lifts to z 0.01, which
  // prints as the nearest float.
  run = Host3d({"create", "terrain.dlo", "--mouse", "340,200 300,230"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "result: stop\nLength = 40\nWidth = 30\nLsegs = 20\nWsegs = 20\nSeed = 0.25\nPert = 1.37\nPeakX = 15\n"
            "PeakY = 18\ntransform: [1 0 0] [0 1 0] [0 0 1] [-20 10 0.00999999978]\n");
}

}  // namespace
