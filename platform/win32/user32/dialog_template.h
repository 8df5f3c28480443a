// Dialog templates as they stand in a module's resources: DLGTEMPLATE and
// DLGTEMPLATEEX with their items, parsed into one form.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace standin {

// A rectangle in dialog units: position and size.
struct UnitRect {
  short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  UnitRect rect;
  DWORD id = 0;
  std::string className;               // the standard classes by their names ("Button"...)
  std::string text;                    // empty for an ordinal (an icon or bitmap id)
  const BYTE* creationData = nullptr;  // null when there is none
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  UnitRect rect;
  std::string className;  // empty: the dialog class
  std::string caption;
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = FW_NORMAL;
  bool italic = false;
  std::string faceName;
  std::vector<DialogItem> items;
};

// Parses a template of size bytes; throws std::runtime_error for one that is
// cut short or otherwise malformed.
DialogTemplate ParseDialogTemplate(const BYTE* bytes, size_t size);

}  // namespace standin
