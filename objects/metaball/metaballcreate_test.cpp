// Creating spheres: the two-point mouse creation, keyboard entry, and the
// three rollups from the module's own templates.
#include <windows.h>

#include <cmath>

#include "creation.h"
#include "interface.h"
#include "metaball_test.h"
#include "resources/resource.h"
#include "standin/uiscript.h"
#include "viewexp.h"

namespace {

// Drives mouse and rollup creation of object_, with values_ reaching the class's creation values:
// 0 the method (0 diameter, 1 radius), 1 a point, 2 the keyboard-entry radius.
class MetaballCreation : public ObjectCreationTest<MetaballModule> {
 protected:
  void SetUp() override {
    ObjectCreationTest::SetUp();
    // Cross-cast from the object to its creation-value array through Animatable.
    values_ = dynamic_cast<IParamArray*>(static_cast<Animatable*>(object_));
  }

  // Reads creation value 2; the -1 stays only if the read leaves it untouched.
  float TypedRadius() {
    float value = -1.0f;
    Interval valid = AlwaysValid;
    values_->ReadValue(2, 0, value, valid);
    return value;
  }

  IParamArray* values_ = nullptr;
};

TEST_F(MetaballCreation, ShortDragAbortsOnRelease) {
  // Release distances of 0, 2 and about 2.83 fall under the limit of 3 passed to
  // FinishCreationClick and abort; 3 along either axis stops.
  ExpectCreationResults({{Screen(0, 0), CreationAbort},
                         {Screen(2, 0), CreationAbort},
                         {Screen(2, 2), CreationAbort},
                         {Screen(0, -3), CreationStop},
                         {Screen(3, 0), CreationStop}});
}

// The release is measured to the snapped mouse point, not the raw one.
TEST_F(MetaballCreation, ReleaseIsMeasuredAfterTheSnap) {
  // With a 10-unit snap, offsets of 4 and about 2.24 snap back onto the first click while 6 snaps
  // to 10. Screen units map one to one onto world units here, so the radius is 10.
  viewport_.SetSnapSpacing(10.0f);
  ip_.BeginCreation(object_);
  Mouse(MousePointMsg, 0, Screen(0, 0));
  EXPECT_EQ(Mouse(MousePointMsg, 1, Screen(4, 0)), CreationAbort);  // snaps back onto the first click
  EXPECT_EQ(Mouse(MousePointMsg, 1, Screen(2, 1)), CreationAbort);
  EXPECT_EQ(Mouse(MousePointMsg, 1, Screen(6, 0)), CreationStop);  // snaps to 10 pixels away
  EXPECT_EQ(FloatAt(object_, Radius), 10.0f);
}

TEST_F(MetaballCreation, RadiusMethodCentresOnTheFirstClick) {
  ip_.BeginCreation(object_);
  EXPECT_EQ(Mouse(MousePointMsg, 0, Screen(5, 5)), CreationContinue);
  EXPECT_EQ(tm_.GetTrans(), Point3(5.0f, 5.0f, 0.0f));
  EXPECT_EQ(Mouse(MouseMoveMsg, 1, Screen(35, 45)), CreationContinue);
  // A drag of 30 by 40 from the first click gives radius 50 by the radius method, which TearDown
  // restores as the default.
  EXPECT_EQ(FloatAt(object_, Radius), 50.0f);
  EXPECT_EQ(tm_.GetTrans(), Point3(5.0f, 5.0f, 0.0f));
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_RADIUS)), 50.0f);  // the rollup follows the drag
  // The release 20 units from the first click sets the final radius, while the centre stays on
  // that click.
  EXPECT_EQ(Mouse(MousePointMsg, 1, Screen(25, 5)), CreationStop);
  EXPECT_EQ(FloatAt(object_, Radius), 20.0f);
  EXPECT_EQ(TypedRadius(), 0.0f);  // the drag leaves the typed radius alone
}

