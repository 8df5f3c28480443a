// The settings dialog: region, channel values, threshold and replace
// colour. Nothing reaches the block before OK.
#include "clipmatte.h"
#include "resources/resource.h"

namespace {

ISpinnerControl* materialSpinner = nullptr;
ISpinnerControl* objectSpinner = nullptr;
ISpinnerControl* thresholdSpinner = nullptr;
IColorSwatch* replaceSwatch = nullptr;

const float thresholdDragScale = 0.1f;

}  // namespace

void AlphaThresholdFilter::InitDialog(HWND dialog) {
  CheckRadioButton(dialog, IDC_MATERIAL_CHANNEL, IDC_ALL_IMAGE, block.region);
  CheckDlgButton(dialog, IDC_USE_REPLACE_COLOR, block.useReplaceColor);
  replaceSwatch = GetIColorSwatch(GetDlgItem(dialog, IDC_REPLACE_COLOR), SwatchColor(block.replaceColor),
                                  LoadPluginString(IDS_SWATCH_TITLE));
  AttachRegionSpinners(dialog, Selection(), &materialSpinner, &objectSpinner);
  thresholdSpinner = AttachFloatSpinner(dialog, IDC_THRESHOLD_SPIN, IDC_THRESHOLD_EDIT, 0.0f, 1.0f, block.threshold,
                                        thresholdDragScale);
  UpdateRegionControls(dialog);
}

void AlphaThresholdFilter::ReadDialog(HWND dialog) {
  block.region = CheckedRegion(dialog);
  block.useReplaceColor = IsDlgButtonChecked(dialog, IDC_USE_REPLACE_COLOR);
  block.materialChannel = materialSpinner->IntValue();
  block.objectChannel = objectSpinner->IntValue();
  block.threshold = thresholdSpinner->FloatValue();
  StoreSwatchColor(replaceSwatch->CurrentColor(), &block.replaceColor);
}

void AlphaThresholdFilter::ReleaseDialog() {
  ReleaseSpinner(materialSpinner);
  ReleaseSpinner(objectSpinner);
  ReleaseSpinner(thresholdSpinner);
  ReleaseSwatch(replaceSwatch);
}

BOOL AlphaThresholdFilter::HandleControlMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return HandleSettingsDialog(*this, dialog, message, wParam);
}
