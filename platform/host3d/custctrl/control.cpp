/*
 * Ties each custom control's state to its window and counts the interfaces handed out for it. Each
 * control enters a live set when constructed, so a pointer read back from GWLP_USERDATA or from an
 * interface is used only while it is still live. A control is deleted by whichever comes last:
 * Detach at WM_DESTROY when nothing is held, or the final Release after the window has gone. Every
 * hold and release goes into a journal that tests read.
 */
#include "control.h"

#include <cstdio>
#include <map>
#include <set>

namespace custctrl {

namespace {

// Controls that exist, so that a pointer from a window or a module is only
// used when it is one of ours.
std::set<Control*>& LiveControls() {
  static std::set<Control*> live;
  return live;
}

std::vector<ControlInterfaceUse>& Journal() {
  static std::vector<ControlInterfaceUse> journal;
  return journal;
}

// The interfaces handed out, by address, with their control.
std::map<const void*, Control*>& Faces() {
  static std::map<const void*, Control*> faces;
  return faces;
}

// The number of interfaces held across all controls together.
int& Held() {
  static int held = 0;
  return held;
}

}  // namespace

// The control id is read from the window once, at creation.
Control::Control(HWND window) : window_(window), controlId_(GetDlgCtrlID(window)) {
  LiveControls().insert(this);
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Control::~Control() {
  LiveControls().erase(this);
  // Dropping this control's entries makes a later release of one of its interfaces count as not
  // held.
  for (auto face = Faces().begin(); face != Faces().end();)
    face = face->second == this ? Faces().erase(face) : std::next(face);
}

Control* Control::Of(HWND window) {
  if (!window) return nullptr;
  auto* control = reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Both checks are needed: the pointer must be live and still own this window, so stale user data
  // gives null.
  return LiveControls().count(control) && control->window_ == window ? control : nullptr;
}

void Control::Detach(HWND window) {
  Control* control = Of(window);
  if (!control) return;
  // Clearing the user data and window_ stops Of and NotifyParent from reaching the destroyed
  // window.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  control->window_ = nullptr;
  if (control->holders_ == 0) delete control;
}

void Control::Hold(const char* interfaceName, const void* face) {
  // Getting the same interface twice maps it to the same control but counts two holders.
  Faces()[face] = this;
  ++holders_;
  ++Held();
  Journal().push_back({interfaceName, controlId_, false, true});
}

void Control::Release(const void* face, const char* interfaceName) {
  if (!face) return;
  auto found = Faces().find(face);
  Control* control = found == Faces().end() ? nullptr : found->second;
  if (!control || control->holders_ == 0) {
    // A second release, or one of an interface never got: the host notes it
    // and goes on.
    std::fprintf(stderr, "host: %s released but not held\n", interfaceName);
    // A release that is not held is recorded with id 0 and marked invalid, and no count changes.
    Journal().push_back({interfaceName, 0, true, false});
    return;
  }
  --control->holders_;
  --Held();
  Journal().push_back({interfaceName, control->controlId_, true, true});
  // The last release after the window went deletes the control that Detach left alive.
  if (control->holders_ == 0 && !control->window_) delete control;
}

bool Control::Handle(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

bool ClickableControl::Handle(UINT message, WPARAM, LPARAM, LRESULT* result) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetFocus(Window());
      mouseDown_ = true;
      break;
    case WM_LBUTTONUP:
      // A button-up without a matching press on this control is not a click.
      if (!mouseDown_) return false;
      mouseDown_ = false;
      Clicked();
      break;
    default:
      return false;
  }
  *result = 0;
  return true;
}

LRESULT Control::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) const {
  HWND parent = window_ ? GetParent(window_) : nullptr;
  return parent ? SendMessageA(parent, message, wParam, lParam) : 0;
}

void RegisterControlClass(const char* name, WNDPROC proc, UINT style) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA existing;
  // A class that already exists is left as it is, so the first registration wins.
  if (GetClassInfoA(instance, name, &existing)) return;
  WNDCLASSA wc = {};
  wc.style = style | CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

}  // namespace custctrl

std::vector<ControlInterfaceUse> ControlInterfaceJournal() { return custctrl::Journal(); }
void ClearControlInterfaceJournal() { custctrl::Journal().clear(); }
int HeldControlInterfaces() { return custctrl::Held(); }
