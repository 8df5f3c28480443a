// The STATIC class: texts, frames and rectangles. Every text it is given
// stays in the window's history for tests (standin::TextHistory).
#include "window_table.h"

namespace standin {

namespace {

struct StaticState : ControlState {
  HANDLE image = nullptr;
};

}  // namespace

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticState* state = ControlStateOf<StaticState>(window);
  if (!state) return 0;
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONUP:
      if (GetWindowLongA(window, GWL_STYLE) & SS_NOTIFY) NotifyParent(window, STN_CLICKED);
      return 0;
    case STM_SETIMAGE: {
      HANDLE previous = state->image;
      state->image = reinterpret_cast<HANDLE>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(state->image);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace standin
