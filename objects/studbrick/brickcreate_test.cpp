// Creating bricks with one drag, the kept "Brik Parameters" rollup, and the
// brick through host3d.
#include <gtest/gtest.h>
#include <windows.h>

#include "creation.h"
#include "interface.h"
#include "host3drun.h"
#include "objecttesting.h"
#include "resources/resource.h"
#include "viewexp.h"

namespace {

struct BrickTag {
  static constexpr const char* file = "studbrick.dlo";
};

class BrickCreation : public ObjectModuleTest<BrickTag> {
 protected:
  // The class keeps its rollup between bricks: one more brick takes it
  // over and down, so that every test starts without it.
  void TearDown() override {
    if (ip_.CreatedObject()) ip_.EndCreation(0);
    SimpleObject* last = NewObject();
    last->BeginEditParams(&ip_, 0, nullptr);
    last->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
    for (SimpleObject* brick : kept_) brick->DeleteThis();
    ObjectModuleTest<BrickTag>::TearDown();
  }
  // Creates a fresh brick (an abort frees it) and answers with the result.
  int Create(SimpleObject*& brick, const std::vector<IPoint2>& points) {
    brick = FreshObject();
    ip_.BeginCreation(brick);
    int result = ip_.CreateWithMouse(points, 0);
    if (result == CreationAbort) brick = nullptr;
    return result;
  }
  void Keep(SimpleObject* brick) { kept_.push_back(brick); }

