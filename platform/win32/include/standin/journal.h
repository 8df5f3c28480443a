// One ordered log of what the stand-in showed the user: message boxes,
// and whatever other parts append (file choosers, printed pages, the hosts'
// own logs), so that a test can check the order of everything a run showed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace standin {

struct JournalEntry {
  std::string kind;  // "message" for MessageBoxA; other parts name their own
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;       // MessageBoxA: the MB_* flags
  INT_PTR answer = 0;  // MessageBoxA: the IDOK... it returned
};

void AppendJournal(const JournalEntry& entry);
const std::vector<JournalEntry>& Journal();
void ClearJournal();

}  // namespace standin
