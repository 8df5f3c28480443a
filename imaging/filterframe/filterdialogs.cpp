/*
 * Sets up the host's spinners from block values and converts colours between the block's 16-bit
 * channels and the swatch's 8-bit ones. Also checks and enables the region buttons and their value
 * controls, and sends a settings dialog's messages to a filter's steps. Each spinner is obtained
 * first, then its edit is attached, its range set and its value shown.
 */
#include "filterdialogs.h"

ISpinnerControl* AttachIntSpinner(HWND dialog, int spinnerId, int editId, int minimum, int maximum, int value) {
  ISpinnerControl* spinner = GetISpinner(GetDlgItem(dialog, spinnerId));
  // With no spinner interface for the control, nullptr goes back and nothing else is set.
  if (!spinner) return nullptr;
  spinner->AttachEdit(GetDlgItem(dialog, editId), IntEdit);
  spinner->SetIntRange(minimum, maximum, 0);
  spinner->SetIntValue(value, 0);
  return spinner;
}

ISpinnerControl* AttachFloatSpinner(HWND dialog, int spinnerId, int editId, float minimum, float maximum, float value,
                                    float dragScale) {
  ISpinnerControl* spinner = GetISpinner(GetDlgItem(dialog, spinnerId));
  if (!spinner) return nullptr;
  spinner->AttachEdit(GetDlgItem(dialog, editId), FloatEdit);
  spinner->SetFloatRange(minimum, maximum, 0);
  // A zero drag scale means none was given, so the spinner keeps its own.
  if (dragScale != 0.0f) spinner->SetDragScale(dragScale);
  spinner->SetFloatValue(value, 0);
  return spinner;
}

// Keeps only the high byte of each channel, so 0x1234 shows as 0x12.
COLORREF SwatchColor(const BMM_Color_64& color) { return RGB(color.r >> 8, color.g >> 8, color.b >> 8); }

void StoreSwatchColor(COLORREF picked, BMM_Color_64* color) {
  // The low byte is filled with 255, so a picked 0x12 is stored as 0x12FF; a block value of 0x1234
  // that passes through the swatch comes back as 0x12FF.
  color->r = static_cast<WORD>(GetRValue(picked) * 256 + 255);
  color->g = static_cast<WORD>(GetGValue(picked) * 256 + 255);
  color->b = static_cast<WORD>(GetBValue(picked) * 256 + 255);
}

// Material values are limited to 1 to 8 and object values to 1 to 65535.
void AttachRegionSpinners(HWND dialog, const RegionSelection& selection, ISpinnerControl** materialSpinner,
                          ISpinnerControl** objectSpinner) {
  *materialSpinner = AttachIntSpinner(dialog, MaterialValueSpinner, MaterialValueEdit, 1, 8, selection.materialChannel);
  *objectSpinner = AttachIntSpinner(dialog, ObjectValueSpinner, ObjectValueEdit, 1, 65535, selection.objectChannel);
}

// With no button checked, the result is still RegionAllImage.
int CheckedRegion(HWND dialog) {
  if (IsDlgButtonChecked(dialog, RegionMaterialEffects)) return RegionMaterialEffects;
  if (IsDlgButtonChecked(dialog, RegionObject)) return RegionObject;
  return RegionAllImage;
}

void UpdateRegionControls(HWND dialog) {
  BOOL material = IsDlgButtonChecked(dialog, RegionMaterialEffects) == BST_CHECKED;
  // The object controls stay disabled while material is checked, the same precedence CheckedRegion
  // uses.
  BOOL object = !material && IsDlgButtonChecked(dialog, RegionObject) == BST_CHECKED;
  EnableWindow(GetDlgItem(dialog, MaterialValueEdit), material);
  EnableWindow(GetDlgItem(dialog, MaterialValueSpinner), material);
  EnableWindow(GetDlgItem(dialog, ObjectValueEdit), object);
  EnableWindow(GetDlgItem(dialog, ObjectValueSpinner), object);
}

BOOL HandleSettingsDialog(SettingsDialogSteps& steps, HWND dialog, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      CenterWithArrow(dialog);
      steps.InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        steps.ReadDialog(dialog);
        EndDialog(dialog, 1);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
      } else if (LOWORD(wParam) >= FirstSwitchButton && LOWORD(wParam) <= LastSwitchButton) {
        // These clicks only change which controls are enabled; the block is written only when OK
        // is pressed.
        steps.UpdateDialogControls(dialog);
      }
      return TRUE;
    case WM_DESTROY:
      steps.ReleaseDialog();
      // The control interfaces are released here whether the dialog ended by OK or by Cancel.
      return FALSE;
  }
  return FALSE;
}
