// Test view of the file choosers: what each call asked for. Each call also
// joins the journal (kind "open file" or "save file", the title as caption,
// the flags as type, the chosen path as text, TRUE or FALSE as answer).
#pragma once

#include <commdlg.h>

#include <string>
#include <vector>

namespace standin::comdlg {

struct ChooserCall {
  bool save = false;
  HWND owner = nullptr;
  std::string title;
  std::vector<std::string> filter;  // description, pattern, description, pattern, ...
  DWORD filterIndex = 0;
  std::string initialFile;
  std::string defaultExtension;
  DWORD flags = 0;
  DWORD maxFile = 0;
};

const std::vector<ChooserCall>& ChooserCalls();
void ClearChooserCalls();

// What CommDlgExtendedError reports next, for the library's other choosers.
void SetExtendedError(DWORD error);

}  // namespace standin::comdlg
