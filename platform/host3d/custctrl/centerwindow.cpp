/*
 * Centres a window over its parent, or over the desktop when the parent is null or gives no
 * rectangle, keeping its size and z-order.
 */
#include "custcont.h"

void CenterWindow(HWND window, HWND parent) {
  RECT rect, over;
  if (!GetWindowRect(window, &rect)) return;
  if (!parent || !GetWindowRect(parent, &over)) GetWindowRect(GetDesktopWindow(), &over);
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  // For example, over a desktop 1000 wide a window 300 wide gets x = 0 + (1000 - 300) / 2 = 350.
  int x = over.left + (over.right - over.left - width) / 2;
  int y = over.top + (over.bottom - over.top - height) / 2;
  // A child window is placed in its parent's client coordinates.
  if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
    POINT origin = {x, y};
    ScreenToClient(GetParent(window), &origin);
    x = origin.x;
    y = origin.y;
  }
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