TEST_F(MetaballCreation, DiameterMethodCentresBetweenTheClicks) {
  // Creation value 0 set to 0 selects the diameter method.
  values_->PutValue(0, 0, 0);
  ip_.BeginCreation(object_);
  Mouse(MousePointMsg, 0, Screen(-10, 0));
  Mouse(MouseMoveMsg, 1, Screen(40, 0));
  // Centre halfway between -10 and 40 at 15, and radius half the span of 50.
  EXPECT_EQ(tm_.GetTrans(), Point3(15.0f, 0.0f, 0.0f));
  EXPECT_EQ(FloatAt(object_, Radius), 25.0f);
  Mouse(MouseMoveMsg, 1, Screen(-10, 60));  // the centre follows the mouse
  EXPECT_EQ(tm_.GetTrans(), Point3(-10.0f, 30.0f, 0.0f));
  EXPECT_EQ(FloatAt(object_, Radius), 30.0f);  // the first click stays on the outline
}

// Flag 2 turns the frame's x axis toward the second point, so row 0 holds the cosine and sine of
// the angle from the first click to the second.
TEST_F(MetaballCreation, FlagTwoTurnsTowardTheMouse) {
  ip_.BeginCreation(object_);
  const float pi = 3.14159265f;
  struct Case {
    IPoint2 second;
    float angle;
  };
  for (const Case& c : {Case{Screen(0, 30), pi / 2}, Case{Screen(-50, 0), pi}, Case{Screen(30, 0), 0.0f}}) {
    Mouse(MousePointMsg, 0, Screen(0, 0), 2);
    Mouse(MouseMoveMsg, 1, c.second, 2);
    EXPECT_NEAR(std::cos(c.angle), tm_.GetRow(0).x, 1e-6) << c.angle;
    EXPECT_NEAR(std::sin(c.angle), tm_.GetRow(0).y, 1e-6) << c.angle;
  }
  // Without the flag the frame is reset to identity on each move, so the earlier turn does not
  // linger.
  Mouse(MouseMoveMsg, 1, Screen(0, 30), 0);
  EXPECT_EQ(tm_.GetRow(0), Point3(1.0f, 0.0f, 0.0f));
  // With a snap step of pi the turn can only be 0 or pi.
  ip_.SetAngleSnap(pi);
  Mouse(MouseMoveMsg, 1, Screen(10, 30), 2);  // 71.6 degrees snaps to 0
  EXPECT_EQ(tm_.GetRow(0), Point3(1.0f, 0.0f, 0.0f));
}

