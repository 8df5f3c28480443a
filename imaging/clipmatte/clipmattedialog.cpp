// The settings dialog: region, channel values, threshold and replace
// colour. Nothing reaches the block before OK.
#include "clipmatte.h"
#include "resources/resource.h"

namespace {

// Set in InitDialog and used by ReadDialog and ReleaseDialog, so they hold one open dialog's
// controls at a time.
ISpinnerControl* thresholdSpinner = nullptr;
IColorSwatch* replaceSwatch = nullptr;

const float thresholdDragScale = 0.1f;

}  // namespace

// The swatch is got first, then the region controls and the threshold spinner; the interface order
// seen by the release check follows this.
void AlphaThresholdFilter::InitDialog(HWND dialog) {
  CheckDlgButton(dialog, IDC_USE_REPLACE_COLOR, block.useReplaceColor);
  replaceSwatch = GetIColorSwatch(GetDlgItem(dialog, IDC_REPLACE_COLOR), SwatchColor(block.replaceColor),
                                  LoadPluginString(IDS_SWATCH_TITLE));
  InitRegionControls(dialog);
  // The spinner's 0 to 1 range holds typed values to it: 1.5 is stored as 1.0.
  thresholdSpinner = AttachFloatSpinner(dialog, IDC_THRESHOLD_SPIN, IDC_THRESHOLD_EDIT, 0.0f, 1.0f, block.threshold,
                                        thresholdDragScale);
}

void AlphaThresholdFilter::ReadDialog(HWND dialog) {
  ReadRegionControls(dialog);
  block.useReplaceColor = IsDlgButtonChecked(dialog, IDC_USE_REPLACE_COLOR);
  block.threshold = thresholdSpinner->FloatValue();
  // The swatch colour is stored with each channel's low byte set to 0xFF.
  StoreSwatchColor(replaceSwatch->CurrentColor(), &block.replaceColor);
}

void AlphaThresholdFilter::ReleaseDialog() {
  ReleaseRegionControls();
  ReleaseSpinner(thresholdSpinner);
  // The spinners are released before the swatch, the reverse of how the swatch was got first.
  ReleaseSwatch(replaceSwatch);
}
