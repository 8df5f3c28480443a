/*
 * Keeps an interface's rollup dialogs in a list; each is created as a child of one command panel
 * window, which is made on the first AddRollup. Rollups are found by title and removed by window.
 * The destructor removes them from last to first and then destroys the panel.
 */
#include "interface.h"

namespace {
const char* const CommandPanelClass = "CommandPanel";

// The panel only holds the rollups; their dialogs handle their own messages.
HWND MakeCommandPanel() {
  static ATOM registered = 0;
  if (!registered) {
    WNDCLASSA panelClass = {};
    panelClass.lpfnWndProc = DefWindowProcA;
    panelClass.lpszClassName = CommandPanelClass;
    registered = RegisterClassA(&panelClass);
  }
  return CreateWindowExA(0, CommandPanelClass, "Command Panel", WS_POPUP | WS_VISIBLE, 0, 0, 220, 600, nullptr, nullptr,
                         nullptr, nullptr);
}
}  // namespace

Interface::~Interface() {
  while (!rollups_.empty()) RemoveRollup(rollups_.back().window);
  if (commandPanel_) DestroyWindow(commandPanel_);
}

HWND Interface::AddRollup(HINSTANCE instance, LPCSTR templateName, DLGPROC proc, LPCSTR title, LPARAM param,
                          DWORD flags) {
  if (!commandPanel_) commandPanel_ = MakeCommandPanel();
  HWND window = CreateDialogParamA(instance, templateName, commandPanel_, proc, param);
  // A dialog that fails to open is not listed. A null title is kept as an empty string, so
  // FindRollup with an empty title can return that rollup.
  if (window) rollups_.push_back({window, title ? title : "", flags});
  return window;
}

void Interface::RemoveRollup(HWND rollup) {
  for (auto it = rollups_.begin(); it != rollups_.end(); ++it)
    if (it->window == rollup) {
      rollups_.erase(it);
      DestroyWindow(rollup);
      return;
    }
}

HWND Interface::FindRollup(const std::string& title) const {
  for (const Rollup& rollup : rollups_)
    if (rollup.title == title) return rollup.window;
  return nullptr;
}

// Only counts calls; the message itself is not acted on.
void Interface::ForwardRollupMouse(HWND, UINT, WPARAM, LPARAM) { ++forwardedMouse_; }

void Interface::SetEditPanelFlag(DWORD flags) { editPanelFlag_ = flags; }
