/*
 * Provides the shared machinery of the utility modules: opening and closing a module's rollup
 * page, routing its dialog messages to the module's hooks, pick modes that test hits through a
 * node filter and keep their button pressed, a filter that admits shapes, and the binding and
 * release of spinners. BeginEditParams must precede the dialog messages, because
 * ClosablePageMessage reaches utilityPanel, and EndEditParams clears these fields again.
 */
#include "utilityframe.h"

#include "pluginframe.h"

namespace {
// The "Close" button of the pages that have one.
const int CloseButtonId = 1;
}  // namespace

void UtilityFrame::BeginEditParams(Interface* ipArg, IUtilityPanel* panel) {
  utilityPanel = panel;
  ip = ipArg;
  // ip and utilityPanel are stored first, so OpenPage, the dialog procedure and the filters can
  // use them.
  OpenPage();
  page = ip->AddRollup(hInstance, MAKEINTRESOURCEA(PageTemplate()), PageProc(), PageTitle(), 0, 0);
}

void UtilityFrame::EndEditParams(Interface* ipArg, IUtilityPanel*) {
  // The pick mode ends while the page and its pick button still exist.
  ipArg->LeavePickMode();
  utilityPanel = nullptr;
  // From here the shape filter works at time 0.
  ip = nullptr;
  ipArg->RemoveRollup(page);
  page = nullptr;
  ClosePage();
}

INT_PTR UtilityFrame::ClosablePageMessage(HWND window, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetUpPage(window);
      return TRUE;
    case WM_DESTROY:
      ReleasePage();
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == CloseButtonId)
        utilityPanel->ClosePanel();
      else
        PageCommand(LOWORD(wParam));
      // TRUE for every command, handled by the module or not.
      return TRUE;
  }
  return FALSE;
}

int UtilityPickMode::HitTest(IObjParam* ip, HWND viewport, ViewExp*, IPoint2 point, int) {
  // 1 only when a node that passes the mode's filter lies under the point.
  return ip->FindNodeAt(viewport, point, HitFilter()) ? 1 : 0;
}

int UtilityPickMode::AcceptPick(IObjParam* ip, ViewExp* vpt) { return PickNode(ip, vpt->ClosestHitNode()); }

void UtilityPickMode::ModeStarted(IObjParam*) {
  if (ICustButton* button = PickButton()) button->SetPressed(TRUE);
}

void UtilityPickMode::ModeEnded(IObjParam*) {
  if (ICustButton* button = PickButton()) button->SetPressed(FALSE);
}

int ShapeFilter::Accepts(INode* node) {
  Interface* ip = StoredInterface();
  // Without a stored interface, shapes are tested at time 0.
  ObjectState state = node->WorldStateAt(ip ? ip->CurrentTime() : 0, TRUE);
  // A node with no evaluated object is rejected.
  return state.obj && state.obj->SuperClassID() == ShapeClass;
}

ICustButton* SetUpPickButton(HWND page, int buttonId) {
  ICustButton* button = GetICustButton(GetDlgItem(page, buttonId));
  // A check button stays pressed until ModeEnded unpresses it.
  button->SetButtonKind(CustButtonCheck);
  button->SetHighlight(PickButtonHighlight);
  return button;
}

namespace {
ISpinnerControl* BindSpinner(HWND page, int spinnerId, int editId, int type, float minimum, float maximum,
                             float scale) {
  ISpinnerControl* spinner = GetISpinner(GetDlgItem(page, spinnerId));
  spinner->AttachEdit(GetDlgItem(page, editId), type);
  spinner->SetFloatRange(minimum, maximum, FALSE);
  spinner->SetDragScale(scale);
  return spinner;
}
}  // namespace

ISpinnerControl* AttachFloatSpinner(HWND page, int spinnerId, int editId, float minimum, float maximum, float scale,
                                    float value) {
  ISpinnerControl* spinner = BindSpinner(page, spinnerId, editId, FloatEdit, minimum, maximum, scale);
  spinner->SetFloatValue(value, FALSE);
  return spinner;
}

ISpinnerControl* AttachIntSpinner(HWND page, int spinnerId, int editId, float minimum, float maximum, float scale,
                                  int value) {
  ISpinnerControl* spinner = BindSpinner(page, spinnerId, editId, IntEdit, minimum, maximum, scale);
  spinner->SetIntValue(value, FALSE);
  return spinner;
}

void ReleaseSpinners(ISpinnerControl** spinners, int count) {
  for (int i = 0; i < count; ++i) {
    // Null entries are skipped but still cleared, so a second call releases nothing.
    if (spinners[i]) ReleaseISpinner(spinners[i]);
    spinners[i] = nullptr;
  }
}
