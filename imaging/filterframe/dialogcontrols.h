// Dialog helpers that need nothing of a filter: the imaging modules' dialogs
// (the filters' and the printer device's) open alike and give back the
// host's control interfaces alike. Inline, so a module that is no filter
// uses them without linking the filter frame.
#pragma once

#include <windows.h>

#include "custcont.h"

// Centres the dialog over its parent and shows the arrow cursor.
inline void CenterWithArrow(HWND dialog) {
  CenterWindow(dialog, GetParent(dialog));
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

// Releases the spinner when there is one and forgets it.
inline void ReleaseSpinner(ISpinnerControl*& spinner) {
  if (spinner) ReleaseISpinner(spinner);
  spinner = nullptr;
}

inline void ReleaseSwatch(IColorSwatch*& swatch) {
  if (swatch) ReleaseIColorSwatch(swatch);
  swatch = nullptr;
}
