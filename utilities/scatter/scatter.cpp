/*
 * A utility page picks an emitter node (renderable geometry) and a scatter object (any node) in
 * two pick modes, and Apply calls ApplyScatter only when both are picked. The picks are held as
 * host references by PickedNodes, whose SetReference writes them into theUtility's emitterNode and
 * scatterNode fields and shows NONE in the status fields when one is cleared. The dialog procedure
 * sets up every control on WM_INITDIALOG and releases them on WM_DESTROY. Count, depth and
 * eighteen from/to offset spinners are set up with their ranges and starting values each time the
 * page opens.
 */
#include "scatter.h"

#include "pluginframe.h"
#include "utilitydescriptor.h"
#include "resource.h"

namespace {

// Keeps the picked nodes as host references, so that a picked node taken
// out of the scene drops its pick instead of leaving a dangling pointer.
class PickedNodes : public ReferenceMaker {
 public:
  // Emitter and ScatterObject are the reference indices; Count is how many there are.
  enum { Emitter, ScatterObject, Count };
  // Drops the picks without touching the nodes.
  ~PickedNodes() override;
  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle target) override;
  // Picks node (null: no pick) without freeing the node it replaces.
  void Pick(int which, INode* node);
};

// Single static instances: the pick modes, filters and dialog procedure all reach the page through
// theUtility, and thePicks stores into its fields.
ScatterUtility theUtility;
PickedNodes thePicks;

// The status fields show this while nothing is picked.
const char* const NoPick = "NONE";

// The emitter must be geometry that renders; the scatter object may be any
// node.
class GeometryPickFilter : public NodePickFilter {
 public:
  int Accepts(INode* node) override {
    // The node is evaluated at the current time, or at time 0 while the utility has no interface.
    ObjectState state = node->WorldStateAt(theUtility.ip ? theUtility.ip->CurrentTime() : 0, TRUE);
    return state.obj && state.obj->SuperClassID() == GeometryClass && state.obj->CanRender() ? 1 : 0;
  }
};
GeometryPickFilter theGeometryFilter;

class AnyNodePickFilter : public NodePickFilter {
 public:
  int Accepts(INode* node) override {
    // The world state is evaluated but its result is ignored; every node is accepted.
    node->WorldStateAt(theUtility.ip ? theUtility.ip->CurrentTime() : 0, TRUE);
    return 1;
  }
};
AnyNodePickFilter theAnyNodeFilter;

// Both modes hand the host the geometry filter; the scatter object's mode
// hit-tests every node.
class ScatterObjectPickMode : public UtilityPickMode {
 public:
  NodePickFilter* NodeFilter() override { return &theGeometryFilter; }

 protected:
  NodePickFilter* HitFilter() override { return &theAnyNodeFilter; }
  int PickNode(IObjParam*, INode* node) override {
    // A null node is not taken, and the pick does not count.
    if (!node) return 0;
    theUtility.KeepPick(PickedNodes::ScatterObject, node);
    return 1;
  }
  ICustButton* PickButton() override { return theUtility.scatterButton; }
};
ScatterObjectPickMode theScatterObjectPickMode;

class EmitterPickMode : public UtilityPickMode {
 public:
  NodePickFilter* NodeFilter() override { return &theGeometryFilter; }

 protected:
  int PickNode(IObjParam*, INode* node) override {
    if (!node) return 0;
    theUtility.KeepPick(PickedNodes::Emitter, node);
    return 1;
  }
  ICustButton* PickButton() override { return theUtility.emitterButton; }
};
EmitterPickMode theEmitterPickMode;

class ScatterDescriptor : public UtilityDescriptor<ScatterUtility, theUtility> {
 public:
  const char* ClassTitle() override { return LoadPluginString(IDS_SCATTER_MAIN); }
  Class_ID ClassID() override { return ScatterClassID; }
  const char* CategoryName() override { return "Goodwill Tools"; }
};
ScatterDescriptor theDescriptor;

