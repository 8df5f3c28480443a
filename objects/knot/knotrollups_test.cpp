// The knot's rollups from the module's own templates: which rollups stand,
// how they are kept and rebound between knots, and edits reaching the block.
#include <windows.h>

#include "interface.h"
#include "knot_test.h"
#include "resources/resource.h"
#include "standin/uiscript.h"

namespace {

class KnotRollups : public KnotModule {
 protected:
  void TearDown() override {
    // Take the class's rollups down so every test starts without them.
    if (editing_) editing_->EndEditParams(&ip_, EndEditRemoveUI, nullptr);
    KnotModule::TearDown();
  }

  void Begin(SimpleObject* knot, DWORD flags) {
    knot->BeginEditParams(&ip_, flags, nullptr);
    editing_ = knot;
  }
  void End(DWORD flags) {
    editing_->EndEditParams(&ip_, flags, nullptr);
    if (flags & EndEditRemoveUI) editing_ = nullptr;
  }

  // Types text into the control of the rollup and presses Enter.
  void TypeInto(const char* rollup, int id, const std::string& text) {
    HWND window = ip_.FindRollup(rollup);
    ASSERT_NE(window, nullptr) << rollup;
    ::TypeInto(window, id, text);
  }
  std::string TextOf(const char* rollup, int id) { return ControlText(ip_.FindRollup(rollup), id); }

