/*
 * Runs a filter's about box and settings dialog modally from the module's templates. The settings
 * dialog's messages pass through one static procedure to the filter held in dialogFilter, from
 * WM_INITDIALOG until WM_DESTROY.
 */
#include "filterframe.h"

#include "custcont.h"
#include "filterdialogs.h"
#include "pluginframe.h"

FilterFrame* dialogFilter = nullptr;

void FilterFrame::ShowAboutBox(HWND parent) {
  DialogBoxParamA(hInstance, MAKEINTRESOURCEA(FilterAboutTemplate), parent, AboutDialogProc,
                  reinterpret_cast<LPARAM>(this));
}

int FilterFrame::ShowControl(HWND parent) {
  InitCustomControls(hInstance);
  return static_cast<int>(DialogBoxParamA(hInstance, MAKEINTRESOURCEA(FilterSettingsTemplate), parent,
                                          ControlDialogProc, reinterpret_cast<LPARAM>(this)));
}

INT_PTR CALLBACK ControlDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The filter arrives as the dialog's lParam with WM_INITDIALOG; messages that come before it
  // find no filter and get FALSE.
  if (message == WM_INITDIALOG) dialogFilter = reinterpret_cast<FilterFrame*>(lParam);
  if (!dialogFilter) return FALSE;
  BOOL result = dialogFilter->HandleControlMessage(dialog, message, wParam, lParam);
  // Cleared only after the filter has handled WM_DESTROY, so its release step still runs.
  if (message == WM_DESTROY) dialogFilter = nullptr;
  return result;
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterWithArrow(dialog);
      return TRUE;
    case WM_COMMAND:
      // OK and Cancel both end the box with 1.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 1);
      return TRUE;
  }
  return FALSE;
}
