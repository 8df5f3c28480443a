/*
 * Registers the spinner, button and swatch window classes on every call and counts the calls per
 * module in a function-local static map, readable per module or summed; a module never passed in
 * counts 0.
 */
#include <map>

#include "control.h"

namespace {

std::map<HINSTANCE, int>& InitCalls() {
  static std::map<HINSTANCE, int> calls;
  return calls;
}

}  // namespace

void InitCustomControls(HINSTANCE module) {
  ++InitCalls()[module];
  custctrl::RegisterSpinnerClasses();
  custctrl::RegisterButtonClasses();
  custctrl::RegisterSwatchClass();
}

int InitCustomControlsCount(HINSTANCE module) {
  auto found = InitCalls().find(module);
  return found == InitCalls().end() ? 0 : found->second;
}

int InitCustomControlsTotal() {
  int total = 0;
  for (const auto& entry : InitCalls()) total += entry.second;
  return total;
}
