// The UI script's actions on dialogs: what a user's typing, keys, clicks
// and choices send to the windows.
#include "script_actions.h"

#include <commctrl.h>

#include <cstdlib>

#include "window_table.h"

namespace standin {

namespace {

// An empty word, or one with anything after the digits, is rejected; value is written only on
// success.
bool ParseNumber(const std::string& word, int* value) {
  char* end = nullptr;
  long number = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end) return false;
  *value = static_cast<int>(number);
  return true;
}

// The text after the id word and one blank: taken exactly.
std::string TextAfterId(const ScriptAction& action) {
  // Example: words[0] "12" and rest "12 two words" give "two words"; when the id ends the line,
  // the text is empty.
  size_t idAt = action.rest.find(action.words[0]);
  size_t after = idAt + action.words[0].size();
  return after < action.rest.size() ? action.rest.substr(after + 1) : std::string();
}

// A word that is not a number gives 0; CheckBuiltInAction has already rejected such lines.
int IdOf(const ScriptAction& action) {
  int id = 0;
  ParseNumber(action.words[0], &id);
  return id;
}

// The control the action names, or null after reporting why a user could
// not reach it.
HWND Reach(const ScriptAction& action, HWND target) {
  // The control must exist in target, then be visible, then be enabled; only the first failure is
  // reported.
  int id = IdOf(action);
  HWND control = FindControl(target, id);
  std::string name = "control " + std::to_string(id);
  if (!control)
    ReportScriptError(&action, "dialog \"" + WindowText(target) + "\" has no " + name);
  else if (!IsWindowVisible(control))
    ReportScriptError(&action, name + " is hidden");
  else if (!IsWindowEnabled(control))
    ReportScriptError(&action, name + " is disabled");
  else
    return control;
  return nullptr;
}

void Type(const ScriptAction& action, HWND target) {
  HWND control = Reach(action, target);
  if (!control) return;
  SetFocus(control);
  // Selecting everything first makes the typed text replace the old contents, as a user's retyping
  // would.
  SendMessageA(control, EM_SETSEL, 0, -1);
  std::string text = TextAfterId(action);
  // With no text, one backspace deletes the selected contents and leaves the box empty.
  if (text.empty()) SendMessageA(control, WM_CHAR, '\b', 1);
  for (char c : text) {
    // Handling a character may destroy the control, for example by ending its dialog, so the loop
    // stops once the control is gone.
    if (!IsWindow(control)) return;
    SendMessageA(control, WM_CHAR, static_cast<BYTE>(c), 1);
  }
}

void Key(const ScriptAction& action, HWND target) {
  const std::string& key = action.words[0];
  // When the focus lies inside target, keys go to the dialog that holds the focus, so a focused
  // inner dialog gets them; otherwise target takes them.
  HWND dialog = DialogOf(GetFocus());
  if (!dialog || !IsChild(target, GetFocus())) dialog = target;
  // Only the four names pass CheckBuiltInAction, so "esc" is what reaches VK_ESCAPE.
  if (key == "tab" || key == "shift+tab")
    PressDialogKey(dialog, VK_TAB, key == "shift+tab");
  else
    PressDialogKey(dialog, key == "enter" ? VK_RETURN : VK_ESCAPE, false);
}

void Click(const ScriptAction& action, HWND target) {
  HWND control = Reach(action, target);
  if (!control) return;
  RECT client;
  GetClientRect(control, &client);
  // The click lands at the middle of the client area, in client coordinates.
  LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  // The button-down may destroy the control, so the button-up is sent only while the control still
  // exists.
  if (IsWindow(control)) SendMessageA(control, WM_LBUTTONUP, 0, centre);
}

// The close box sits on the caption of the window that holds target.
void Close(const ScriptAction& action, HWND target) {
  // The loop climbs through parents while the window has WS_CHILD, ending at the first window
  // without it.
  HWND window = target;
  while (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) window = GetParent(window);
  if (!(GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU)) {
    ReportScriptError(&action, "dialog \"" + WindowText(window) + "\" has no close box");
    return;
  }
  SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The index of the item that reads exactly text, or -1.
int ItemIndex(HWND control, bool combo, const std::string& text) {
  // The match is exact and case-sensitive, unlike LB_FINDSTRINGEXACT. Each item is read into a
  // buffer one byte longer than its length to hold the terminator, then trimmed.
  int count = static_cast<int>(SendMessageA(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    LRESULT length = SendMessageA(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
    std::string item(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(&item[0]));
    item.resize(static_cast<size_t>(length));
    if (item == text) return i;
  }
  return -1;
}

void Choose(const ScriptAction& action, HWND target) {
  HWND control = Reach(action, target);
  if (!control) return;
  std::string className = WindowClassName(control);
  bool combo = className == "ComboBox";
  if (!combo && className != "ListBox") {
    ReportScriptError(&action, "control " + action.words[0] + " is not a list box or combo box");
    return;
  }
  std::string text = TextAfterId(action);
  int index = ItemIndex(control, combo, text);
  if (index < 0) {
    ReportScriptError(&action, "control " + action.words[0] + " has no item \"" + text + "\"");
    return;
  }
  SetFocus(control);
  // Setting the selection sends no notification, so the one a user's choice would bring is sent
  // here: always for a combo box, and for a list box only with LBS_NOTIFY.
  SendMessageA(control, combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
  if (combo)
    NotifyParent(control, CBN_SELCHANGE);
  else if (GetWindowLongA(control, GWL_STYLE) & LBS_NOTIFY)
    NotifyParent(control, LBN_SELCHANGE);
}

// A drag of the thumb: the track messages, then the final position, then
// the end. A trackbar moves itself; a scroll bar waits for its owner.
void Scroll(const ScriptAction& action, HWND target) {
  HWND control = Reach(action, target);
  if (!control) return;
  int pos = 0;
  // words[1] is the position, which CheckBuiltInAction has checked as a number.
  ParseNumber(action.words[1], &pos);
  std::string className = WindowClassName(control);
  LONG style = GetWindowLongA(control, GWL_STYLE);
  HWND parent = GetParent(control);
  LPARAM from = reinterpret_cast<LPARAM>(control);
  if (className == TRACKBAR_CLASSA) {
    SetFocus(control);
    SendMessageA(control, TBM_SETPOS, TRUE, pos);
    // The trackbar clamps the position, so the messages report the value read back. Example: with
    // range 0 to 10, a requested 15 is reported as 10.
    WORD at = static_cast<WORD>(SendMessageA(control, TBM_GETPOS, 0, 0));
    UINT message = (style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    SendMessageA(parent, message, MAKEWPARAM(TB_THUMBTRACK, at), from);
    SendMessageA(parent, message, MAKEWPARAM(TB_THUMBPOSITION, at), from);
    SendMessageA(parent, message, MAKEWPARAM(TB_ENDTRACK, 0), from);
  } else if (className == "ScrollBar") {
    int low = 0, high = 0;
    GetScrollRange(control, SB_CTL, &low, &high);
    // A scroll bar is not moved here, because its owner must call SetScrollPos; the position is
    // clamped to the range before it is sent. Example: with range 0 to 50, a requested 70 sends
    // 50.
    WORD at = static_cast<WORD>(pos < low ? low : pos > high ? high : pos);
    UINT message = (style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    SendMessageA(parent, message, MAKEWPARAM(SB_THUMBTRACK, at), from);
    SendMessageA(parent, message, MAKEWPARAM(SB_THUMBPOSITION, at), from);
    SendMessageA(parent, message, MAKEWPARAM(SB_ENDSCROLL, 0), from);
  } else {
    ReportScriptError(&action, "control " + action.words[0] + " is not a scroll bar or trackbar");
  }
}

// There is one entry for each action kind, and words counts the words that must follow the kind.
struct BuiltIn {
  const char* kind;
  const char* usage;  // the line's form, for errors
  size_t words;       // words needed after the kind
  size_t ids;         // of which numbers: the control id (and the position)
  bool takesText;     // the rest of the line after the id is text
  void (*apply)(const ScriptAction&, HWND);
};

// choose needs its text word but type does not, so a type line with no text clears the control.
constexpr BuiltIn kBuiltIns[] = {
    {"type", "type ID TEXT", 1, 1, true, Type},       {"key", "key KEY", 1, 0, false, Key},
    {"click", "click ID", 1, 1, false, Click},        {"close", "close", 0, 0, false, Close},
    {"choose", "choose ID TEXT", 2, 1, true, Choose}, {"scroll", "scroll ID POS", 2, 2, false, Scroll},
};

const BuiltIn* FindBuiltIn(const std::string& kind) {
  for (const BuiltIn& builtIn : kBuiltIns)
    if (kind == builtIn.kind) return &builtIn;
  return nullptr;
}

}  // namespace

// "message" is built in but has no table entry; its check is CheckMessageAction, and
// ApplyBuiltInAction does not take it.
bool IsBuiltInAction(const std::string& kind) { return kind == "message" || FindBuiltIn(kind); }

std::string CheckBuiltInAction(const ScriptAction& action) {
  if (action.kind == "message") return CheckMessageAction(action);
  // Only kinds that IsBuiltInAction accepts may come here, since FindBuiltIn gives null for any
  // other kind.
  const BuiltIn* builtIn = FindBuiltIn(action.kind);
  size_t count = action.words.size();
  // Too few words is always an error; too many is an error only for actions without text, whose
  // extra words would otherwise be ignored.
  if (count < builtIn->words || (!builtIn->takesText && count > builtIn->words))
    return std::string("the line's form is: ") + builtIn->usage;
  int number = 0;
  // The first ids words must be numbers.
  for (size_t i = 0; i < builtIn->ids; ++i)
    if (!ParseNumber(action.words[i], &number)) return "\"" + action.words[i] + "\" is not a number";
  const std::string& key = action.words.empty() ? std::string() : action.words[0];
  if (action.kind == "key" && key != "tab" && key != "shift+tab" && key != "enter" && key != "esc")
    return "unknown key \"" + key + "\" (tab, shift+tab, enter or esc)";
  return std::string();
}

// The kind must have a table entry, so "message" must not reach here.
void ApplyBuiltInAction(const ScriptAction& action, HWND target) { FindBuiltIn(action.kind)->apply(action, target); }

}  // namespace standin