// Spinner control, its edit control and the value shown when the page opens.
struct SpinnerSetup {
  int spinnerId;
  int editId;
  float value;
};
// The offset spinners in field order.
const SpinnerSetup offsetSetups[OffsetSpinnerCount] = {
    {IDC_TRANSLATE_X_FROM_SPIN, IDC_TRANSLATE_X_FROM, 0.0f}, {IDC_TRANSLATE_X_TO_SPIN, IDC_TRANSLATE_X_TO, 0.0f},
    {IDC_TRANSLATE_Y_FROM_SPIN, IDC_TRANSLATE_Y_FROM, 0.0f}, {IDC_TRANSLATE_Y_TO_SPIN, IDC_TRANSLATE_Y_TO, 0.0f},
    {IDC_TRANSLATE_Z_FROM_SPIN, IDC_TRANSLATE_Z_FROM, 0.0f}, {IDC_TRANSLATE_Z_TO_SPIN, IDC_TRANSLATE_Z_TO, 0.0f},
    {IDC_ROTATE_X_FROM_SPIN, IDC_ROTATE_X_FROM, 0.0f},       {IDC_ROTATE_X_TO_SPIN, IDC_ROTATE_X_TO, 0.0f},
    {IDC_ROTATE_Y_FROM_SPIN, IDC_ROTATE_Y_FROM, 0.0f},       {IDC_ROTATE_Y_TO_SPIN, IDC_ROTATE_Y_TO, 0.0f},
    {IDC_ROTATE_Z_FROM_SPIN, IDC_ROTATE_Z_FROM, 0.0f},       {IDC_ROTATE_Z_TO_SPIN, IDC_ROTATE_Z_TO, 0.0f},
    {IDC_SCALE_X_FROM_SPIN, IDC_SCALE_X_FROM, 100.0f},       {IDC_SCALE_X_TO_SPIN, IDC_SCALE_X_TO, 100.0f},
    {IDC_SCALE_Y_FROM_SPIN, IDC_SCALE_Y_FROM, 100.0f},       {IDC_SCALE_Y_TO_SPIN, IDC_SCALE_Y_TO, 100.0f},
    {IDC_SCALE_Z_FROM_SPIN, IDC_SCALE_Z_FROM, 100.0f},       {IDC_SCALE_Z_TO_SPIN, IDC_SCALE_Z_TO, 100.0f},
};
// Every offset spinner ranges over ±100000; the scale spinners start at 100 and all the others at
// 0.
const float OffsetLimit = 100000.0f;

ICustStatus* SetUpStatus(HWND window, int id) {
  ICustStatus* status = GetICustStatus(GetDlgItem(window, id));
  status->SetTextStyle(StatusTextCentered);
  status->ShowText(NoPick);
  return status;
}

// Any index other than Emitter maps to the scatter object's status. Either pointer is null while
// the page is closed.
ICustStatus* StatusOf(int which) {
  return which == PickedNodes::Emitter ? theUtility.emitterStatus : theUtility.scatterStatus;
}

}  // namespace

const PluginModuleInfo thePluginModule = {&theDescriptor, "Default Utilities", 100, EntryInitOnce, 0, true};

PickedNodes::~PickedNodes() {
  // Each reference is replaced with null, which releases it through the host.
  for (int i = 0; i < Count; ++i) Pick(i, nullptr);
}

int PickedNodes::NumRefs() { return Count; }

RefTargetHandle PickedNodes::GetReference(int i) {
  // The references are read back from theUtility's fields, which SetReference keeps current.
  return i == Emitter ? theUtility.emitterNode : i == ScatterObject ? theUtility.scatterNode : nullptr;
}

// Also called by the host with null when a picked node goes: the status
// then shows that nothing is picked.
void PickedNodes::SetReference(int i, RefTargetHandle target) {
  auto* node = static_cast<INode*>(target);
  if (i == Emitter) theUtility.emitterNode = node;
  if (i == ScatterObject) theUtility.scatterNode = node;
  // The status check matters because the host can drop a pick while the page is closed and its
  // status fields are null.
  if (!node && StatusOf(i)) StatusOf(i)->ShowText(NoPick);
}

void PickedNodes::Pick(int which, INode* node) { ReplaceReference(which, node, FALSE); }

