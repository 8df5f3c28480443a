// Creating knots: the three-point mouse creation, keyboard entry and the
// parameters rollup's enabling by base curve.
#include <windows.h>

#include <cmath>

#include "creation.h"
#include "interface.h"
#include "knot_test.h"
#include "resources/resource.h"
#include "standin/uiscript.h"
#include "viewexp.h"

namespace {

class KnotCreation : public ObjectCreationTest<KnotModule> {
 protected:
  void SetUp() override {
    ObjectCreationTest::SetUp();
    // The creation values belong to the class; they are reached through a
    // knot of the fixture's, since the host frees object_ when a creation aborts.
    values_ = dynamic_cast<IParamArray*>(static_cast<Animatable*>(NewObject()));
    SetClassValue(0, 1);  // radius method
    SetClassValue(3, 10.0f);
    SetClassValue(2, 0.0f);
    values_->PutValue(1, 0, Point3(0.0f, 0.0f, 0.0f));
  }
  void TearDown() override {
    // An aborted creation keeps the rollups for the next knot; the host
    // leaves the create mode through one, which removes them.
    if (!ip_.CreatedObject() && ip_.FindRollup("Parameters")) ip_.BeginCreation(NewObject());
    ObjectCreationTest::TearDown();
  }

  void SetClassValue(int index, float value) { values_->PutValue(index, 0, value); }
  void SetClassValue(int index, int value) { values_->PutValue(index, 0, value); }
  float ClassFloat(int index) {
    float value = 0.0f;
    Interval valid = AlwaysValid;
    values_->ReadValue(index, 0, value, valid);
    return value;
  }

