// What the window manager asks of the UI script (uiscript.cpp).
#pragma once

#include <windows.h>

namespace standin {

// True once an error is kept: modal loops end and no action is applied.
bool ScriptStopped();

// Takes the next action for a modal dialog's loop and applies it. Returns
// false when the loop must end: no action left, or an error.
bool ApplyModalAction(HWND dialog);

// The answer to a message box: from the script's next action, else the
// default button.
int AnswerMessageBox(HWND owner, const char* text, const char* caption, UINT type);

}  // namespace standin
