// Creating super-ellipsoids with the mouse, and their one rollup from the
// module's own template.
#include <windows.h>

#include <string>

#include "creation.h"
#include "interface.h"
#include "resources/resource.h"
#include "sampleform_test.h"
#include "standin/uiscript.h"
#include "viewexp.h"

namespace {

using SuperEllipsoidCreation = ObjectCreationTest<SuperEllipsoidModule>;

TEST_F(SuperEllipsoidCreation, ShortDragAbortsOnRelease) {
  ExpectCreationResults({{Screen(0, 0), CreationAbort},
                         {Screen(2, 0), CreationAbort},
                         {Screen(2, 2), CreationAbort},
                         {Screen(0, 3), CreationStop},
                         {Screen(3, 0), CreationStop}});
}

// The drag sets the radius from the first click, which stays the centre;
// snapping to the object is suspended until the release.
TEST_F(SuperEllipsoidCreation, DragSetsTheRadius) {
  ip_.BeginCreation(object_);
  EXPECT_EQ(Mouse(MousePointMsg, 0, Screen(5, 5)), CreationContinue);
  EXPECT_EQ(object_->snapSuspended, 1);
  EXPECT_EQ(tm_.GetTrans(), Point3(5.0f, 5.0f, 0.0f));
  EXPECT_EQ(Mouse(MouseMoveMsg, 1, Screen(35, 45), 2), CreationContinue);
  EXPECT_EQ(FloatAt(object_, Radius), 50.0f);
  EXPECT_EQ(tm_, [] {
    Matrix3 m;
    m.SetTrans(Point3(5.0f, 5.0f, 0.0f));
    return m;
  }());                                                           // no turn toward the mouse, whatever the flags
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_RADIUS)), 50.0f);  // the rollup follows the drag
  EXPECT_EQ(object_->snapSuspended, 1);
  EXPECT_EQ(Mouse(MousePointMsg, 1, Screen(5, 25)), CreationStop);
  EXPECT_EQ(FloatAt(object_, Radius), 20.0f);
  EXPECT_EQ(object_->snapSuspended, 0);
}

// The release is measured to the snapped mouse point, not the raw one.
TEST_F(SuperEllipsoidCreation, ReleaseIsMeasuredAfterTheSnap) {
  viewport_.SetSnapSpacing(10.0f);
  ip_.BeginCreation(object_);
  Mouse(MousePointMsg, 0, Screen(0, 0));
  EXPECT_EQ(Mouse(MousePointMsg, 1, Screen(4, 0)), CreationAbort);
  EXPECT_EQ(Mouse(MousePointMsg, 1, Screen(6, 0)), CreationStop);
  EXPECT_EQ(FloatAt(object_, Radius), 10.0f);
}

TEST_F(SuperEllipsoidCreation, OtherMessagesAndPointsChangeNothing) {
  EXPECT_EQ(Mouse(MouseAbortMsg, 0, Screen(0, 0)), CreationAbort);
  EXPECT_EQ(Mouse(7, 0, Screen(9, 9)), CreationContinue);
  EXPECT_EQ(Mouse(MousePointMsg, 2, Screen(9, 9)), CreationContinue);
  EXPECT_EQ(tm_.GetTrans(), Point3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(FloatAt(object_, Radius), 1.0f);
  EXPECT_EQ(object_->snapSuspended, 0);
}

// One rollup serves creation and editing, and is kept and rebound between
// objects until the host takes it down.
TEST_F(SuperEllipsoidCreation, OneRollupForCreatingAndEditing) {
  ip_.BeginCreation(object_);
  ASSERT_EQ(ip_.RollupCount(), 1);
  EXPECT_EQ(ip_.RollupTitle(0), "Parameters");
  EXPECT_EQ(ip_.RollupFlags(0), 0u);
  HWND rollup = ip_.FindRollup("Parameters");
  ip_.EndCreation(0);
  SimpleObject* next = NewObject();
  next->paramBlock->PutValue(S2, 0, 4.0f);
  next->BeginEditParams(&ip_, 0, nullptr);
  ASSERT_EQ(ip_.RollupCount(), 1);
  EXPECT_EQ(ip_.FindRollup("Parameters"), rollup);
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_S2)), 4.0f);
  Run("Parameters", standin::Script().Type(IDC_S1, "2.5").Key("enter"));
  EXPECT_EQ(FloatAt(next, S1), 2.5f);
  EXPECT_EQ(FloatAt(object_, S1), 1.0f);
  next->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
  EXPECT_EQ(ip_.RollupCount(), 0);
}

TEST_F(SuperEllipsoidCreation, RollupShowsAndEditsTheBlock) {
  object_->BeginEditParams(&ip_, 0, nullptr);
  HWND dialog = ip_.FindRollup("Parameters");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_RADIUS)), 1.0f);
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_S1)), 1.0f);
  EXPECT_EQ(std::stof(TextOf("Parameters", IDC_S2)), 1.0f);
  EXPECT_EQ(std::stoi(TextOf("Parameters", IDC_SEGMENTS)), 8);
  RECT client{};
  GetClientRect(dialog, &client);
  RECT units{0, 0, 108, 192};
  MapDialogRect(dialog, &units);
  EXPECT_EQ(client.right, units.right);
  EXPECT_EQ(client.bottom, units.bottom);
  // The caption, the rule under it, and the four labels.
  EXPECT_EQ(StaticTexts(dialog),
            (std::vector<std::string>{"Super Ellipsoid - beta", "", "Radius : ", "S1 : ", "S2 : ", "Segments:"}));

  struct Case {
    int id;
    const char* typed;
    int index;
    float stored;
  };
  const Case cases[] = {
      {IDC_RADIUS, "25", Radius, 25.0f},
      {IDC_RADIUS, "5000", Radius, 1000.0f},
      {IDC_S1, "0.3", S1, 0.3f},
      {IDC_S1, "12", S1, 10.0f},
      {IDC_S2, "-1", S2, 0.0f},
      {IDC_SEGMENTS, "0", Segments, 0.0f},
      {IDC_SEGMENTS, "12", Segments, 12.0f},
  };
  for (const Case& c : cases) {
    Run("Parameters", standin::Script().Type(c.id, c.typed).Key("enter"));
    float stored = c.index == Segments ? float(IntAt(object_, Segments)) : FloatAt(object_, c.index);
    EXPECT_FLOAT_EQ(stored, c.stored) << c.typed;
  }
  // Segments 0 from the spinner builds as 1.
  object_->paramBlock->PutValue(Segments, 0, 0);
  EXPECT_EQ(object_->GetMesh(0).getNumVerts(), 6);

  object_->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
}

// After a super-ellipsoid is edited to Radius 5 the next one starts with it
// until its drag writes a radius of its own.
TEST_F(SuperEllipsoidCreation, NextObjectStartsFromTheLastEdit) {
  object_->BeginEditParams(&ip_, 0, nullptr);
  Run("Parameters", standin::Script().Type(IDC_RADIUS, "5").Key("enter"));
  object_->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
  SimpleObject* next = FreshObject();
  EXPECT_EQ(FloatAt(next, Radius), 5.0f);
  object_->DeleteThis();
  object_ = next;
  EXPECT_EQ(Create({Screen(0, 0), Screen(0, 30)}), CreationStop);
  EXPECT_EQ(FloatAt(object_, Radius), 30.0f);
  ip_.EndCreation(EndEditRemoveUI);
  EXPECT_EQ(FloatAt(NewObject(), Radius), 30.0f);
}

}  // namespace
