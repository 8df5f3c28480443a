// The EDIT class: one line of text with a selection. Typed characters
// (WM_CHAR) replace the selection, follow ES_LOWERCASE, ES_UPPERCASE and
// ES_NUMBER, and stop at the limit; WM_SETTEXT takes the text as given.
#include <algorithm>
#include <cctype>

#include "window_table.h"

namespace standin {

namespace {

// Typing stops at 30000 characters unless EM_LIMITTEXT says otherwise.
constexpr size_t kDefaultLimit = 30000;
// The limit that EM_LIMITTEXT sets when it is given zero.
constexpr size_t kLargestLimit = 0x7FFFFFFE;

// Select, Replace and WM_SETTEXT keep selStart <= selEnd <= text length, and Replace relies on
// that.
struct EditState : ControlState {
  size_t selStart = 0;
  size_t selEnd = 0;
  size_t limit = kDefaultLimit;
  bool modified = false;
};

std::string& TextOf(HWND window) { return FindWindowRecord(window)->text; }

LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }

// EN_UPDATE always goes out before EN_CHANGE.
void Changed(HWND window) {
  NotifyParent(window, EN_UPDATE);
  NotifyParent(window, EN_CHANGE);
}

// EM_SETSEL: a start of -1 removes the selection; an end of -1 (or past the
// text) is the end of the text.
void Select(HWND window, EditState* state, WPARAM start, LPARAM end) {
  // Example: with text "hello", a start of 4 and an end of 1 give a selection of 1 to 4; a start
  // of 2 and an end of -1 give 2 to 5.
  size_t length = TextOf(window).size();
  // On -1 the selection collapses to its end, clamped to the text's length in case the text has
  // shrunk.
  if (static_cast<int>(start) == -1) {
    state->selStart = state->selEnd = std::min(state->selEnd, length);
    return;
  }
  // Any negative start other than -1 counts as 0.
  size_t from = std::min<size_t>(static_cast<size_t>(static_cast<int>(start) < 0 ? 0 : start), length);
  size_t to = end < 0 ? length : std::min<size_t>(static_cast<size_t>(end), length);
  state->selStart = std::min(from, to);
  state->selEnd = std::max(from, to);
}

void Replace(HWND window, EditState* state, const std::string& with) {
  std::string& text = TextOf(window);
  text.replace(state->selStart, state->selEnd - state->selStart, with);
  // The caret lands after the inserted text, so characters typed one at a time append in order.
  state->selStart = state->selEnd = state->selStart + with.size();
  state->modified = true;
}

char Typed(HWND window, char c) {
  LONG style = StyleOf(window);
  unsigned char u = static_cast<unsigned char>(c);
  // ES_LOWERCASE wins when both case styles are set.
  if (style & ES_LOWERCASE) return static_cast<char>(std::tolower(u));
  if (style & ES_UPPERCASE) return static_cast<char>(std::toupper(u));
  return c;
}

void TypeCharacter(HWND window, EditState* state, char c) {
  if (StyleOf(window) & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  // With no selection, backspace takes the character before the caret; at the start of the text
  // nothing is deleted and nothing is notified.
  if (c == '\b') {
    if (state->selStart == state->selEnd) {
      if (state->selStart == 0) return;
      --state->selStart;
    }
    Replace(window, state, std::string());
    Changed(window);
    return;
  }
  // Other control characters are dropped without a beep.
  if (static_cast<unsigned char>(c) < 0x20) return;
  if ((StyleOf(window) & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(c))) {
    MessageBeep(0);
    return;
  }
  // The limit counts the text that stays once the selection is gone. Example: with limit 5 and
  // text "abcde" and nothing selected, kept is 5 and the character is refused with EN_MAXTEXT;
  // with "cd" selected, kept is 3 and it goes in.
  size_t kept = TextOf(window).size() - (state->selEnd - state->selStart);
  if (kept + 1 > state->limit) {
    NotifyParent(window, EN_MAXTEXT);
    return;
  }
  Replace(window, state, std::string(1, Typed(window, c)));
  Changed(window);
}

}  // namespace

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* state = ControlStateOf<EditState>(window);
  if (!state) return 0;
  switch (message) {
    case WM_SETTEXT: {
      // A one-line edit reports text set by the program too; a multi-line
      // one does not.
      DefWindowProcA(window, message, wParam, lParam);
      // Text set by the program starts with the caret at 0 and counts as unmodified.
      state->selStart = state->selEnd = 0;
      state->modified = false;
      if (!(StyleOf(window) & ES_MULTILINE)) Changed(window);
      return TRUE;
    }
    case WM_CHAR:
      TypeCharacter(window, state, static_cast<char>(wParam));
      return 0;
    case EM_SETSEL:
      Select(window, state, wParam, lParam);
      return 0;
    case EM_GETSEL:
      // The packed result holds each position in 16 bits, so larger positions reach the caller
      // only through the pointers.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(state->selStart);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(state->selEnd);
      return MAKELRESULT(state->selStart, state->selEnd);
    case EM_REPLACESEL:
      // Replaced text skips the read-only, number, case and limit checks that typed characters
      // get; wParam is not used.
      Replace(window, state, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      Changed(window);
      return 0;
    case EM_LIMITTEXT:
      state->limit = wParam ? static_cast<size_t>(wParam) : kLargestLimit;
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(state->limit);
    case EM_GETMODIFY:
      return state->modified;
    case EM_SETMODIFY:
      state->modified = wParam != 0;
      return 0;
    case EM_SETREADONLY: {
      LONG style = StyleOf(window);
      SetWindowLongA(window, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
      return TRUE;
    }
    case WM_GETDLGCODE: {
      // wParam is the virtual key being asked about; only Return, and only in a multi-line edit
      // with ES_WANTRETURN, adds DLGC_WANTALLKEYS.
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if ((StyleOf(window) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN) && wParam == VK_RETURN)
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_LBUTTONDOWN:
      SetFocus(window);
      return 0;
    case WM_SETFOCUS:
      NotifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(window, EN_KILLFOCUS);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace standin