// Abort answers CreationAbort whatever the point; another message or a point number past 1 returns
// CreationContinue without moving the frame or setting the radius.
TEST_F(MetaballCreation, OtherMessagesAndPointsChangeNothing) {
  EXPECT_EQ(Mouse(MouseAbortMsg, 1, Screen(0, 0)), CreationAbort);
  EXPECT_EQ(Mouse(7, 0, Screen(9, 9)), CreationContinue);
  EXPECT_EQ(Mouse(MousePointMsg, 2, Screen(9, 9)), CreationContinue);
  EXPECT_EQ(tm_.GetTrans(), Point3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(FloatAt(object_, Radius), 0.0f);
}

TEST_F(MetaballCreation, KeyboardEntryCreatesAtTheTypedPlace) {
  ip_.BeginCreation(object_);
  // The typed x of 10 is kept and shows in the later committed position.
  Run("Keyboard Entry", standin::Script().Type(IDC_POS_X, "10").Key("enter").Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 0);  // a typed radius of 0 does nothing
  Run("Keyboard Entry", standin::Script()
                            .Type(IDC_RADIUS, "30")
                            .Key("enter")
                            .Type(IDC_POS_Y, "20")
                            .Key("enter")
                            .Type(IDC_POS_Z, "-5")
                            .Key("enter")
                            .Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 1);
  EXPECT_EQ(TypedRadius(), 30.0f);
  EXPECT_EQ(FloatAt(object_, Radius), 30.0f);
  // The sphere is committed at the typed point with no rotation and the typed radius, and it is no
  // longer flagged as being created.
  EXPECT_EQ(ip_.CreatedTransform().GetTrans(), Point3(10.0f, 20.0f, -5.0f));
  EXPECT_EQ(ip_.CreatedTransform().GetRow(0), Point3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(object_->animFlags & AnimFlagBeingCreated, 0u);
  // Created already: a second Create only places it again.
  Run("Keyboard Entry", standin::Script().Type(IDC_RADIUS, "40").Key("enter").Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 2);
  // The typed 40 goes to creation value 2, not to the committed sphere's block.
  EXPECT_EQ(FloatAt(object_, Radius), 30.0f);
  // The next sphere starts from the typed radius.
  EXPECT_EQ(FloatAt(NewObject(), Radius), 40.0f);
}

TEST_F(MetaballCreation, CreatingShowsThreeRollupsEditingOne) {
  ip_.BeginCreation(object_);
  // Creation shows the method, keyboard-entry and parameters rollups in that order; only keyboard
  // entry is added with flag 1.
  ASSERT_EQ(ip_.RollupCount(), 3);
  EXPECT_EQ(ip_.RollupTitle(0), "Creation Method");
  EXPECT_EQ(ip_.RollupTitle(1), "Keyboard Entry");
  EXPECT_EQ(ip_.RollupTitle(2), "Parameters");
  EXPECT_EQ(ip_.RollupFlags(0), 0u);
  EXPECT_EQ(ip_.RollupFlags(1), 1u);
  EXPECT_EQ(ip_.RollupFlags(2), 0u);
  HWND method = ip_.FindRollup("Creation Method");
  EXPECT_EQ(IsDlgButtonChecked(method, IDC_RADIUS_METHOD), UINT(BST_CHECKED));
  // Clicking Diameter writes 0 to creation value 0.
  Run("Creation Method", standin::Script().Click(IDC_DIAMETER));
  int value = -1;
  Interval valid = AlwaysValid;
  values_->ReadValue(0, 0, value, valid);
  EXPECT_EQ(value, 0);
  // EndCreation with EndEditRemoveUI removes all three rollups.
  ip_.EndCreation(EndEditRemoveUI);
  EXPECT_EQ(ip_.RollupCount(), 0);

  // Editing a sphere outside creation shows only the parameters rollup.
  object_->BeginEditParams(&ip_, 0, nullptr);
  ASSERT_EQ(ip_.RollupCount(), 1);
  EXPECT_EQ(ip_.RollupTitle(0), "Parameters");
  object_->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
}

TEST_F(MetaballCreation, ParametersRollupShowsAndEditsTheBlock) {
  object_->paramBlock->PutValue(Radius, 0, 12.5f);
  object_->BeginEditParams(&ip_, 0, nullptr);
  HWND dialog = ip_.FindRollup("Parameters");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_RADIUS)), 12.5f);
  EXPECT_EQ(std::stoi(TextOf("Parameters", IDC_SEGMENTS)), 16);
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_STRENGTH)), 1.0f);
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_HEMISPHERE)), 0.0f);
  // Smooth 2 shows as a checked box, and Squash 0 shows as Chop checked and Squash clear.
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SMOOTH), UINT(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CHOP), UINT(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SQUASH), UINT(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BASE_TO_PIVOT), UINT(BST_UNCHECKED));

  Run("Parameters", standin::Script()
                        .Type(IDC_SEGMENTS, "24")
                        .Key("enter")
                        .Type(IDC_HEMISPHERE, "0.5")
                        .Key("enter")
                        .Type(IDC_STRENGTH, "-20")
                        .Key("enter")
                        .Click(IDC_SQUASH)
                        .Click(IDC_BASE_TO_PIVOT)
                        .Click(IDC_SMOOTH));
  EXPECT_EQ(IntAt(object_, Segments), 24);
  EXPECT_EQ(FloatAt(object_, Hemisphere), 0.5f);
  EXPECT_EQ(FloatAt(object_, Strength), -10.0f);  // the spinner's limit
  EXPECT_EQ(IntAt(object_, Squash), 1);
  EXPECT_EQ(IntAt(object_, BaseToPivot), 1);
  // Clicking the Smooth box turns 2 into 0.
  EXPECT_EQ(IntAt(object_, Smooth), 0);
  // A segment count of 2 is raised to 4, and clicking Chop sets Squash back to 0.
  Run("Parameters", standin::Script().Type(IDC_SEGMENTS, "2").Key("enter").Click(IDC_CHOP));
  EXPECT_EQ(IntAt(object_, Segments), 4);
  EXPECT_EQ(IntAt(object_, Squash), 0);

  // The edited values become the next sphere's defaults (all but the
  // hemisphere settings).
  object_->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
  SimpleObject* next = NewObject();
  // The kept values are the ones after the rollup's limits: 4 segments and strength -10.
  EXPECT_EQ(IntAt(next, Segments), 4);
  EXPECT_EQ(IntAt(next, Smooth), 0);
  EXPECT_EQ(FloatAt(next, Strength), -10.0f);
  EXPECT_EQ(FloatAt(next, Hemisphere), 0.0f);
}

