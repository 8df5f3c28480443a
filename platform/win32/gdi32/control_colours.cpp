/*
 * Finds the brush and colours a window is painted with by asking its owner. A top-level window
 * gets WM_CTLCOLORDLG itself, while a child control's parent gets the message its class calls for.
 * The handler receives a fresh DC of the window, and the brush it returns plus the text and
 * background colours it set on that DC are read back.
 */
#include "standin/control_colours.h"

#include <strings.h>

#include <string>

#include "standin/windows_state.h"

namespace standin {

namespace {

struct ClassMessage {
  const char* className;
  UINT message;
};

constexpr ClassMessage kControlMessages[] = {
    {"Button", WM_CTLCOLORBTN},      {"Static", WM_CTLCOLORSTATIC},    {"Edit", WM_CTLCOLOREDIT},
    {"ListBox", WM_CTLCOLORLISTBOX}, {"ComboBox", WM_CTLCOLORLISTBOX}, {"ScrollBar", WM_CTLCOLORSCROLLBAR},
};

UINT ColourMessage(HWND window) {
  if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) return WM_CTLCOLORDLG;
  std::string className = WindowClassName(window);
  for (const ClassMessage& entry : kControlMessages)
    if (strcasecmp(entry.className, className.c_str()) == 0) return entry.message;
  // Other child classes get no message and a null brush.
  return 0;
}

}  // namespace

ControlColours ColoursOf(HWND window) {
  UINT message = ColourMessage(window);
  HWND receiver = message == WM_CTLCOLORDLG ? window : GetParent(window);
  HDC dc = GetDC(window);
  HBRUSH brush = message ? reinterpret_cast<HBRUSH>(SendMessageA(receiver, message, reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(window)))
                         : nullptr;
  ControlColours colours{brush, GetTextColor(dc), GetBkColor(dc)};
  ReleaseDC(window, dc);
  return colours;
}

}  // namespace standin
