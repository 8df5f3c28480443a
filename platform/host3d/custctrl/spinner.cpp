// The spinner ("SpinnerControl") and its edit field ("CustEdit").
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "control.h"

namespace custctrl {

namespace {

// The class procedure of the standard edit control, which "CustEdit" extends.
WNDPROC standardEditProc = nullptr;

// Sizes the buffer from the reported length plus one for the terminator, then trims it to the
// count GetWindowTextA actually copied, so an empty field gives an empty string.
std::string WindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(length + 1, '\0');
  text.resize(GetWindowTextA(window, &text[0], length + 1));
  return text;
}

// The edit field a spinner shows its value in: a standard edit control that
// hands typed text to its spinner on Enter and when it loses the focus.
class EditField : public Control {
 public:
  using Control::Control;
  // Set by Spinner::AttachEdit. While it is null, CommitEdit finds no spinner and the typed text
  // is dropped.
  HWND spinner = nullptr;
};

// Holds its value as a double. Int-type spinners round it on each Change, and an attached edit
// field is rewritten after every change. A mouse press steps the value, and moving the mouse with
// the button held drags it.
class Spinner : public Control, public ISpinnerControl {
 public:
  using Control::Control;

  float FloatValue() override { return static_cast<float>(value_); }
  // Rounds to nearest with halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
  int IntValue() override { return static_cast<int>(std::lround(value_)); }
  void SetFloatValue(float value, int notify) override { Change(value, notify != 0, false); }
  void SetIntValue(int value, int notify) override { Change(value, notify != 0, false); }
  void SetFloatRange(float minimum, float maximum, int limitCurrent) override {
    SetRange(minimum, maximum, limitCurrent != 0);
  }
  void SetIntRange(int minimum, int maximum, int limitCurrent) override {
    SetRange(minimum, maximum, limitCurrent != 0);
  }
  void SetDragScale(float scale) override { scale_ = scale; }
  void AttachEdit(HWND edit, int type) override;

  // Typed text from the edit field: a number is clamped to the range and
  // taken; anything else puts the current value back.
  void CommitText(const std::string& text);
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // Narrowing the range leaves a current value outside it untouched unless limitCurrent is set.
  void SetRange(double minimum, double maximum, bool limitCurrent) {
    minimum_ = minimum;
    maximum_ = maximum;
    if (limitCurrent) Change(Clamp(value_), false, false);
  }
  double Clamp(double value) const {
    // The positive edit type first lifts negatives to 0, and the range applies after that. With a
    // range of [2, 5], -3 becomes 0 and then 2.
    if (IsPositiveEditType(type_) && value < 0.0) value = 0.0;
    return value < minimum_ ? minimum_ : value > maximum_ ? maximum_ : value;
  }
  bool IsInt() const { return IsIntEditType(type_); }
  // Int spinners step by the rounded scale but by at least 1, so 0.1 gives 1 and 2.6 gives 3.
  // Float spinners step by the scale as it is.
  double Step() const { return IsInt() ? std::fmax(1.0, std::round(scale_)) : scale_; }
  void Change(double value, bool notify, bool dragging);
  void ShowValue() const;
  void StartDrag(int y);
  void DragTo(int y);
  void EndDrag();

