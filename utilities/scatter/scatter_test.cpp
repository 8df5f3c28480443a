// The scatter page: identity, controls and their defaults, the two pick
// modes, and what the page keeps between openings.
#include "scatter_test.h"

#include "custcont.h"
#include "splshape.h"

namespace scattertest {
namespace {

// The module reports one class, yet ClassDesc returns that same descriptor even for indexes past
// the count, such as 1 and -1. NewInstance hands back the same utility object for either argument,
// and still does so after DeleteThis, so deleting does not lead to a fresh object.
TEST_F(ScatterModule, TellsTheHostWhoItIsForEveryIndex) {
  EXPECT_STREQ("Default Utilities", module_->Description());
  EXPECT_EQ(100u, module_->Version());
  EXPECT_EQ(1, module_->NumberClasses());
  EXPECT_EQ(descriptor_, module_->ClassDesc(1));
  EXPECT_EQ(descriptor_, module_->ClassDesc(-1));
  EXPECT_EQ(1, descriptor_->IsUserVisible());
  EXPECT_STREQ("Scatter Main", descriptor_->ClassTitle());
  EXPECT_STREQ("Goodwill Tools", descriptor_->CategoryName());
  EXPECT_EQ(UtilityClass, descriptor_->SuperClassID());
  EXPECT_EQ(Class_ID(0x2D4D0412, 0x02C91840), descriptor_->ClassID());
  EXPECT_EQ(utility_, descriptor_->NewInstance(TRUE));
  utility_->DeleteThis();
  EXPECT_EQ(utility_, descriptor_->NewInstance(FALSE));
}

TEST_F(ScatterModule, ThePageOpensWithItsDefaults) {
  Open();
  EXPECT_EQ("100", TextOf(IDC_COUNT));
  EXPECT_EQ("0", TextOf(IDC_DEPTH));
  // The loop walks the resource ids from IDC_TRANSLATE_X_FROM to IDC_ROTATE_Z_TO, so it holds only
  // while those twelve ids stay consecutive; stof compares values, so the spinners' number
  // formatting does not matter.
  for (int id = IDC_TRANSLATE_X_FROM; id <= IDC_ROTATE_Z_TO; ++id) EXPECT_EQ(0.0f, std::stof(TextOf(id))) << id;
  // Scales start at 100 per cent, which ReadSettings turns into a factor of 1 through
  // PercentToFraction.
  for (int id : {IDC_SCALE_X_FROM, IDC_SCALE_X_TO, IDC_SCALE_Y_FROM, IDC_SCALE_Y_TO, IDC_SCALE_Z_FROM, IDC_SCALE_Z_TO})
    EXPECT_EQ(100.0f, std::stof(TextOf(id))) << id;
  EXPECT_EQ("NONE", TextOf(IDC_SCATTER_OBJECT_STATUS));
  EXPECT_EQ("NONE", TextOf(IDC_EMITTER_STATUS));
  for (int id : {IDC_AXIS_X, IDC_COPY}) EXPECT_EQ(UINT(BST_CHECKED), IsDlgButtonChecked(page_, id)) << id;
  for (int id : {IDC_AXIS_Y, IDC_AXIS_Z, IDC_REFERENCE, IDC_INSTANCE, IDC_NUMBER_IS_VERTS, IDC_USE_CENTROID,
                 IDC_USE_EDGES, IDC_RANDOM_DISTRIBUTION, IDC_ALIGN_TO_NORMALS, IDC_BIND_MOTION})
    EXPECT_EQ(UINT(BST_UNCHECKED), IsDlgButtonChecked(page_, id)) << id;
  // Bind Motion and its range are there but never in use.
  for (int id : {IDC_BIND_MOTION, IDC_BIND_FROM, IDC_BIND_TO, IDC_BIND_FROM_SPIN, IDC_BIND_TO_SPIN})
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, id))) << id;
  for (int id : {IDC_COUNT, IDC_COUNT_SPIN, IDC_APPLY, IDC_PICK_EMITTER, IDC_COPY, IDC_SCALE_Z_TO_SPIN})
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page_, id))) << id;
  // The spinners keep to their ranges.
  Run(standin::Script().Type(IDC_COUNT, "2000000").Key("enter").Type(IDC_DEPTH, "11").Key("enter"));
  // Typed values past a spinner's range are clamped to it: 2000000 becomes the count's top of
  // 1000000, and 11 becomes the depth's top of 10.
  EXPECT_EQ("1000000", TextOf(IDC_COUNT));
  EXPECT_EQ("10", TextOf(IDC_DEPTH));
}

