// The custom button ("CustButton") and the status field ("CustStatus").
#include "control.h"

namespace custctrl {

namespace {

// What a module may set on a button; a status field keeps it too, since a
// module may address a status field through the button interface.
class ButtonState : public ICustButton {
 public:
  void SetButtonKind(int kind) override { kind_ = kind; }
  void SetHighlight(COLORREF color) override { highlight_ = color; }
  void SetPressed(BOOL pressed) override { pressed_ = pressed ? TRUE : FALSE; }
  BOOL IsPressed() override { return pressed_; }

 protected:
  ~ButtonState() = default;
  int Kind() const { return kind_; }

 private:
  int kind_ = CustButtonPush;
  COLORREF highlight_ = RGB(255, 255, 255);
  BOOL pressed_ = FALSE;
};

void ShowLabel(HWND window, const char* text) {
  if (window) SetWindowTextA(window, text ? text : "");
}

class Button : public ClickableControl, public ButtonState {
 public:
  using ClickableControl::ClickableControl;
  void SetLabel(const char* text) override { ShowLabel(Window(), text); }

  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message != BM_CLICK) return ClickableControl::Handle(message, wParam, lParam, result);
    Clicked();
    *result = 0;
    return true;
  }

 protected:
  // A check button changes its state; both kinds tell the parent.
  void Clicked() override {
    if (Kind() == CustButtonCheck) SetPressed(!IsPressed());
    NotifyParent(WM_COMMAND, MAKEWPARAM(ControlId(), BN_CLICKED), reinterpret_cast<LPARAM>(Window()));
  }
};

class Status : public Control, public ButtonState, public ICustStatus {
 public:
  using Control::Control;
  void SetLabel(const char* text) override { ShowLabel(Window(), text); }
  // The stand-in draws no text, so where the text would sit is not kept.
  void SetTextStyle(int) override {}
  void ShowText(const char* text) override { ShowLabel(Window(), text); }
};

}  // namespace

void RegisterButtonClasses() {
  RegisterControlClass(CUSTBUTTONWINDOWCLASS, ControlWindowProc<Button>);
  RegisterControlClass(CUSTSTATUSWINDOWCLASS, ControlWindowProc<Status>);
}

}  // namespace custctrl

using custctrl::Control;

ICustButton* GetICustButton(HWND control) {
  Control* owner = Control::Of(control);
  auto* button = dynamic_cast<ICustButton*>(owner);
  if (button) owner->Hold("ICustButton", button);
  return button;
}

ICustStatus* GetICustStatus(HWND control) {
  Control* owner = Control::Of(control);
  auto* status = dynamic_cast<ICustStatus*>(owner);
  if (status) owner->Hold("ICustStatus", status);
  return status;
}

void ReleaseICustButton(ICustButton* button) { Control::Release(button, "ICustButton"); }
void ReleaseICustStatus(ICustStatus* status) { Control::Release(status, "ICustStatus"); }
