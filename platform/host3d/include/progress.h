// The host's progress window for a filter run. A filter announces each line
// with ProgressLineMsg and asks with ProgressAbortQueryMsg whether to stop;
// this window records every message it is sent and answers the queries,
// stopping the run at a chosen line as a user's cancel would.
#pragma once

#include <windows.h>

#include <vector>

#include "filters.h"
#include "host3dexport.h"

class HOST3D_API ProgressWindow {
 public:
  struct Report {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  ProgressWindow();
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  HWND Handle() const { return window_; }
  // The abort query after the announcement of line y, and every later one,
  // sets the filter's flag; -1 (the start) never does.
  void AbortAtLine(int y) { abortLine_ = y; }
  // The n-th abort query (from 0), and every later one, sets the flag: a
  // stop in a later pass of a filter that announces its lines more than
  // once. -1 (the start) never does.
  void AbortAtQuery(int n) { abortQuery_ = n; }
  bool Aborted() const { return aborted_; }
  const std::vector<Report>& Reports() const { return reports_; }
  // The wParam of each line message, in order.
  std::vector<int> AnnouncedLines() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Receive(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  int abortLine_ = -1;
  int abortQuery_ = -1;
  int lastLine_ = -1;
  int queries_ = 0;
  bool aborted_ = false;
  std::vector<Report> reports_;
};
