/*
 * Checks that ColoursOf routes the colour message by class: a popup parent asks itself, a child
 * button asks its parent, and an edit control falls through to the default handling.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "standin/control_colours.h"
#include "standin/windows_state.h"

namespace {

// Buttons and the window itself get white on blue; everything else the default.
LRESULT CALLBACK PaintingParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Colours go into the DC passed in wParam, the one ColoursOf reads them back from.
  if (message == WM_CTLCOLORBTN || message == WM_CTLCOLORDLG) {
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
    SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
    return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ControlColours, TheMessageGoesToTheParentByTheControlsClass) {
  WNDCLASSA painting = {};
  painting.lpfnWndProc = PaintingParent;
  painting.lpszClassName = "PaintingParent";
  ASSERT_NE(RegisterClassA(&painting), 0);
  HWND parent = CreateWindowExA(0, "PaintingParent", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND button = CreateWindowExA(0, "Button", "OK", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 20, 10, 10, parent, nullptr, nullptr, nullptr);

  for (HWND painted : {parent, button}) {
    standin::ControlColours colours = standin::ColoursOf(painted);
    EXPECT_EQ(colours.brush, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(colours.text, RGB(255, 255, 255));
    EXPECT_EQ(colours.back, RGB(0, 0, 255));
  }
  // The parent ignores WM_CTLCOLOREDIT, so DefWindowProcA supplies the window-colour brush.
  EXPECT_EQ(standin::ColoursOf(edit).brush, GetSysColorBrush(COLOR_WINDOW));
  // Leaves no windows behind for later tests.
  standin::DestroyAllWindows();
}

}  // namespace
