/*
 * Implements the spline length utility around one static SplineLengthUtility, with its descriptor,
 * a shape-only pick mode and the page handlers. Clicking the pick button enters the pick mode.
 * Starting the mode presses that button and empties the length field. Each pick goes to
 * MeasureSplineLength, which measures the node's first curve at time 0, shows the length, selects
 * the node as one undo step and redraws. The page's controls are fetched on WM_INITDIALOG and
 * released on WM_DESTROY through ClosablePageMessage.
 */
#include "splinelength.h"

#include <cstdio>

#include "hold.h"
#include "pluginframe.h"
#include "utilitydescriptor.h"
#include "resource.h"
#include "splshape.h"

namespace {

SplineLengthUtility theUtility;

// Reads the time it tests shapes at from theUtility.ip, so while the page is closed it tests at
// time 0.
UtilityShapeFilter<SplineLengthUtility, theUtility> theSplineFilter;

class SplineLengthPickMode : public UtilityPickMode {
 public:
  NodePickFilter* NodeFilter() override { return &theSplineFilter; }
  // The length shown last goes when picking starts again.
  void ModeStarted(IObjParam* ip) override {
    UtilityPickMode::ModeStarted(ip);
    theUtility.ClearLength();
  }

 protected:
  // A pick without a node returns 0 like every measurement does, so only a right click or closing
  // the page ends picking.
  int PickNode(IObjParam* ip, INode* node) override { return node ? theUtility.MeasureSplineLength(ip, node) : 0; }
  // Null while the page is closed, so ModeStarted and ModeEnded then press nothing.
  ICustButton* PickButton() override { return theUtility.pickButton; }
};
SplineLengthPickMode theSplineLengthPickMode;

class SplineLengthDescriptor : public UtilityDescriptor<SplineLengthUtility, theUtility> {
 public:
  const char* ClassTitle() override { return LoadPluginString(IDS_SPLINE_LENGTH); }
  Class_ID ClassID() override { return SplineLengthClassID; }
  const char* CategoryName() override { return ""; }
};
SplineLengthDescriptor theDescriptor;

// The first curve's length at time 0, or false when the node's object
// gives no spline shape then. A converted copy is the caller's, so it goes
// once measured.
bool FirstCurveLength(INode* node, float* length) {
  // Time 0, not the current time: a spline animated to 40 units at time 4800 still shows 10.
  Object* object = node->WorldStateAt(0, TRUE).obj;
  // The result may be the object itself when it already is a spline shape, a new copy, or null
  // when it cannot convert.
  Object* converted = object ? object->ConvertToType(0, splineShapeClassID) : nullptr;
  auto* shape = dynamic_cast<ShapeObject*>(converted);
  // Curve index 0 only: a node holding splines of 5 and 40 shows 5.
  if (shape) *length = shape->CurveLength(0, 0);
  // Only a distinct copy is freed; the node's own object stays.
  if (converted && converted != object) converted->DeleteThis();
  return shape != nullptr;
}

}  // namespace

const PluginModuleInfo thePluginModule = {&theDescriptor, "Spline Length Calculator.", 100, EntryInitOnce};

int SplineLengthUtility::PageTemplate() { return IDD_SPLINE_LENGTH; }
DLGPROC SplineLengthUtility::PageProc() { return SplineLengthDialogProc; }
const char* SplineLengthUtility::PageTitle() { return LoadPluginString(IDS_SPLINE_LENGTH); }

void SplineLengthUtility::SetUpPage(HWND window) {
  pickButton = SetUpPickButton(window, IDC_PICK_SPLINE);
  // The length field is held as a custom button so that SetLabel can write its text.
  lengthStatus = GetICustButton(GetDlgItem(window, IDC_LENGTH));
}

void SplineLengthUtility::ReleasePage() {
  // Each handle is nulled after release so that ClearLength and the pick mode treat the page as
  // closed, and so that each control is released only once.
  ReleaseICustButton(pickButton);
  pickButton = nullptr;
  ReleaseICustButton(lengthStatus);
  lengthStatus = nullptr;
}

void SplineLengthUtility::PageCommand(int id) {
  if (id == IDC_PICK_SPLINE) ip->EnterPickMode(&theSplineLengthPickMode);
}

void SplineLengthUtility::ClearLength() {
  if (lengthStatus) lengthStatus->SetLabel("");
}

int SplineLengthUtility::MeasureSplineLength(IObjParam* ipArg, INode* node) {
  float length = 0.0f;
  // On failure nothing is shown, selected or redrawn, and picking goes on.
  if (!FirstCurveLength(node, &length)) return 0;
  // Room for the longest float in six decimals and the closing period.
  char text[64];
  // A length of 70 gives "70.000000.".
  std::snprintf(text, sizeof text, "%f.", double(length));
  if (lengthStatus) lengthStatus->SetLabel(text);
  // The hold brackets the selection so each pick is one undo step named "Spline Select": three
  // picks give three steps.
  theHold.Begin();
  ipArg->SelectSingleNode(node, 1);
  theHold.Accept("Spline Select");
  ipArg->RedrawViewports(ipArg->CurrentTime(), 8, FALSE);
  return 0;
}

INT_PTR CALLBACK SplineLengthDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  return theUtility.ClosablePageMessage(window, message, wParam);
}
