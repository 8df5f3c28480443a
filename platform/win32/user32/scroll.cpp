// Scroll bars (the SCROLLBAR class and a window's own bars) and the common
// controls' trackbar. A scroll bar moves only when its owner sets the new
// position; a trackbar moves itself and then tells its parent.
#include <algorithm>
#include <utility>

#include <commctrl.h>

#include "window_table.h"

namespace standin {

namespace {

// Ranges start 0 to 100 for scroll bar controls and trackbars.
struct TrackbarState : ControlState {
  // range belongs to this trackbar alone; pageSize and lineSize are only stored and returned.
  ScrollRange range;
  LONG pageSize = 20;  // a fifth of the default range
  LONG lineSize = 1;
};

struct ScrollBarState : ControlState {
  ScrollRange range;
};

// Clamp works with a reversed range too. Example: min 10, max 0 and pos 15 give 10; min 0, max 50
// and pos -3 give 0.
int Clamp(const ScrollRange& range, int pos) {
  return std::max(std::min(range.min, range.max), std::min(pos, std::max(range.min, range.max)));
}

// The range a SetScrollPos call reaches: the control's own, or the
// window's horizontal or vertical bar.
ScrollRange* RangeOf(HWND window, int bar) {
  // SB_CTL must name a SCROLLBAR window; any other class gives null, so the API calls fail.
  if (bar == SB_CTL) {
    if (WindowClassName(window) != "ScrollBar") return nullptr;
    ScrollBarState* state = ControlStateOf<ScrollBarState>(window);
    return state ? &state->range : nullptr;
  }
  Window* record = FindWindowRecord(window);
  if (!record || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  // SB_HORZ and SB_VERT are 0 and 1, the two indexes into the window's bars.
  return &record->bars[bar];
}

LRESULT SetTrackbarPos(HWND window, TrackbarState* state, LONG pos) {
  state->range.pos = Clamp(state->range, pos);
  // The trackbar repaints whether or not the caller asked for a redraw.
  InvalidateRect(window, nullptr, FALSE);
  return 0;
}

}  // namespace

LRESULT CALLBACK ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ScrollBarState* state = ControlStateOf<ScrollBarState>(window);
  if (!state) return 0;
  ScrollRange& range = state->range;
  switch (message) {
    case SBM_SETPOS: {
      int previous = range.pos;
      // The old position is returned, as SBM_SETPOS does.
      range.pos = Clamp(range, static_cast<int>(wParam));
      return previous;
    }
    case SBM_GETPOS:
      return range.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int previous = range.pos;
      range.min = static_cast<int>(wParam);
      range.max = static_cast<int>(lParam);
      // Narrowing the range pulls the position back into it.
      range.pos = Clamp(range, range.pos);
      return previous;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<LPINT>(wParam) = range.min;
      if (lParam) *reinterpret_cast<LPINT>(lParam) = range.max;
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TrackbarState* state = ControlStateOf<TrackbarState>(window);
  if (!state) return 0;
  ScrollRange& range = state->range;
  switch (message) {
    case TBM_GETPOS:
      return range.pos;
    case TBM_SETPOS:
      return SetTrackbarPos(window, state, static_cast<LONG>(lParam));
    case TBM_SETRANGE:
      // LOWORD is the minimum and HIWORD the maximum, each read as a signed 16-bit value;
      // MAKELONG(0, 10) gives 0 to 10.
      range.min = static_cast<SHORT>(LOWORD(lParam));
      range.max = static_cast<SHORT>(HIWORD(lParam));
      // Setting the position again clamps it into the new range.
      return SetTrackbarPos(window, state, range.pos);
    case TBM_SETRANGEMIN:
      range.min = static_cast<int>(lParam);
      return SetTrackbarPos(window, state, range.pos);
    case TBM_SETRANGEMAX:
      range.max = static_cast<int>(lParam);
      return SetTrackbarPos(window, state, range.pos);
    case TBM_GETRANGEMIN:
      return range.min;
    case TBM_GETRANGEMAX:
      return range.max;
    case TBM_SETTICFREQ:  // ticks are never drawn
      return 0;
    case TBM_SETPAGESIZE:
      // Both setters return the old value.
      return std::exchange(state->pageSize, static_cast<LONG>(lParam));
    case TBM_GETPAGESIZE:
      return state->pageSize;
    case TBM_SETLINESIZE:
      return std::exchange(state->lineSize, static_cast<LONG>(lParam));
    case TBM_GETLINESIZE:
      return state->lineSize;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    // A click only takes the focus; the position stays unchanged.
    case WM_LBUTTONDOWN:
      SetFocus(window);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace standin

// The redraw flag is ignored. The old position is returned, or 0 when the window or bar has no
// range.
extern "C" int WINAPI SetScrollPos(HWND window, int bar, int pos, BOOL) {
  standin::ScrollRange* range = standin::RangeOf(window, bar);
  if (!range) return 0;
  int previous = range->pos;
  range->pos = standin::Clamp(*range, pos);
  return previous;
}

extern "C" int WINAPI GetScrollPos(HWND window, int bar) {
  standin::ScrollRange* range = standin::RangeOf(window, bar);
  return range ? range->pos : 0;
}

extern "C" BOOL WINAPI SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL) {
  standin::ScrollRange* range = standin::RangeOf(window, bar);
  if (!range) return FALSE;
  range->min = minPos;
  // Min and max are stored as given, even when reversed, because Clamp copes with either order.
  range->max = maxPos;
  range->pos = standin::Clamp(*range, range->pos);
  return TRUE;
}

extern "C" BOOL WINAPI GetScrollRange(HWND window, int bar, LPINT minPos, LPINT maxPos) {
  standin::ScrollRange* range = standin::RangeOf(window, bar);
  // The call fails unless both pointers are given.
  if (!range || !minPos || !maxPos) return FALSE;
  *minPos = range->min;
  *maxPos = range->max;
  return TRUE;
}

namespace {
// Counts the InitCommonControls calls that InitCommonControlsCalls reports.
int commonControlsCalls = 0;
}

int standin::InitCommonControlsCalls() { return commonControlsCalls; }

// The trackbar class exists once the program asked for the common controls,
// as on Windows.
extern "C" void WINAPI InitCommonControls() {
  // Each call adds to the count and registers the trackbar class again.
  ++commonControlsCalls;
  standin::RegisterStandardClass(TRACKBAR_CLASSA, standin::TrackbarProc);
}