TEST_F(ScatterModule, ReopeningStartsFromTheDefaultsAndForgetsThePicks) {
  AddNode("Emitter", Triangle());
  AddMarker();
  Open();
  // A change of each kind before closing: both picks, a count, the instance method, the z axis and
  // Use Edges. The checks after reopening show each of them back at its default.
  Run(Picks().Type(IDC_COUNT, "3").Key("enter").Click(IDC_INSTANCE).Click(IDC_AXIS_Z).Click(IDC_USE_EDGES));
  EXPECT_EQ("Marker", TextOf(IDC_SCATTER_OBJECT_STATUS));
  EXPECT_EQ("Emitter", TextOf(IDC_EMITTER_STATUS));
  panel_->ClosePanel();
  EXPECT_EQ(nullptr, ip_.FindRollup("Scatter Main"));
  Open();
  EXPECT_EQ("100", TextOf(IDC_COUNT));
  EXPECT_EQ("NONE", TextOf(IDC_SCATTER_OBJECT_STATUS));
  EXPECT_EQ("NONE", TextOf(IDC_EMITTER_STATUS));
  EXPECT_EQ(UINT(BST_CHECKED), IsDlgButtonChecked(page_, IDC_COPY));
  EXPECT_EQ(UINT(BST_CHECKED), IsDlgButtonChecked(page_, IDC_AXIS_X));
  EXPECT_EQ(UINT(BST_UNCHECKED), IsDlgButtonChecked(page_, IDC_USE_EDGES));
  // With both picks forgotten, Apply makes no copy and does not redraw the viewports.
  Run(standin::Script().Click(IDC_APPLY));
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(0, ip_.RedrawCount());
}

TEST_F(ScatterModule, TheScatterObjectMayBeAnyNodeTheEmitterOnlyRenderingGeometry) {
  auto* line = new SplineShape;
  Spline3D* spline = line->shapeData.NewSpline();
  spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(-200, -150, 0), Point3(), Point3()));
  spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, Point3(-180, -150, 0), Point3(), Point3()));
  AddNode("Line", line);
  AddNode("Emitter", Triangle());
  Open();
  // The emitter's mode passes the shape by: the mode goes on.
  Run(standin::Script().Click(IDC_PICK_EMITTER).Line("pick Line"));
  EXPECT_NE(nullptr, ip_.CurrentPickMode());
  EXPECT_EQ("NONE", TextOf(IDC_EMITTER_STATUS));
  ICustButton* button = GetICustButton(GetDlgItem(page_, IDC_PICK_EMITTER));
  // The pick button stays pressed while its mode runs, and is released when a pick of geometry
  // ends the mode.
  EXPECT_TRUE(button->IsPressed());
  Run(standin::Script().Line("pick Emitter"));
  EXPECT_FALSE(button->IsPressed());
  ReleaseICustButton(button);
  EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  EXPECT_EQ("Emitter", TextOf(IDC_EMITTER_STATUS));
  // The scatter object's mode takes the shape; a right click ends a mode
  // without a pick.
  Run(standin::Script().Click(IDC_PICK_SCATTER_OBJECT).Line("rightclick"));
  EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  EXPECT_EQ("NONE", TextOf(IDC_SCATTER_OBJECT_STATUS));
  Run(standin::Script().Click(IDC_PICK_SCATTER_OBJECT).Line("pick Line"));
  EXPECT_EQ("Line", TextOf(IDC_SCATTER_OBJECT_STATUS));
  // The picks are kept on the utility's own fields, which ApplyScatter and MakeCopy read.
  EXPECT_EQ(ip_.GetINodeByName("Line"), scatter_->scatterNode);
  EXPECT_EQ(ip_.GetINodeByName("Emitter"), scatter_->emitterNode);
}

