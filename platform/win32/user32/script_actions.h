// The UI script's own actions (type, key, click, close, choose, scroll,
// message): their checks and how they reach the windows.
#pragma once

#include <windows.h>

#include <string>

#include "standin/uiscript.h"

namespace standin {

bool IsBuiltInAction(const std::string& kind);
// An error text for a malformed line, or empty.
std::string CheckBuiltInAction(const ScriptAction& action);
std::string CheckMessageAction(const ScriptAction& action);
// Applies type, key, click, close, choose or scroll to target (a dialog);
// problems are reported as script errors.
void ApplyBuiltInAction(const ScriptAction& action, HWND target);

}  // namespace standin
