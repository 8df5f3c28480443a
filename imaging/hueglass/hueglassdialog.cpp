// The settings dialog: source channel and value, size, colour mode and the
// user colour. The colouring reads none of it; the host stores the block.
// Nothing reaches the block before OK.
#include "hueglass.h"
#include "resources/resource.h"

namespace {

ISpinnerControl* materialSpinner = nullptr;
ISpinnerControl* objectSpinner = nullptr;
ISpinnerControl* sizeSpinner = nullptr;
IColorSwatch* colorSwatch = nullptr;

const char swatchTitle[] = "Hueglass Color";

}  // namespace

void DepthColorFilter::InitDialog(HWND dialog) {
  CheckRadioButton(dialog, IDC_MATERIAL_CHANNEL, IDC_OBJECT_CHANNEL, block.region);
  CheckRadioButton(dialog, IDC_MATERIAL_COLOR, IDC_USER_COLOR, block.colorMode);
  colorSwatch = GetIColorSwatch(GetDlgItem(dialog, IDC_COLOR_SWATCH), SwatchColor(block.userColor), swatchTitle);
  AttachRegionSpinners(dialog, {block.region, block.objectChannel, block.materialChannel}, &materialSpinner,
                       &objectSpinner);
  sizeSpinner = AttachIntSpinner(dialog, IDC_SIZE_SPIN, IDC_SIZE_EDIT, 1, 100, block.size);
  UpdateDialogControls(dialog);
}

// The source values follow the source buttons (there is no "All Image"
// here); the swatch is enabled with "User".
void DepthColorFilter::UpdateDialogControls(HWND dialog) {
  BOOL material = IsDlgButtonChecked(dialog, IDC_MATERIAL_CHANNEL) == BST_CHECKED;
  BOOL user = IsDlgButtonChecked(dialog, IDC_USER_COLOR) == BST_CHECKED;
  EnableWindow(GetDlgItem(dialog, IDC_MATERIAL_EDIT), material);
  EnableWindow(GetDlgItem(dialog, IDC_MATERIAL_SPIN), material);
  EnableWindow(GetDlgItem(dialog, IDC_OBJECT_EDIT), !material);
  EnableWindow(GetDlgItem(dialog, IDC_OBJECT_SPIN), !material);
  EnableWindow(GetDlgItem(dialog, IDC_COLOR_SWATCH), user);
}

void DepthColorFilter::ReadDialog(HWND dialog) {
  block.region = IsDlgButtonChecked(dialog, IDC_MATERIAL_CHANNEL) ? IDC_MATERIAL_CHANNEL : IDC_OBJECT_CHANNEL;
  block.materialChannel = materialSpinner->IntValue();
  block.objectChannel = objectSpinner->IntValue();
  block.size = sizeSpinner->IntValue();
  block.colorMode = IsDlgButtonChecked(dialog, IDC_MATERIAL_COLOR) ? IDC_MATERIAL_COLOR : IDC_USER_COLOR;
  StoreSwatchColor(colorSwatch->CurrentColor(), &block.userColor);
}

void DepthColorFilter::ReleaseDialog() {
  ReleaseSpinner(materialSpinner);
  ReleaseSpinner(objectSpinner);
  ReleaseSpinner(sizeSpinner);
  ReleaseSwatch(colorSwatch);
}
