// The UI script: the user's actions that answer the program's modal windows.
//
// File form, one action a line (blank lines and lines starting with # are
// ignored; words are separated by blanks; TEXT is the rest of the line after
// one blank and is taken exactly):
//   type ID TEXT          focus control ID and type TEXT in place of its contents
//   key KEY               tab, shift+tab, enter or esc, to the focused control
//   click ID              a mouse click on control ID (the focus moves to it first)
//   close                 the close box of the active dialog (needs WS_SYSMENU)
//   choose ID TEXT        select the item TEXT in list box or combo box ID
//   scroll ID POS         move scroll bar or trackbar ID to POS
//   message ANSWER [TEXT] expect a message box (with exactly this text, when
//                         given) and answer ok, cancel, yes, no, abort, retry
//                         or ignore
// Other parts of the stand-in add kinds (file choosers, compressor choice,
// the print chooser and printer drivers, the 3D host's viewports) through
// RegisterActionKind.
//
// What the actions send, so that a control registered at run time (the
// host's custom controls) answers them as a user's input:
//   type    SetFocus to the control, EM_SETSEL (0, -1), then one WM_CHAR per
//           character (one backspace, 8, when TEXT is empty).
//   key     a focused control whose WM_GETDLGCODE answers DLGC_WANTALLKEYS
//           (or DLGC_WANTTAB, for Tab) gets WM_KEYDOWN, WM_CHAR, WM_KEYUP;
//           otherwise the dialog manager moves the focus (Tab, Shift+Tab,
//           skipping hidden and disabled controls, entering a radio group
//           at its checked button) or sends WM_COMMAND: Enter from the
//           focused push button, else the default button (DM_GETDEFID),
//           else IDOK; Esc IDCANCEL. A disabled target button does nothing.
//   click   WM_LBUTTONDOWN then WM_LBUTTONUP at the control's centre; the
//           control's own procedure takes the focus and reports (BUTTON:
//           BN_CLICKED after toggling an automatic check box or radio).
//   close   WM_SYSCOMMAND SC_CLOSE to the dialog's top-level window.
//   choose  focus, LB_SETCURSEL or CB_SETCURSEL of the item that reads
//           exactly TEXT, then LBN_SELCHANGE (with LBS_NOTIFY) or
//           CBN_SELCHANGE.
//   scroll  a trackbar moves to POS (within its range) and its parent hears
//           WM_HSCROLL (WM_VSCROLL with TBS_VERT) TB_THUMBTRACK,
//           TB_THUMBPOSITION, TB_ENDTRACK; a scroll bar's parent hears
//           SB_THUMBTRACK, SB_THUMBPOSITION (POS within the range),
//           SB_ENDSCROLL and sets the position itself.
// A control named by an action must exist below the dialog (searched depth
// first), be visible and be enabled.
//
// Who consumes what: every modal loop (DialogBoxParamA, MessageBoxA, and the
// choosers of other parts) takes the next action when it needs one, in
// order, nested as the program nests them. A dialog's loop applies type,
// key, click, close, choose and scroll to its dialog; a message box takes a
// message line. RunScript applies the actions to modeless windows.
//
// Errors: an action that does not fit the window that is waiting (a click
// on a control that is missing, disabled or hidden, a message box with
// another text, a dialog's action while a message box waits), a modal window
// when no action is left, and actions left over at the end are errors. The
// first error is kept with the line that did not match ("UI script line 3
// (click 7): ..."); from then on every open modal loop ends at once
// (DialogBoxParamA returns -1, MessageBoxA 0) and no further action is
// applied, so the program unwinds. Tests read it with ScriptError or
// FinishScript; programs call FinishScript after WinMain, print the text on
// standard error and exit with a non-zero code.
//
// Without a script (none loaded, or the last one finished) a message box is
// answered with its default button (IDOK for MB_OK), as a user pressing
// Enter would, and a modal dialog is an error.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace standin {

struct ScriptAction {
  int line = 0;                    // line in the file (or place in a built script), from 1
  std::string text;                // the whole line, for messages
  std::string kind;                // the first word
  std::vector<std::string> words;  // the words after the kind
  std::string rest;                // everything after the kind and one blank
};

// A script built in C++; Text() is its file form.
class Script {
 public:
  Script& Type(int id, const std::string& text);
  Script& Key(const std::string& key);
  Script& Click(int id);
  Script& Close();
  Script& Choose(int id, const std::string& text);
  Script& Scroll(int id, int pos);
  Script& Message(const std::string& answer);
  Script& Message(const std::string& answer, const std::string& text);
  Script& Line(const std::string& line);  // any action in file form ("file C:\\out.avi")
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Starts a script, replacing any script and error left from before. Throws
// std::runtime_error ("UI script line N (...): ...") for a line that is not
// a well-formed action.
void StartScript(const Script& script);
void StartScriptText(const std::string& text);

// Starts the script of the file named by the environment variable UI_SCRIPT.
// Returns an empty text when the variable is unset or the script started;
// otherwise the error (unreadable file, malformed line), which is also kept
// as the script's error. The modal loops call this on their first use, so a
// program needs no call of its own.
std::string StartScriptFromEnvironment();

// The first error, or an empty text.
std::string ScriptError();
// Actions not yet consumed.
size_t PendingActions();
// Ends the script: actions left over become the error (when there is none
// yet); returns the error and forgets the script and the error.
std::string FinishScript();

// Applies the pending actions to modeless windows until none is left or an
// error stops it: each goes to target, or when target is null to the dialog
// that holds the focus (else the active window). Posted messages are
// delivered after each action.
void RunScript(HWND target = nullptr);

// Records an error (the first one is kept); action may be null.
void ReportScriptError(const ScriptAction* action, const std::string& what);

// Extension point for other parts of the stand-in.
// check: returns an error text for a malformed line of this kind (or empty).
// apply: applies an action of this kind that came up while a dialog (target)
// waited for its next action, or in RunScript; without it such an action is
// an error there, and only TakeAction consumes it.
// Register in a static initializer of the library, before a script starts.
using ActionCheck = std::function<std::string(const ScriptAction&)>;
using ActionApply = std::function<void(const ScriptAction&, HWND target)>;
void RegisterActionKind(const std::string& kind, ActionCheck check = nullptr, ActionApply apply = nullptr);

// For a modal window of another part (a file chooser: kind "file", window
// "file chooser \"Save As\""): takes the next action when it is of this kind
// and returns true. Otherwise records the error (the window was not expected,
// or another action was next) and returns false; the caller then answers as
// if cancelled. Returns false at once after an earlier error.
bool TakeAction(const std::string& kind, const std::string& window, ScriptAction* action);

// Delivers the posted messages (the modal loops do this between actions).
void DeliverPostedMessages();

}  // namespace standin