// zfree is given pointTable whether or not a table was ever filled.
ScatterUtility::~ScatterUtility() { zfree(pointTable); }

int ScatterUtility::PageTemplate() { return IDD_SCATTER; }
DLGPROC ScatterUtility::PageProc() { return ScatterDialogProc; }
const char* ScatterUtility::PageTitle() { return LoadPluginString(IDS_SCATTER_MAIN); }

void ScatterUtility::SetUpControls(HWND window) {
  applyButton = SetUpPickButton(window, IDC_APPLY);
  emitterButton = SetUpPickButton(window, IDC_PICK_EMITTER);
  scatterButton = SetUpPickButton(window, IDC_PICK_SCATTER_OBJECT);
  // Count runs from 0 to 1,000,000 and starts at 100; depth runs from 0 to 10 and starts at 0.
  countSpinner = SetupIntSpinner(window, IDC_COUNT_SPIN, IDC_COUNT, 0, 1000000, 100);
  depthSpinner = SetupIntSpinner(window, IDC_DEPTH_SPIN, IDC_DEPTH, 0, 10, 0);
  for (int i = 0; i < OffsetSpinnerCount; ++i)
    offsetSpinners[i] = SetupFloatSpinner(window, offsetSetups[i].spinnerId, offsetSetups[i].editId, -OffsetLimit,
                                          OffsetLimit, offsetSetups[i].value, 1.0f);
  scatterStatus = SetUpStatus(window, IDC_SCATTER_OBJECT_STATUS);
  emitterStatus = SetUpStatus(window, IDC_EMITTER_STATUS);
  // Each opening selects the X axis and copy mode.
  CheckRadioButton(window, IDC_AXIS_X, IDC_AXIS_Z, IDC_AXIS_X);
  CheckRadioButton(window, IDC_COPY, IDC_INSTANCE, IDC_COPY);
  // Opening the page clears both picks, so picks never carry over from an earlier opening;
  // SetReference then shows NONE.
  thePicks.Pick(PickedNodes::Emitter, nullptr);
  thePicks.Pick(PickedNodes::ScatterObject, nullptr);
}

void ScatterUtility::ReleaseControls() {
  for (ICustButton** button : {&applyButton, &emitterButton, &scatterButton}) {
    // Pointers are nulled after release, so StatusOf, and the checks made with it, see the page as
    // closed.
    ReleaseICustButton(*button);
    *button = nullptr;
  }
  ReleaseSpinners(&countSpinner, 1);
  ReleaseSpinners(&depthSpinner, 1);
  for (ICustStatus** status : {&scatterStatus, &emitterStatus}) {
    ReleaseICustStatus(*status);
    *status = nullptr;
  }
  ReleaseSpinners(offsetSpinners, OffsetSpinnerCount);
}

void ScatterUtility::KeepPick(int which, INode* node) {
  thePicks.Pick(which, node);
  // The status shows the picked node's name when the page has a status field.
  if (ICustStatus* status = StatusOf(which)) status->ShowText(node->NameText());
}

INT_PTR CALLBACK ScatterDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ScatterUtility& utility = theUtility;
  switch (message) {
    case WM_INITDIALOG:
      utility.SetUpControls(window);
      return TRUE;
    case WM_DESTROY:
      utility.ReleaseControls();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_APPLY:
          // The apply button shows pressed while ApplyScatter runs; without both picks the click
          // does nothing.
          utility.applyButton->SetPressed(TRUE);
          if (utility.emitterNode && utility.scatterNode) utility.ApplyScatter();
          utility.applyButton->SetPressed(FALSE);
          break;
        case IDC_PICK_SCATTER_OBJECT:
          utility.ip->EnterPickMode(&theScatterObjectPickMode);
          break;
        case IDC_PICK_EMITTER:
          utility.ip->EnterPickMode(&theEmitterPickMode);
          break;
      }
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // Mouse messages go to the host so that the rollup can react to them.
      utility.ip->ForwardRollupMouse(window, message, wParam, lParam);
      return TRUE;
  }
  // Other messages are left to default dialog handling.
  return FALSE;
}