  IParamArray* values_ = nullptr;
};

TEST_F(KnotCreation, ShortFirstDragAbortsOnTheThirdClick) {
  ExpectCreationResults({{Screen(0, 0), CreationAbort},
                         {Screen(2, 0), CreationAbort},
                         {Screen(2, 2), CreationAbort},
                         {Screen(3, 0), CreationStop},
                         {Screen(0, -3), CreationStop},
                         {Screen(30, 0), CreationStop}},
                        {Screen(50, 0)});
}

TEST_F(KnotCreation, PointsRunningOutAbort) {
  EXPECT_EQ(Create({Screen(0, 0), Screen(40, 0)}), CreationAbort);
  EXPECT_EQ(ip_.CommitCount(), 0);
}

TEST_F(KnotCreation, RadiusMethodTakesMinorRadiusOffTheDrag) {
  ip_.BeginCreation(object_);
  EXPECT_EQ(object_->animFlags & AnimFlagBeingCreated, AnimFlagBeingCreated);
  EXPECT_EQ(Mouse(MousePointMsg, 0, Screen(5, 5)), CreationContinue);
  EXPECT_EQ(tm_.GetTrans(), Point3(5.0f, 5.0f, 0.0f));
  EXPECT_EQ(Mouse(MouseMoveMsg, 1, Screen(30, 5)), CreationContinue);
  EXPECT_EQ(FloatAt(object_, 0), 15.0f);  // a 25 unit drag less the minor radius 10
  EXPECT_EQ(tm_.GetTrans(), Point3(5.0f, 5.0f, 0.0f));
  // Shorter than the minor radius: negative in the block, built as 0.
  EXPECT_EQ(Mouse(MousePointMsg, 1, Screen(9, 5)), CreationContinue);
  EXPECT_EQ(FloatAt(object_, 0), -6.0f);
  for (const Point3& v : object_->GetMesh(0).verts) EXPECT_LE(v.Length(), 10.001f);
}

TEST_F(KnotCreation, DiameterMethodCentresBetweenTheClicks) {
  SetClassValue(0, 0);
  ip_.BeginCreation(object_);
  Mouse(MousePointMsg, 0, Screen(-10, 0));
  Mouse(MouseMoveMsg, 1, Screen(40, 0));
  EXPECT_EQ(tm_.GetTrans(), Point3(15.0f, 0.0f, 0.0f));
  EXPECT_EQ(FloatAt(object_, 0), 15.0f);  // 25 from the centre less 10
  Mouse(MouseMoveMsg, 1, Screen(-10, 60));
  EXPECT_EQ(tm_.GetTrans(), Point3(-10.0f, 30.0f, 0.0f));  // the centre follows the mouse
}

TEST_F(KnotCreation, ThirdPointSetsBothRadii) {
  struct Case {
    float third;  // distance of the third point from p0
    float radius, radius2;
  };
  const Case cases[] = {{40.0f, 40.0f, 0.0f}, {50.0f, 45.0f, 5.0f}, {20.0f, 30.0f, 10.0f}};
  for (const Case& c : cases) {
    Mouse(MousePointMsg, 0, Screen(0, 0));
    Mouse(MousePointMsg, 1, Screen(40, 0));
    EXPECT_EQ(Mouse(MouseMoveMsg, 2, Screen(0, int(c.third))), CreationContinue);
    EXPECT_EQ(FloatAt(object_, 0), c.radius) << c.third;
    EXPECT_EQ(FloatAt(object_, 1), c.radius2) << c.third;
    EXPECT_EQ(ClassFloat(3), c.radius2);  // written back as the typed minor radius
  }
  // The third point keeps the centre and the next knot starts from the
  // minor radius written.
  EXPECT_EQ(tm_.GetTrans(), Point3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(FloatAt(NewObject(), 1), 10.0f);
  EXPECT_EQ(Mouse(MousePointMsg, 2, Screen(0, 50)), CreationStop);
  EXPECT_EQ(FloatAt(NewObject(), 1), 5.0f);
}

TEST_F(KnotCreation, FlagTwoTurnsTowardTheMouse) {
  ip_.BeginCreation(object_);
  struct Case {
    IPoint2 second, third;
    float angle2, angle3;
  };
  const float pi = 3.14159265f;
  const Case cases[] = {
      {Screen(0, 30), Screen(-50, 0), pi / 2, pi},
      {Screen(30, 0), Screen(0, -50), 0.0f, -pi / 2},
  };
  for (const Case& c : cases) {
    tm_.IdentityMatrix();
    Mouse(MousePointMsg, 0, Screen(0, 0), 2);
    Mouse(MouseMoveMsg, 1, c.second, 2);
    EXPECT_NEAR(std::atan2(tm_.GetRow(0).y, tm_.GetRow(0).x), c.angle2, 1e-6);
    Mouse(MouseMoveMsg, 2, c.third, 2);
    EXPECT_NEAR(std::fabs(std::atan2(tm_.GetRow(0).y, tm_.GetRow(0).x)), std::fabs(c.angle3), 1e-6);
    EXPECT_NEAR(tm_.GetRow(0).y, std::sin(c.angle3), 1e-6);
  }
  // Without the flag the transform stays unturned; the host's snap applies.
  Mouse(MouseMoveMsg, 1, Screen(0, 30), 0);
  EXPECT_EQ(tm_.GetRow(0), Point3(1.0f, 0.0f, 0.0f));
  ip_.SetAngleSnap(pi);
  Mouse(MouseMoveMsg, 1, Screen(10, 30), 2);  // 71.6 degrees snaps to 0
  EXPECT_EQ(tm_.GetRow(0), Point3(1.0f, 0.0f, 0.0f));
}

TEST_F(KnotCreation, OtherMessagesAndPointsChangeNothing) {
  EXPECT_EQ(Mouse(MouseAbortMsg, 1, Screen(0, 0)), CreationAbort);
  EXPECT_EQ(Mouse(7, 0, Screen(9, 9)), CreationContinue);
  EXPECT_EQ(Mouse(MousePointMsg, 3, Screen(9, 9)), CreationContinue);
  EXPECT_EQ(tm_.GetTrans(), Point3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(FloatAt(object_, 0), 0.0f);
}

class KnotKeyboard : public KnotCreation {
 protected:
  void Run(const standin::Script& script) {
    standin::StartScript(script);
    standin::RunScript(ip_.FindRollup("Keyboard Entry"));
    EXPECT_EQ(standin::FinishScript(), "");
  }
};

TEST_F(KnotKeyboard, CreateWritesRadiiWhileBeingCreated) {
  ip_.BeginCreation(object_);
  Run(standin::Script().Type(IDC_RADIUS, "0").Key("enter").Type(IDC_RADIUS2, "5").Key("enter").Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 0);  // a major radius of 0 does nothing
  EXPECT_EQ(FloatAt(object_, 1), 10.0f);
  Run(standin::Script()
          .Type(IDC_RADIUS, "30")
          .Key("enter")
          .Type(IDC_POS_X, "10")
          .Key("enter")
          .Type(IDC_POS_Y, "20")
          .Key("enter")
          .Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 1);
  EXPECT_EQ(FloatAt(object_, 0), 30.0f);
  EXPECT_EQ(FloatAt(object_, 1), 5.0f);
  EXPECT_EQ(ip_.CreatedTransform().GetTrans(), Point3(10.0f, 20.0f, 0.0f));
  EXPECT_EQ(ip_.CreatedTransform().GetRow(0), Point3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(object_->animFlags & AnimFlagBeingCreated, 0u);
  // Created already: a second Create only places it again.
  Run(standin::Script().Type(IDC_RADIUS, "40").Key("enter").Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 2);
  EXPECT_EQ(FloatAt(object_, 0), 30.0f);
}

TEST_F(KnotKeyboard, CreationMethodRollupSetsTheMethod) {
  ip_.BeginCreation(object_);
  standin::StartScript(standin::Script().Click(IDC_DIAMETER));
  standin::RunScript(ip_.FindRollup("Creation Method"));
  EXPECT_EQ(standin::FinishScript(), "");
  int method = -1;
  Interval valid = AlwaysValid;
  values_->ReadValue(0, 0, method, valid);
  EXPECT_EQ(method, 0);
}

bool Enabled(HWND dialog, int id) { return !(GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_DISABLED); }

TEST_F(KnotKeyboard, BaseCurveEnablesItsControls) {
  ip_.BeginCreation(object_);
  HWND dialog = ip_.FindRollup("Parameters");
  ASSERT_NE(dialog, nullptr);
  const int knotIds[] = {IDC_P, IDC_Q, IDC_P_SPIN, IDC_Q_SPIN};
  const int warpIds[] = {IDC_WARP_HEIGHT, IDC_WARP_COUNT, IDC_WARP_HEIGHT_SPIN, IDC_WARP_COUNT_SPIN};
  struct Case {
    int baseCurve;
    bool knotOn, warpOn;
  };
  for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}, Case{0, true, false}}) {
    object_->paramBlock->PutValue(13, 0, c.baseCurve);
    SendMessageA(dialog, WM_USER, 0, 0);  // any message re-applies the enabling
    for (int id : knotIds) EXPECT_EQ(Enabled(dialog, id), c.knotOn) << c.baseCurve << " " << id;
    for (int id : warpIds) EXPECT_EQ(Enabled(dialog, id), c.warpOn) << c.baseCurve << " " << id;
  }
  // Clicking Circle goes through the block and the handler.
  standin::StartScript(standin::Script().Click(IDC_BASE_CIRCLE));
  standin::RunScript(dialog);
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_EQ(IntAt(object_, 13), 1);
  EXPECT_FALSE(Enabled(dialog, IDC_P));
  EXPECT_TRUE(Enabled(dialog, IDC_WARP_COUNT));
}

// The rollup passes a click to the handler before it stores the value; the
// handler still enables the controls of the new base curve before the user's
// next action, whatever the user did before.
TEST_F(KnotKeyboard, BaseCurveEnablesItsControlsAfterAnyEarlierEdit) {
  ip_.BeginCreation(object_);
  HWND dialog = ip_.FindRollup("Parameters");
  ASSERT_NE(dialog, nullptr);
  const standin::Script earlier[] = {
      standin::Script().Click(IDC_GENERATE_UV),
      standin::Script().Click(IDC_BASE_KNOT),
      standin::Script().Type(IDC_SEGMENTS, "100").Key("enter"),
  };
  for (const standin::Script& first : earlier) {
    standin::Script script = first;
    script.Click(IDC_BASE_CIRCLE).Type(IDC_WARP_HEIGHT, "1.5").Key("enter");
    script.Click(IDC_BASE_KNOT).Type(IDC_P, "3").Key("enter");
    standin::StartScript(script);
    standin::RunScript(dialog);
    EXPECT_EQ(standin::FinishScript(), "") << first.Text();
    EXPECT_EQ(IntAt(object_, 13), 0);
    EXPECT_EQ(FloatAt(object_, 19), 1.5f);
    EXPECT_EQ(FloatAt(object_, 8), 3.0f);
    EXPECT_FALSE(Enabled(dialog, IDC_WARP_HEIGHT));
  }
}

// After an aborted creation the kept rollups still held the freed knot: the
// handlers read its block and edits went to it. Now the kept rollups are
// unbound until the next knot's edit takes them over, and the handlers do
// nothing for a knot that is not being edited.
TEST_F(KnotKeyboard, RollupsOfAFreedKnotDoNothing) {
  object_->paramBlock->PutValue(13, 0, 1);
  EXPECT_EQ(Create({Screen(0, 0), Screen(0, 0), Screen(9, 9)}), CreationAbort);
  HWND dialog = ip_.FindRollup("Parameters");
  ASSERT_NE(dialog, nullptr);
  EnableWindow(GetDlgItem(dialog, IDC_P), TRUE);
  SendMessageA(dialog, WM_USER, 0, 0);
  EXPECT_TRUE(Enabled(dialog, IDC_P));
  Run(standin::Script().Type(IDC_RADIUS, "30").Key("enter").Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 0);
  EXPECT_EQ(ClassFloat(2), 0.0f);
  standin::StartScript(standin::Script().Type(IDC_SEGMENTS, "9").Key("enter"));
  standin::RunScript(dialog);
  EXPECT_EQ(standin::FinishScript(), "");

  // The next knot takes the rollups over.
  object_ = FreshObject();
  object_->paramBlock->PutValue(13, 0, 0);
  ip_.BeginCreation(object_);
  EXPECT_EQ(ip_.FindRollup("Parameters"), dialog);
  SendMessageA(dialog, WM_USER, 0, 0);
  EXPECT_TRUE(Enabled(dialog, IDC_P));
  EXPECT_FALSE(Enabled(dialog, IDC_WARP_COUNT));
  Run(standin::Script().Type(IDC_RADIUS, "30").Key("enter").Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 1);
  EXPECT_EQ(FloatAt(object_, 0), 30.0f);
}

}  // namespace
