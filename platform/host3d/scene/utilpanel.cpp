#include "interface.h"
#include "utilapi.h"

UtilityPanel::~UtilityPanel() { ClosePanel(); }

void UtilityPanel::Open(UtilityPlugin* utility) {
  ClosePanel();
  current_ = utility;
  if (utility) utility->BeginEditParams(ip_, this);
}

// The panel is marked closed before the utility hears of it, so a utility
// that asks to close again from its EndEditParams changes nothing.
void UtilityPanel::ClosePanel() {
  UtilityPlugin* utility = current_;
  if (!utility) return;
  current_ = nullptr;
  utility->EndEditParams(ip_, this);
}
