// On Windows the host's colour picker is the system's colour chooser.
#include <windows.h>

#include <commdlg.h>

#include "control.h"

namespace custctrl {

BOOL PickColor(HWND owner, COLORREF* color, const std::string&) {
  static COLORREF customColors[16];
  CHOOSECOLORA choose = {};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner;
  choose.rgbResult = *color;
  choose.lpCustColors = customColors;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorA(&choose)) return FALSE;
  *color = choose.rgbResult;
  return TRUE;
}

}  // namespace custctrl