  IObjParam ip_;
  SimpleObject* editing_ = nullptr;
};

TEST_F(KnotRollups, CreatingShowsThreeRollupsEditingOne) {
  SimpleObject* knot = NewObject();
  Begin(knot, EditFlagCreating);
  ASSERT_EQ(ip_.RollupCount(), 3);
  EXPECT_EQ(ip_.RollupTitle(0), "Creation Method");
  EXPECT_EQ(ip_.RollupTitle(1), "Keyboard Entry");
  EXPECT_EQ(ip_.RollupTitle(2), "Parameters");
  EXPECT_EQ(ip_.RollupFlags(0), 0u);
  EXPECT_EQ(ip_.RollupFlags(1), 1u);
  EXPECT_EQ(ip_.RollupFlags(2), 0u);
  End(EndEditRemoveUI);
  EXPECT_EQ(ip_.RollupCount(), 0);

  Begin(knot, 0);
  ASSERT_EQ(ip_.RollupCount(), 1);
  EXPECT_EQ(ip_.RollupTitle(0), "Parameters");
}

TEST_F(KnotRollups, ParametersRollupShowsTheBlock) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(2, 0, float(M_PI / 2));
  Begin(knot, 0);
  HWND dialog = ip_.FindRollup("Parameters");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::stoi(TextOf("Parameters", IDC_SEGMENTS)), 120);
  EXPECT_FLOAT_EQ(std::stof(TextOf("Parameters", IDC_ROTATION)), 90.0f);  // degrees for radians
  EXPECT_FLOAT_EQ(std::stof(TextOf("Parameters", IDC_Q)), 3.0f);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SMOOTH_ALL), UINT(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SMOOTH_NONE), UINT(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BASE_KNOT), UINT(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_GENERATE_UV), UINT(BST_UNCHECKED));
  // The slice switch is in the template but never shown.
  EXPECT_FALSE(GetWindowLongA(GetDlgItem(dialog, IDC_SLICE_ON), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(KnotRollups, TypedSpinnerValueChangesBlockAndMesh) {
  SimpleObject* knot = NewObject();
  knot->paramBlock->PutValue(0, 0, 40.0f);
  Begin(knot, 0);
  EXPECT_EQ(knot->GetMesh(0).getNumVerts(), 1573);
  TypeInto("Parameters", IDC_SEGMENTS, "10");
  EXPECT_EQ(IntAt(knot, 4), 10);
  EXPECT_EQ(knot->GetMesh(0).getNumVerts(), 11 * 13);
  TypeInto("Parameters", IDC_ROTATION, "180");
  EXPECT_NEAR(FloatAt(knot, 2), M_PI, 1e-5);
  // A typed value beyond the spinner's range is clamped.
  TypeInto("Parameters", IDC_P, "40");
  EXPECT_EQ(FloatAt(knot, 8), 25.0f);
}

TEST_F(KnotRollups, ButtonsWriteTheirValues) {
  SimpleObject* knot = NewObject();
  Begin(knot, 0);
  standin::StartScript(standin::Script().Click(IDC_SMOOTH_NONE).Click(IDC_BASE_CIRCLE).Click(IDC_GENERATE_UV));
  standin::RunScript(ip_.FindRollup("Parameters"));
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_EQ(IntAt(knot, 6), 0);
  EXPECT_EQ(IntAt(knot, 13), 1);
  EXPECT_EQ(IntAt(knot, 14), 1);
}

TEST_F(KnotRollups, KeptRollupsAreReboundToTheNextKnot) {
  SimpleObject* first = NewObject();
  SimpleObject* second = NewObject();
  second->paramBlock->PutValue(4, 0, 33);
  int firstSegments = IntAt(first, 4);
  Begin(first, EditFlagCreating);
  HWND parameters = ip_.FindRollup("Parameters");
  End(0);
  ASSERT_EQ(ip_.RollupCount(), 3);
  Begin(second, EditFlagCreating);
  ASSERT_EQ(ip_.RollupCount(), 3);
  EXPECT_EQ(ip_.FindRollup("Parameters"), parameters);
  EXPECT_EQ(std::stoi(TextOf("Parameters", IDC_SEGMENTS)), 33);
  TypeInto("Parameters", IDC_SEGMENTS, "44");
  EXPECT_EQ(IntAt(second, 4), 44);
  EXPECT_EQ(IntAt(first, 4), firstSegments);
}

// Rollups kept from an edit without the creation rollups used to be left
// bound to the old knot while a new set was made; now the kept one is
// rebound and only the missing ones are made.
TEST_F(KnotRollups, PartlyKeptRollupsAreReboundAndCompleted) {
  SimpleObject* first = NewObject();
  SimpleObject* second = NewObject();
  int firstSegments = IntAt(first, 4);
  Begin(first, 0);
  HWND parameters = ip_.FindRollup("Parameters");
  End(0);
  Begin(second, EditFlagCreating);
  ASSERT_EQ(ip_.RollupCount(), 3);
  EXPECT_EQ(ip_.FindRollup("Parameters"), parameters);
  TypeInto("Parameters", IDC_SEGMENTS, "50");
  EXPECT_EQ(IntAt(second, 4), 50);
  EXPECT_EQ(IntAt(first, 4), firstSegments);
}

TEST_F(KnotRollups, CreationRollupsEditTheClassValues) {
  SimpleObject* knot = NewObject();
  Begin(knot, EditFlagCreating);
  HWND method = ip_.FindRollup("Creation Method");
  EXPECT_EQ(IsDlgButtonChecked(method, IDC_RADIUS_METHOD), UINT(BST_CHECKED));
  EXPECT_FLOAT_EQ(std::stof(TextOf("Keyboard Entry", IDC_RADIUS2)), 10.0f);
  TypeInto("Keyboard Entry", IDC_RADIUS2, "6");
  TypeInto("Keyboard Entry", IDC_POS_Y, "-20");
  auto* values = dynamic_cast<IParamArray*>(static_cast<Animatable*>(knot));
  ASSERT_NE(values, nullptr);
  float radius2 = 0.0f;
  Point3 position;
  Interval valid = AlwaysValid;
  values->ReadValue(3, 0, radius2, valid);
  values->ReadValue(1, 0, position, valid);
  EXPECT_EQ(radius2, 6.0f);
  EXPECT_EQ(position, Point3(0.0f, -20.0f, 0.0f));
  // The next knot's minor radius starts from the typed one.
  EXPECT_EQ(FloatAt(NewObject(), 1), 6.0f);
  values->PutValue(3, 0, 10.0f);
  values->PutValue(1, 0, Point3(0.0f, 0.0f, 0.0f));
}

TEST_F(KnotRollups, EndEditKeepsValuesForTheNextKnot) {
  SimpleObject* knot = NewObject();
  Begin(knot, 0);
  TypeInto("Parameters", IDC_SIDES, "7");
  TypeInto("Parameters", IDC_RADIUS, "25");
  End(EndEditRemoveUI);
  SimpleObject* next = NewObject();
  EXPECT_EQ(IntAt(next, 5), 7);
  EXPECT_EQ(FloatAt(next, 0), 0.0f);  // the radius is not kept
  Begin(next, 0);
  TypeInto("Parameters", IDC_SIDES, "12");
}

}  // namespace