  double value_ = 0.0;
  // With the defaults of plus and minus FLT_MAX, a spinner that was never given a range is bounded
  // only by the float limits.
  double minimum_ = -FLT_MAX;
  double maximum_ = FLT_MAX;
  float scale_ = 0.1f;
  int type_ = FloatEdit;
  HWND edit_ = nullptr;
  bool dragging_ = false;
  // The mouse y last seen while dragging. Each move steps by its distance from here.
  int dragY_ = 0;
};

void Spinner::AttachEdit(HWND edit, int type) {
  type_ = type;
  edit_ = edit;
  // Only a "CustEdit" field is linked back to the spinner. A plain edit control still shows the
  // value, but it cannot commit typed text.
  if (auto* field = dynamic_cast<EditField*>(Control::Of(edit))) field->spinner = Window();
  // Switching to an int type rounds the stored value, so IntValue and the shown text agree at
  // once.
  if (IsInt()) value_ = std::round(value_);
  ShowValue();
}

void Spinner::Change(double value, bool notify, bool dragging) {
  // Change rounds but never clamps. CommitText and the drag steps call Clamp first, while
  // SetFloatValue and SetIntValue pass the value through as given.
  if (IsInt()) value = std::round(value);
  value_ = value;
  ShowValue();
  // The WPARAM carries the control id in its low word and TRUE in its high word while dragging.
  // The LPARAM is this spinner as ISpinnerControl.
  if (notify && Window())
    NotifyParent(SpinnerChangedMsg, MAKEWPARAM(ControlId(), dragging ? TRUE : FALSE),
                 reinterpret_cast<LPARAM>(static_cast<ISpinnerControl*>(this)));
}

void Spinner::ShowValue() const {
  // Also covers an edit field that has already been destroyed.
  if (!edit_ || !IsWindow(edit_)) return;
  char text[64];
  // Int values are shown whole and floats with three decimals, so 1.23456 shows as "1.235".
  if (IsInt())
    std::snprintf(text, sizeof text, "%ld", std::lround(value_));
  else
    std::snprintf(text, sizeof text, "%.3f", value_);
  SetWindowTextA(edit_, text);
}

void Spinner::CommitText(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  double typed = std::strtod(start, &end);
  while (end && *end == ' ') ++end;
  // strtod skips leading whitespace and the loop above allows trailing spaces, so " 12 " is taken.
  // "12x", an empty string and "inf" only restore the shown value.
  if (end == start || *end != '\0' || !std::isfinite(typed)) {
    ShowValue();
    return;
  }
  double value = Clamp(IsInt() ? std::round(typed) : typed);
  // Notifies only when the value actually moves, so retyping the same number sends nothing but is
  // still reformatted by ShowValue.
  bool changed = value != value_;
  Change(value, changed, false);
}

bool Spinner::Handle(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  // The high word is sign-extended through short, because a captured mouse above the window gives
  // negative y.
  int y = static_cast<short>(HIWORD(lParam));
  switch (message) {
    case WM_LBUTTONDOWN:
      StartDrag(y);
      break;
    case WM_MOUSEMOVE:
      DragTo(y);
      break;
    case WM_LBUTTONUP:
      EndDrag();
      break;
    default:
      return false;
  }
  *result = 0;
  return true;
}

void Spinner::StartDrag(int y) {
  // A value still being typed counts first.
  if (edit_ && GetFocus() == edit_) CommitText(WindowText(edit_));
  // A click on the upper half steps up, on the lower half down; holding the
  // button and moving the mouse then drags the value.
  RECT client;
  GetClientRect(Window(), &client);
  int height = client.bottom - client.top;
  // A press on the upper half steps up and one on the lower half steps down. With a client height
  // of 20, y = 5 steps up and y = 10 steps down, since 10 is not below 10.
  Change(Clamp(value_ + (y < height / 2 ? Step() : -Step())), true, false);
  dragging_ = true;
  dragY_ = y;
  SetCapture(Window());
}

void Spinner::DragTo(int y) {
  if (!dragging_ || y == dragY_) return;
  // Moving up raises the value. With a step of 0.1, going from y = 100 to y = 97 adds 0.3 before
  // clamping.
  double value = Clamp(value_ + (dragY_ - y) * Step());
  dragY_ = y;
  // At a range edge the clamped value stops moving, and no further messages are sent.
  if (value != value_) Change(value, true, true);
}

void Spinner::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  ReleaseCapture();
}

// dynamic_cast gives null when the window's Control is not a Spinner.
Spinner* SpinnerOf(HWND window) { return dynamic_cast<Spinner*>(Control::Of(window)); }

void CommitEdit(HWND edit) {
  auto* field = dynamic_cast<EditField*>(Control::Of(edit));
  if (!field) return;
  if (Spinner* spinner = SpinnerOf(field->spinner)) spinner->CommitText(WindowText(edit));
}

bool IsEnterKey(UINT message, WPARAM key) { return message == WM_KEYDOWN && key == VK_RETURN; }

