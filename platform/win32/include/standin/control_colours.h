// Test view of what a control is painted with.
#pragma once

#include <windows.h>

namespace standin {

struct ControlColours {
  HBRUSH brush;  // the background brush
  COLORREF text;
  COLORREF back;  // the background colour behind text
};

// Asks as the control does before it paints: a fresh device context of the
// control goes with WM_CTLCOLORBTN, WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT,
// WM_CTLCOLORLISTBOX or WM_CTLCOLORSCROLLBAR (by the control's class) to its
// parent, or with WM_CTLCOLORDLG to a top-level dialog itself; the answer is
// the brush returned and the context's colours afterwards. A window of
// another class gets no brush.
ControlColours ColoursOf(HWND window);

}  // namespace standin