  IObjParam ip_;
  // Bricks created through the host, freed by the fixture.
  std::vector<SimpleObject*> kept_;
};

TEST_F(BrickCreation, DragCountsCellsOfTheDefaultSize) {
  struct Case {
    IPoint2 to;
    int x, y, builtX;
  };
  const Case cases[] = {{Screen(45, 22), 3, 1, 3}, {Screen(-25, 22), -3, 1, 1}, {Screen(17, 9), 0, 0, 1}};
  for (const Case& c : cases) {
    SimpleObject* brick;
    ASSERT_EQ(Create(brick, {Screen(10, 10), c.to}), CreationStop);
    Keep(brick);
    EXPECT_EQ(IntAt(brick, 0), c.x) << c.to.x;
    EXPECT_EQ(IntAt(brick, 1), c.y) << c.to.x;
    EXPECT_EQ(ip_.CreatedTransform().GetTrans(), Point3(10.0f, 10.0f, 0.0f));
    EXPECT_EQ(ip_.CreatedTransform().GetRow(0), Point3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(brick->snapSuspended, 0);
    EXPECT_FLOAT_EQ(brick->GetMesh(0).verts[1].x, c.builtX * 10.0f);
    ip_.EndCreation(0);
  }
}

// The size of the brick does not change what a drag counts.
TEST_F(BrickCreation, DragIgnoresTheBricksOwnSquareSize) {
  SimpleObject* brick = NewObject();
  brick->paramBlock->PutValue(2, 0, 2.0f);
  ip_.BeginCreation(brick);
  EXPECT_EQ(ip_.CreateWithMouse({Screen(0, 0), Screen(35, 20)}, 0), CreationStop);
  EXPECT_EQ(IntAt(brick, 0), 3);
  EXPECT_EQ(IntAt(brick, 1), 2);
}

// Only a release on the very pixel of the press aborts; the pixel compared
// is the snapped one.
TEST_F(BrickCreation, ReleaseOnThePressedPixelAborts) {
  SimpleObject* brick;
  EXPECT_EQ(Create(brick, {Screen(4, 4), Screen(4, 4)}), CreationAbort);
  EXPECT_EQ(ip_.CreatedObject(), nullptr);
  ASSERT_EQ(Create(brick, {Screen(4, 4), Screen(5, 4)}), CreationStop);
  Keep(brick);
  ip_.EndCreation(0);
  ip_.GetActiveViewport()->SetSnapSpacing(10.0f);
  EXPECT_EQ(Create(brick, {Screen(0, 0), Screen(3, 2)}), CreationAbort);
  ASSERT_EQ(Create(brick, {Screen(0, 0), Screen(6, 2)}), CreationStop);
  Keep(brick);
  ip_.GetActiveViewport()->SetSnapSpacing(0.0f);
}

TEST_F(BrickCreation, OtherMessagesAndPoints) {
  SimpleObject* brick = NewObject();
  ViewExp viewport;
  Matrix3 tm;
  CreationCallback* callback = brick->CreationHandler();
  EXPECT_EQ(callback->HandleMouse(&viewport, MouseAbortMsg, 1, 0, Screen(0, 0), tm), CreationAbort);
  EXPECT_EQ(callback->HandleMouse(&viewport, 5, 0, 0, Screen(9, 9), tm), CreationContinue);
  EXPECT_EQ(callback->HandleMouse(&viewport, MousePointMsg, 2, 0, Screen(90, 90), tm), CreationContinue);
  EXPECT_EQ(tm.GetTrans(), Point3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(IntAt(brick, 0), 5);
  EXPECT_EQ(callback->HandleMouse(&viewport, MousePointMsg, 0, 0, Screen(3, 4), tm), CreationContinue);
  EXPECT_EQ(callback->HandleMouse(&viewport, MouseMoveMsg, 1, 0, Screen(43, 4), tm), CreationContinue);
  EXPECT_EQ(IntAt(brick, 0), 4);
  EXPECT_EQ(tm.GetTrans(), Point3(3.0f, 4.0f, 0.0f));
}

TEST_F(BrickCreation, RollupShowsTheBlockAndTakesTypedValues) {
  SimpleObject* brick = NewObject();
  brick->BeginEditParams(&ip_, EditFlagCreating, nullptr);
  ASSERT_EQ(ip_.RollupCount(), 1);
  EXPECT_EQ(ip_.RollupTitle(0), "Brik Parameters");
  EXPECT_EQ(ip_.RollupFlags(0), 0u);
  HWND rollup = ip_.RollupWindow(0);
  EXPECT_EQ(StaticTexts(rollup), (std::vector<std::string>{"v 1.01", "X  squares", "Y squares", "Square size", "Height",
                                                           "Height", "Radius", "Segments"}));
  EXPECT_EQ(ControlText(rollup, IDC_X_SQUARES), "5");
  EXPECT_EQ(ControlText(rollup, IDC_CYL_RADIUS), "2.500");
  struct Case {
    int edit, index;
    const char* text;
    float value;
  };
  const Case cases[] = {
      {IDC_X_SQUARES, 0, "0", 1.0f},    {IDC_X_SQUARES, 0, "2000", 1000.0f}, {IDC_Y_SQUARES, 1, "3", 3.0f},
      {IDC_SQUARE_SIZE, 2, "-1", 0.0f}, {IDC_SQUARE_SIZE, 2, "4", 4.0f},     {IDC_HEIGHT, 3, "6", 6.0f},
      {IDC_CYL_HEIGHT, 4, "1.5", 1.5f}, {IDC_CYL_RADIUS, 5, "1", 1.0f},      {IDC_CYL_SEGMENTS, 6, "2", 3.0f},
      {IDC_X_SQUARES, 0, "2", 2.0f},
  };
  for (const Case& c : cases) {
    TypeInto(rollup, c.edit, c.text);
    bool whole = c.index <= 1 || c.index == 6;
    EXPECT_FLOAT_EQ(whole ? float(IntAt(brick, c.index)) : FloatAt(brick, c.index), c.value) << c.text;
  }
  EXPECT_EQ(brick->GetMesh(0).getNumVerts(), 2 * 6 * 3 + 8);
  // A change made elsewhere shows after RefreshParamUI.
  brick->paramBlock->PutValue(3, 0, 9.0f);
  brick->RefreshParamUI();
  EXPECT_EQ(ControlText(rollup, IDC_HEIGHT), "9.000");
}

// The rollup stays for the next brick unless the host asks it away. Kept,
// it used to stay bound to the brick it showed, which an aborted creation
// frees: now it is bound to no brick until the next one's edit.
TEST_F(BrickCreation, KeptRollupGoesToTheNextBrickOnly) {
  SimpleObject* brick;
  EXPECT_EQ(Create(brick, {Screen(0, 0), Screen(0, 0)}), CreationAbort);
  ASSERT_EQ(ip_.RollupCount(), 1);
  HWND rollup = ip_.FindRollup("Brik Parameters");
  TypeInto(rollup, IDC_X_SQUARES, "7");  // reaches no brick, and nothing breaks

  SimpleObject* next = NewObject();
  next->BeginEditParams(&ip_, 0, nullptr);
  EXPECT_EQ(ip_.FindRollup("Brik Parameters"), rollup);
  EXPECT_EQ(ControlText(rollup, IDC_X_SQUARES), "5");
  TypeInto(rollup, IDC_X_SQUARES, "8");
  EXPECT_EQ(IntAt(next, 0), 8);
  next->EndEditParams(&ip_, 0, nullptr);
  EXPECT_EQ(ip_.RollupCount(), 1);
  TypeInto(rollup, IDC_X_SQUARES, "9");
  EXPECT_EQ(IntAt(next, 0), 8);
  EXPECT_EQ(IntAt(NewObject(), 0), 5);  // nothing becomes a default
  next->BeginEditParams(&ip_, 0, nullptr);
  next->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
  EXPECT_EQ(ip_.RollupCount(), 0);
}

TEST_F(BrickCreation, Host3dBuildsAndCreatesTheModulesBrick) {
  std::string obj = TempPath("brick.obj");
  HostRun run = Host3d({"mesh", "studbrick.dlo", "X squares=2", "Y squares=1", "Cyl Segments=4", "--obj", obj});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "verts 24 faces 32\n");
  SimpleObject* brick = NewObject();
  brick->paramBlock->PutValue(0, 0, 2);
  brick->paramBlock->PutValue(1, 0, 1);
  brick->paramBlock->PutValue(6, 0, 4);
  ExpectObjHoldsMesh(obj, brick->GetMesh(0));

  run = Host3d({"create", "studbrick.dlo", "--mouse", "300,240 342,215"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "result: stop\nX squares = 4\nY squares = 2\nSquare size = 10\nHeight = 10\nCyl Height = 2\n"
            "Cyl Radius = 2.5\nCyl Segments = 10\ntransform: [1 0 0] [0 1 0] [0 0 1] [-20 0 0]\n");
  run = Host3d({"create", "studbrick.dlo", "--mouse", "300,240 300,240"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "result: abort\n");
}

}  // namespace
