// The plug-ins' modeless dialogs that the host's message loop serves.
#include <algorithm>

#include "interface.h"

void Interface::RegisterDialogWindow(HWND dialog) {
  if (std::find(dialogWindows_.begin(), dialogWindows_.end(), dialog) == dialogWindows_.end())
    dialogWindows_.push_back(dialog);
}

void Interface::UnregisterDialogWindow(HWND dialog) {
  dialogWindows_.erase(std::remove(dialogWindows_.begin(), dialogWindows_.end(), dialog), dialogWindows_.end());
}