TEST_F(MetaballCreation, KeptRollupsAreReboundToTheNextSphere) {
  SimpleObject* first = NewObject();
  SimpleObject* second = NewObject();
  second->paramBlock->PutValue(Radius, 0, 33.0f);
  // Editing with the creating flag, then ending with flags 0, leaves all three rollups up.
  first->BeginEditParams(&ip_, EditFlagCreating, nullptr);
  HWND parameters = ip_.FindRollup("Parameters");
  HWND keyboard = ip_.FindRollup("Keyboard Entry");
  first->EndEditParams(&ip_, 0, nullptr);
  ASSERT_EQ(ip_.RollupCount(), 3);
  // The next creating edit reuses the same windows, bound to the second sphere: they show its
  // radius, and typing writes to its block while the first keeps 0.
  second->BeginEditParams(&ip_, EditFlagCreating, nullptr);
  ASSERT_EQ(ip_.RollupCount(), 3);
  EXPECT_EQ(ip_.FindRollup("Parameters"), parameters);
  EXPECT_EQ(ip_.FindRollup("Keyboard Entry"), keyboard);
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_RADIUS)), 33.0f);
  Run("Parameters", standin::Script().Type(IDC_RADIUS, "44").Key("enter"));
  EXPECT_EQ(FloatAt(second, Radius), 44.0f);
  EXPECT_EQ(FloatAt(first, Radius), 0.0f);
  second->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
}

// After an aborted creation the kept keyboard-entry rollup belongs to no
// sphere: Create does nothing until the next sphere's edit takes it over.
TEST_F(MetaballCreation, RollupsOfAFreedSphereDoNothing) {
  // Typed radius 30 in creation value 2, then a one-pixel drag that aborts.
  values_->PutValue(2, 0, 30.0f);
  EXPECT_EQ(Create({Screen(0, 0), Screen(1, 0)}), CreationAbort);
  ASSERT_NE(ip_.FindRollup("Keyboard Entry"), nullptr);
  Run("Keyboard Entry", standin::Script().Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 0);

  // The new sphere's creation takes over the kept rollup: it still shows the typed 30, and Create
  // now commits a sphere of that radius.
  object_ = FreshObject();
  ip_.BeginCreation(object_);
  EXPECT_EQ(std::stof(TextOf("Keyboard Entry", IDC_RADIUS)), 30.0f);
  Run("Keyboard Entry", standin::Script().Click(IDC_CREATE));
  EXPECT_EQ(ip_.CommitCount(), 1);
  EXPECT_EQ(FloatAt(object_, Radius), 30.0f);
}

}  // namespace
