// The window manager's records. An HWND is a number handed out once and
// never reused, so a destroyed window's handle stays invalid for good.
#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "standin/uiscript.h"
#include "standin/windows_state.h"

namespace standin {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  ATOM atom = 0;
  int windows = 0;  // windows of this class that exist
};

// What a standard control's window procedure keeps beside the window.
struct ControlState {
  virtual ~ControlState() = default;
};

struct DialogState {
  SIZE baseUnits{8, 16};
  HFONT font = nullptr;
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  WORD defaultId = 0;  // set by DM_SETDEFID; 0: the BS_DEFPUSHBUTTON control
  HWND savedFocus = nullptr;
};

struct ScrollRange {
  int min = 0;
  int max = 100;
  int pos = 0;
};

struct Window {
  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  HWND parent = nullptr;       // child windows only
  HWND owner = nullptr;        // top-level windows only
  std::vector<HWND> children;  // in Z order, which is also the tab order
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::string text;
  std::vector<std::string> textHistory;
  RECT rect{};  // in the parent's client coordinates; on the screen for top-level windows
  std::vector<BYTE> extra;
  HFONT font = nullptr;
  ScrollRange bars[2];  // the window's own SB_HORZ and SB_VERT bars
  bool invalid = false;
  bool destroying = false;
  std::unique_ptr<ControlState> control;
  std::unique_ptr<DialogState> dialog;
};

// The window or null for a handle that is not (or no longer) a window.
Window* FindWindowRecord(HWND window);

// The window's text as GetWindowTextA reads it (so a subclassed control's
// own answer counts).
std::string WindowText(HWND window);

// The frame around a window's client area, by its styles.
RECT FrameInsets(const Window& window);

// Registers one of the classes that exist from the start (dialog, BUTTON, EDIT...).
void RegisterStandardClass(const char* name, WNDPROC proc, UINT style = 0, int windowExtra = 0);

// The window procedures of the standard classes (one file each).
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TrackbarProc(HWND, UINT, WPARAM, LPARAM);

// The control's state, made on first use.
template <class State>
State* ControlStateOf(HWND window) {
  Window* record = FindWindowRecord(window);
  if (!record) return nullptr;
  if (!record->control) record->control = std::make_unique<State>();
  return static_cast<State*>(record->control.get());
}

// Sends WM_COMMAND with the control's id and a notification code to its parent.
void NotifyParent(HWND control, WORD code);

// Text helpers shared by the controls: copies text into a caller's buffer
// of size max (terminated, truncated), returning the characters copied.
int CopyText(const std::string& text, LPSTR buffer, int max);

// Stores a window's text, keeping the history tests read.
void StoreWindowText(HWND window, const std::string& text);

// Button kinds by style.
bool IsRadioButton(HWND window);
bool IsPushButton(HWND window);

// The dialog manager (dialog.cpp) used by the UI script.
HWND DialogOf(HWND window);               // nearest ancestor (or self) that is a dialog
void MoveDialogFocus(HWND control);       // into a radio group: to its checked button
std::vector<HWND> GroupOf(HWND control);  // the control's WS_GROUP group
void PressDialogKey(HWND dialog, UINT key, bool shift);

}  // namespace standin
