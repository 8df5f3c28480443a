// The module's entry routine in its five variants.
#include <windows.h>

#include <commctrl.h>

#include "custcont.h"
#include "pluginframe.h"

HINSTANCE hInstance = nullptr;

namespace {

// Set by the first call of an init-once variant; it is a static of the module, so it is 0 again
// only when the module is loaded afresh.
int controlsInit = 0;

// Whatever the reason, the handle is stored first, so each call replaces it with the handle it is
// given.
BOOL InitOnce(HINSTANCE module, bool commonControls) {
  hInstance = module;
  if (!controlsInit) {
    controlsInit = 1;
    InitCustomControls(module);
    if (commonControls) InitCommonControls();
  }
  return TRUE;
}

BOOL InitEveryCall(HINSTANCE module) {
  hInstance = module;
  InitCustomControls(module);
  InitCommonControls();
  return TRUE;
}

// Variants 4 and 5 accept one process attach; a second one is refused and
// leaves the module as it was.
BOOL EntryExclusiveModule(HINSTANCE module, DWORD reason, const PrinterDataHooks* printer) {
  if (reason == DLL_PROCESS_ATTACH) {
    // A stored handle means an attach was already accepted; detach clears it, after which an
    // attach is taken again.
    if (hInstance) return FALSE;
    hInstance = module;
    if (printer) printer->InitPrinterData();
  } else if (reason == DLL_PROCESS_DETACH) {
    hInstance = nullptr;
    if (printer) printer->FreePrinterData();
  }
  return TRUE;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  switch (thePluginModule.entry) {
    case EntryInitOnce:
      return InitOnce(module, true);
    case EntryInitOnceCustomOnly:
      return InitOnce(module, false);
    case EntryInitEveryCall:
      return InitEveryCall(module);
    case EntryPrinterDevice:
      // This runs before the exclusive check, so even a refused attach initialises the custom
      // controls.
      InitCustomControls(module);
      return EntryExclusiveModule(module, reason, thePluginModule.printer);
    case EntryExclusive:
      return EntryExclusiveModule(module, reason, nullptr);
  }
  // An unknown variant fails every call, and a failed process attach stops the module from
  // loading.
  return FALSE;
}
