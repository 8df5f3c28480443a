// The BUTTON class: push buttons, check boxes, radio buttons and group
// boxes. A click (mouse down then up) takes the focus, toggles the automatic
// kinds and tells the parent BN_CLICKED.
#include "window_table.h"

namespace standin {

namespace {

// Per-window state found through ControlStateOf: check holds a BST_ value, and pushed is set from
// WM_LBUTTONDOWN until the matching WM_LBUTTONUP or a BM_SETSTATE.
struct ButtonState : ControlState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
};

// Masking with BS_TYPEMASK leaves out flags such as WS_TABSTOP, WS_GROUP and BS_NOTIFY, so the
// type compares equal to a single BS_ value.
DWORD ButtonType(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & BS_TYPEMASK; }

bool IsButtonClass(HWND window) { return WindowClassName(window) == "Button"; }

// Only these six types keep a check. SetCheck ignores every other type, and BM_GETCHECK reports
// them as unchecked, so BM_SETCHECK on a push button leaves it at BST_UNCHECKED.
bool HasCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_3STATE ||
         type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

// A radio button keeps WS_TABSTOP only while it is checked, so that Tab
// enters its group at the checked button.
void SetCheck(HWND window, UINT check) {
  DWORD type = ButtonType(window);
  if (!HasCheck(type)) return;
  ControlStateOf<ButtonState>(window)->check = check;
  if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
    LONG style = GetWindowLongA(window, GWL_STYLE);
    SetWindowLongA(window, GWL_STYLE, check == BST_CHECKED ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
  }
  InvalidateRect(window, nullptr, FALSE);
}

// Plain BS_RADIOBUTTON members and non-button members of the group keep their check. Only
// automatic radios are cleared before this one is checked.
void CheckInGroup(HWND window) {
  for (HWND member : GroupOf(window))
    if (member != window && IsButtonClass(member) && ButtonType(member) == BS_AUTORADIOBUTTON)
      SetCheck(member, BST_UNCHECKED);
  SetCheck(window, BST_CHECKED);
}

void Click(HWND window) {
  ButtonState* state = ControlStateOf<ButtonState>(window);
  switch (ButtonType(window)) {
    case BS_AUTOCHECKBOX:
      SetCheck(window, state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles through unchecked, checked and indeterminate: 0 to 1, 1 to 2, and 2 back to 0.
      SetCheck(window, (state->check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      CheckInGroup(window);
      break;
  }
  // BN_CLICKED goes out for every type, push buttons included. It is sent after the check has
  // changed, so a parent that asks BM_GETCHECK while handling it sees the new state.
  NotifyParent(window, BN_CLICKED);
}

// The dialog manager reads these flags through WM_GETDLGCODE to tell push, default push and radio
// buttons apart. A group box answers as a static. Any other type is a plain button.
LRESULT DialogCodeOf(HWND window) {
  switch (ButtonType(window)) {
    case BS_PUSHBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
  }
  return DLGC_BUTTON;
}

}  // namespace

bool IsRadioButton(HWND window) {
  DWORD type = ButtonType(window);
  return IsButtonClass(window) && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

bool IsPushButton(HWND window) {
  DWORD type = ButtonType(window);
  return IsButtonClass(window) && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* state = ControlStateOf<ButtonState>(window);
  // A window with no ButtonState answers 0 to every message, without going to DefWindowProcA.
  if (!state) return 0;
  switch (message) {
    case BM_GETCHECK:
      return HasCheck(ButtonType(window)) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK:
      SetCheck(window, static_cast<UINT>(wParam));
      return 0;
    case BM_GETSTATE:
      // Combines the stored check bits with BST_PUSHED while the mouse is held and BST_FOCUS while
      // this window has the focus.
      return state->check | (state->pushed ? BST_PUSHED : 0) | (GetFocus() == window ? BST_FOCUS : 0);
    case BM_SETSTATE:
      state->pushed = wParam != 0;
      return 0;
    case BM_SETSTYLE: {
      LONG style = GetWindowLongA(window, GWL_STYLE);
      // Only the type bits are replaced, so WS_TABSTOP, WS_GROUP and BS_NOTIFY survive.
      // DM_SETDEFID uses this to swap BS_PUSHBUTTON and BS_DEFPUSHBUTTON.
      SetWindowLongA(window, GWL_STYLE, (style & ~BS_TYPEMASK) | (static_cast<LONG>(wParam) & BS_TYPEMASK));
      return 0;
    }
    case BM_CLICK:
      // Replays a mouse press and release, so BM_CLICK takes the focus, toggles and notifies along
      // the same path as a real click.
      SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      SendMessageA(window, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_GETDLGCODE:
      return DialogCodeOf(window);
    case WM_LBUTTONDOWN:
      if (ButtonType(window) == BS_GROUPBOX) return 0;
      SetFocus(window);
      // SetFocus runs focus handlers that may destroy this window. The state must not be touched
      // after that.
      if (!IsWindow(window)) return 0;
      state->pushed = true;
      SetCapture(window);
      return 0;
    case WM_LBUTTONUP:
      // A release with no press before it does nothing. This covers group boxes, which never set
      // pushed.
      if (!state->pushed) return 0;
      state->pushed = false;
      ReleaseCapture();
      Click(window);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (GetWindowLongA(window, GWL_STYLE) & BS_NOTIFY)
        NotifyParent(window, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace standin