// Creates the EditField on WM_CREATE and detaches it on WM_DESTROY. Every other message reaches
// the standard edit procedure, except Enter, which commits the text.
LRESULT CALLBACK CustEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      new EditField(window);
      break;
    case WM_DESTROY:
      Control::Detach(window);
      break;
    case WM_GETDLGCODE: {
      // Enter commits the typed value here instead of pressing the dialog's
      // default button.
      LRESULT code = CallWindowProcA(standardEditProc, window, message, wParam, lParam);
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      // lParam can be null when the dialog asks without a message, hence the check.
      if (msg && IsEnterKey(msg->message, msg->wParam)) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        CommitEdit(window);
        return 0;
      }
      break;
    case WM_CHAR:
      // Swallows the carriage return that follows the Enter key down, so the standard edit
      // procedure never sees it.
      if (wParam == '\r') return 0;
      break;
    case WM_KILLFOCUS: {
      // The standard procedure finishes the focus loss before the typed text is committed.
      LRESULT result = CallWindowProcA(standardEditProc, window, message, wParam, lParam);
      CommitEdit(window);
      return result;
    }
  }
  return CallWindowProcA(standardEditProc, window, message, wParam, lParam);
}

void RegisterCustEditClass() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA wc;
  // A class already registered in this module returns early, so repeated InitCustomControls calls
  // register it once.
  if (GetClassInfoA(instance, CUSTEDITWINDOWCLASS, &wc)) return;
  // Copies the standard EDIT class and swaps in CustEditProc. If EDIT is not found, nothing is
  // registered and standardEditProc stays null.
  if (!GetClassInfoA(nullptr, "EDIT", &wc)) return;
  standardEditProc = wc.lpfnWndProc;
  // CS_GLOBALCLASS makes the class usable by other modules of the process.
  wc.style |= CS_GLOBALCLASS;
  wc.lpfnWndProc = CustEditProc;
  wc.hInstance = instance;
  wc.lpszClassName = CUSTEDITWINDOWCLASS;
  RegisterClassA(&wc);
}

}  // namespace

void RegisterSpinnerClasses() {
  RegisterControlClass(SPINNERWINDOWCLASS, ControlWindowProc<Spinner>);
  RegisterCustEditClass();
}

}  // namespace custctrl

using custctrl::Control;
using custctrl::Spinner;

ISpinnerControl* GetISpinner(HWND control) {
  Spinner* spinner = custctrl::SpinnerOf(control);
  if (!spinner) return nullptr;
  ISpinnerControl* face = spinner;
  // Each Hold under this name is paired with ReleaseISpinner, which releases under the same name.
  spinner->Hold("ISpinnerControl", face);
  return face;
}

void ReleaseISpinner(ISpinnerControl* spinner) { Control::Release(spinner, "ISpinnerControl"); }

namespace {

ISpinnerControl* SetupSpinner(HWND dialog, int spinnerId, int editId, int type) {
  ISpinnerControl* spinner = GetISpinner(GetDlgItem(dialog, spinnerId));
  // The edit field is attached before the range and value are set, so those later calls already
  // show in the field.
  if (spinner) spinner->AttachEdit(GetDlgItem(dialog, editId), type);
  return spinner;
}

}  // namespace

ISpinnerControl* SetupFloatSpinner(HWND dialog, int spinnerId, int editId, float minimum, float maximum, float value,
                                   float scale) {
  ISpinnerControl* spinner = SetupSpinner(dialog, spinnerId, editId, FloatEdit);
  if (!spinner) return nullptr;
  // Neither call notifies, so setup sends no SpinnerChangedMsg. Because Change does not clamp, the
  // starting value is stored even when it lies outside the range.
  spinner->SetFloatRange(minimum, maximum, FALSE);
  spinner->SetDragScale(scale);
  spinner->SetFloatValue(value, FALSE);
  return spinner;
}

ISpinnerControl* SetupIntSpinner(HWND dialog, int spinnerId, int editId, int minimum, int maximum, int value) {
  ISpinnerControl* spinner = SetupSpinner(dialog, spinnerId, editId, IntEdit);
  if (!spinner) return nullptr;
  spinner->SetIntRange(minimum, maximum, FALSE);
  // A scale of 1 makes Step exactly 1 for int spinners.
  spinner->SetDragScale(1.0f);
  spinner->SetIntValue(value, FALSE);
  return spinner;
}
