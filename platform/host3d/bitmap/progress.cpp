/*
 * Records the progress messages a filter sends to a hidden popup window, and answers abort queries
 * by line or query thresholds. The constructor registers the class once, creates the window and
 * stores this in its user data. WindowProc recovers the object from there and hands the two
 * progress messages to Receive, which logs each one and tracks the last line and the query count.
 */
#include "progress.h"

namespace {

const char kClassName[] = "HostProgressWindow";

void RegisterProgressClass(WNDPROC windowProc) {
  // The class is registered once per process, and every later ProgressWindow reuses it.
  static bool registered = false;
  if (registered) return;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);
  registered = true;
}

}  // namespace

// The window is hidden: the stand-in host shows no progress bar, it only
// keeps what a filter told it.
ProgressWindow::ProgressWindow() {
  RegisterProgressClass(&ProgressWindow::WindowProc);
  window_ = CreateWindowExA(0, kClassName, "Progress", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  // Until this runs, the user data is zero, so messages arriving during creation find no object
  // and go to DefWindowProcA.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ProgressWindow::~ProgressWindow() { DestroyWindow(window_); }

LRESULT CALLBACK ProgressWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && (message == ProgressLineMsg || message == ProgressAbortQueryMsg)) {
    self->Receive(message, wParam, lParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void ProgressWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  reports_.push_back({message, wParam, lParam});
  if (message == ProgressLineMsg) {
    lastLine_ = static_cast<int>(wParam);
    return;
  }
  if (abortLine_ >= 0 && lastLine_ == abortLine_) aborted_ = true;
  // queries_ is compared before it is incremented, so it counts from 0, and abortQuery_ 3 aborts
  // the fourth query.
  if (abortQuery_ >= 0 && queries_ >= abortQuery_) aborted_ = true;
  ++queries_;
  // lParam carries the caller's BOOL. A zero lParam still records the abort but writes nothing.
  if (aborted_ && lParam) *reinterpret_cast<BOOL*>(lParam) = TRUE;
}

std::vector<int> ProgressWindow::AnnouncedLines() const {
  std::vector<int> lines;
  for (const Report& report : reports_)
    if (report.message == ProgressLineMsg) lines.push_back(static_cast<int>(report.wParam));
  return lines;
}
