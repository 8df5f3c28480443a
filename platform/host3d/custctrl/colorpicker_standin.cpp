// In the native build the host's colour picker is answered by the UI script:
//   color R G B     pick this colour (each 0 to 255)
//   color cancel    close the picker without a colour
// A click on a swatch opens the picker, so a script says "click ID" and then
// "color ...".
#include <cstdlib>
#include <string>

#include "control.h"
#include "standin/uiscript.h"

namespace custctrl {

namespace {

bool ParseChannel(const std::string& word, BYTE* channel) {
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || value < 0 || value > 255) return false;
  *channel = static_cast<BYTE>(value);
  return true;
}

bool ParseColor(const standin::ScriptAction& action, COLORREF* color) {
  BYTE r, g, b;
  if (action.words.size() != 3 || !ParseChannel(action.words[0], &r) || !ParseChannel(action.words[1], &g) ||
      !ParseChannel(action.words[2], &b))
    return false;
  *color = RGB(r, g, b);
  return true;
}

std::string CheckColorAction(const standin::ScriptAction& action) {
  COLORREF color;
  if (action.words.size() == 1 && action.words[0] == "cancel") return "";
  if (ParseColor(action, &color)) return "";
  return "expected \"color R G B\" with each value 0 to 255, or \"color cancel\"";
}

const bool colorActionRegistered = (standin::RegisterActionKind("color", CheckColorAction), true);

}  // namespace

BOOL PickColor(HWND, COLORREF* color, const std::string& title) {
  standin::ScriptAction action;
  if (!standin::TakeAction("color", "colour picker \"" + title + "\"", &action)) return FALSE;
  return ParseColor(action, color) ? TRUE : FALSE;
}

}  // namespace custctrl
