// The test dialogs' procedures: what a module's dialog code does with the
// settings dialog, recorded for the tests to check.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct Settings {
  HMODULE module = nullptr;  // for the nested dialog
  std::string name;
  UINT count = 0;
  int shape = 0;
  bool smooth = false;
  std::string listItem;
  std::string comboItem;
  int slider = 0;
  int scroll = 0;
  std::string status;
  INT_PTR nested = 0;
  std::vector<std::string> events;  // "init", "command ID CODE", "hscroll CODE POS", "message ANSWER"
  bool Saw(const std::string& event) const;
};

INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The plain dialog ends with 10 + the length of its note, or IDCANCEL.
INT_PTR CALLBACK PlainProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
