// The stand-in's window manager seen from tests and from other parts of the
// stand-in: what Windows would only show on the screen.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace standin {

// The desktop's size in pixels (GetDesktopWindow's rectangle); 1024 x 768
// until set.
void SetDesktopSize(int width, int height);

// The class a window was created with ("Button", "Edit", "#32770", or the
// name a RegisterClassA caller gave), as written at registration.
std::string WindowClassName(HWND window);

// Every text the window was given, in order: its creation text first, then
// each WM_SETTEXT (SetWindowTextA, SetDlgItemTextA...).
std::vector<std::string> TextHistory(HWND window);

// The first window with this control id below root, searched depth first
// (so controls of child dialogs, such as rollup pages, are found too).
HWND FindControl(HWND root, int id);

// Top-level windows (no WS_CHILD) that exist, oldest first.
std::vector<HWND> TopLevelWindows();

// The innermost dialog whose modal loop is running, or null.
HWND ModalDialog();

// Destroys every window left (for tests that start from a clean desktop).
void DestroyAllWindows();

// An edit or static control of a modal dialog as it read when the
// dialog's loop ended, so that a command-line host can show what the user
// last saw.
struct DialogField {
  int id = 0;
  std::string text;
};
struct ClosedDialog {
  std::string caption;
  std::vector<DialogField> fields;  // in the dialog's tab order
};
// The modal dialogs closed since the last call, in the order they closed
// (an inner dialog before the one that opened it); forgets them.
std::vector<ClosedDialog> TakeClosedDialogs();

// Dialog units: a dialog's base units are fixed per font size, whatever the
// face: 6 x 13 pixels for 8 points (MS Sans Serif at 96 dots per inch),
// scaled by the point size / 8 and rounded; a template without a font uses
// the system font's 8 x 16. A dialog unit is base/4 pixels across and base/8
// down (MapDialogRect).
SIZE DialogBaseUnits(int pointSize);

// How many times InitCommonControls was called in this process, so tests
// can tell the modules that initialise the common controls from those that
// don't.
int InitCommonControlsCalls();

}  // namespace standin