// Looks at the pick buttons when the host leaves the pick mode.
class WatchingHost : public IObjParam {
 public:
  // Notes whether a mode was running before the base class ends it, so only the end of a real mode
  // is counted; the button is read after that end, to see what ending the mode did to it.
  void LeavePickMode() override {
    bool running = CurrentPickMode() != nullptr;
    IObjParam::LeavePickMode();
    if (!running) return;
    ICustButton* button = GetICustButton(GetDlgItem(FindRollup("Scatter Main"), IDC_PICK_SCATTER_OBJECT));
    pressedAfterModeEnded = button->IsPressed();
    ReleaseICustButton(button);
    ++endedWithPage;
  }
  int endedWithPage = 0;
  BOOL pressedAfterModeEnded = TRUE;
};

TEST_F(ScatterModule, ClosingWhilePickingEndsTheModeBeforeEachControlIsReleasedOnce) {
  WatchingHost host;
  UtilityPanel panel(&host);
  panel.Open(utility_);
  page_ = host.FindRollup("Scatter Main");
  Run(standin::Script().Click(IDC_PICK_SCATTER_OBJECT));
  // Clearing the journal here leaves only the control interfaces that closing gets and releases,
  // and each one must still be valid when it is used.
  ClearControlInterfaceJournal();
  panel.ClosePanel();
  // The mode ends exactly once, while the rollup can still be found, and by then its button is
  // already unpressed.
  EXPECT_EQ(1, host.endedWithPage);
  EXPECT_FALSE(host.pressedAfterModeEnded);
  int releases = 0;
  for (const ControlInterfaceUse& use : ControlInterfaceJournal()) {
    EXPECT_TRUE(use.valid) << use.interfaceName << " " << use.controlId;
    releases += use.release;
  }
  // The host's look at the button, then three buttons, the count and depth
  // spinners, two status fields and eighteen offset spinners.
  EXPECT_EQ(1 + 3 + 2 + 2 + 18, releases);
  // After closing, ReleaseControls has left the control pointers null, the last offset spinner
  // included.
  EXPECT_EQ(nullptr, scatter_->applyButton);
  EXPECT_EQ(nullptr, scatter_->offsetSpinners[ScaleZTo]);
}

TEST_F(ScatterModule, ThePageHandsMouseMessagesToThePanel) {
  Open();
  // Moves and left-button presses and releases are forwarded; the right-button press is not, so
  // the count is 3.
  for (UINT message : {UINT(WM_MOUSEMOVE), UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP)})
    SendMessageA(page_, message, 0, MAKELPARAM(10, 10));
  SendMessageA(page_, WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(3, ip_.ForwardedMouseCount());
}

TEST_F(ScatterModule, ApplyWithoutBothPicksOnlyPressesTheButton) {
  AddNode("Emitter", Triangle());
  Open();
  // Only the emitter is picked: Apply makes nothing, does not redraw, and its button does not stay
  // pressed.
  Run(standin::Script().Click(IDC_PICK_EMITTER).Line("pick Emitter").Click(IDC_APPLY));
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(0, ip_.RedrawCount());
  EXPECT_FALSE(scatter_->applyButton->IsPressed());
}

TEST_F(ScatterModule, APickedNodeTakenFromTheSceneDropsItsPick) {
  INode* emitter = AddNode("Emitter", Triangle());
  AddMarker();
  Open();
  Run(Picks());
  // Removing the node from the scene clears only that pick and its status; the scatter object's
  // pick stays.
  ip_.RemoveNode(emitter);
  EXPECT_EQ(nullptr, scatter_->emitterNode);
  EXPECT_EQ("NONE", TextOf(IDC_EMITTER_STATUS));
  EXPECT_EQ("Marker", TextOf(IDC_SCATTER_OBJECT_STATUS));
  // With one pick left, Apply does nothing.
  Run(standin::Script().Click(IDC_APPLY));
  EXPECT_TRUE(Copies().empty());
  // Also while the page is closed.
  AddNode("Emitter", Triangle());
  Run(Picks());
  panel_->ClosePanel();
  // The page is closed, so only the field can be checked; the pick is dropped all the same.
  ip_.RemoveNode(ip_.GetINodeByName("Marker"));
  EXPECT_EQ(nullptr, scatter_->scatterNode);
}

}  // namespace
}  // namespace scattertest
