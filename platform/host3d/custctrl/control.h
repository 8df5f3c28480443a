// What the custom controls share: the state each control window keeps, the
// interfaces handed out for it, and the journal of those interfaces.
#pragma once

#include <windows.h>

#include <string>

#include "custcont.h"

namespace custctrl {

// The state of one custom control window, kept in its GWLP_USERDATA. The
// interfaces a module gets are the state itself; it lives until the window
// is gone and every interface got for it is released, so a module that
// releases after the window went does no harm.
class Control {
 public:
  explicit Control(HWND window);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The control of a window (of any custom class), or null.
  static Control* Of(HWND window);
  // Called by the window procedures at WM_DESTROY.
  static void Detach(HWND window);

  HWND Window() const { return window_; }
  int ControlId() const { return controlId_; }

  // Handles a message to the window; false leaves it to DefWindowProcA.
  virtual bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // Counts an interface (face, one of the control's interface bases)
  // handed out for this control.
  void Hold(const char* interfaceName, const void* face);
  // Counts the release of an interface; one that is not held (released
  // twice, or never got) is noted in the journal and otherwise ignored.
  static void Release(const void* face, const char* interfaceName);

 protected:
  // Sends message to the parent window (nothing once the window is gone).
  LRESULT NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  HWND window_;
  int controlId_;
  int holders_ = 0;
};

// A control that acts on a click: the button goes down and up on it. As on
// a push button the focus moves to it first, so an edit field that had the
// focus commits its typed value before the click counts.
class ClickableControl : public Control {
 public:
  using Control::Control;
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  virtual void Clicked() = 0;

 private:
  bool mouseDown_ = false;
};

// The window procedure of a control class whose state is State.
template <class State>
LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      new State(window);
      return 0;
    case WM_DESTROY:
      Control::Detach(window);
      return 0;
  }
  LRESULT result = 0;
  Control* control = Control::Of(window);
  if (control && control->Handle(message, wParam, lParam, &result)) return result;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Registers a class of the host once (whatever the number of callers): the
// classes are global, registered under the program's instance so that they
// outlive any module that asked for them.
void RegisterControlClass(const char* name, WNDPROC proc, UINT style = 0);
void RegisterSpinnerClasses();
void RegisterButtonClasses();
void RegisterSwatchClass();

// The host's colour picker, modal over owner: TRUE with *color set when the
// user picks a colour, FALSE when cancelled.
BOOL PickColor(HWND owner, COLORREF* color, const std::string& title);

}  // namespace custctrl
