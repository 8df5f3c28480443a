// The settings dialog: region, channel values, thresholds, random threshold
// and replace colour. Nothing reaches the block before OK.
#include <utility>

#include "cutmatte.h"
#include "resources/resource.h"

namespace {

// Set by InitDialog, read by ReadDialog and released by ReleaseDialog; they hold the controls of
// the open dialog, and a second InitDialog would overwrite them.
ISpinnerControl* minSpinner = nullptr;
ISpinnerControl* maxSpinner = nullptr;
ISpinnerControl* randomSpinner = nullptr;
IColorSwatch* replaceSwatch = nullptr;

const float thresholdDragScale = 0.1f;

}  // namespace

// Only loads the controls from block; nothing is written back until ReadDialog.
void AlphaDitherCropFilter::InitDialog(HWND dialog) {
  CheckDlgButton(dialog, IDC_USE_REPLACE_COLOR, block.useReplaceColor);
  replaceSwatch = GetIColorSwatch(GetDlgItem(dialog, IDC_REPLACE_COLOR), SwatchColor(block.replaceColor),
                                  LoadPluginString(IDS_SWATCH_TITLE));
  InitRegionControls(dialog);
  // Both thresholds are offered from 0 to 1, and dragging moves them by thresholdDragScale.
  minSpinner =
      AttachFloatSpinner(dialog, IDC_MIN_SPIN, IDC_MIN_EDIT, 0.0f, 1.0f, block.minThreshold, thresholdDragScale);
  maxSpinner =
      AttachFloatSpinner(dialog, IDC_MAX_SPIN, IDC_MAX_EDIT, 0.0f, 1.0f, block.maxThreshold, thresholdDragScale);
  randomSpinner = AttachIntSpinner(dialog, IDC_RANDOM_SPIN, IDC_RANDOM_EDIT, 0, 100, block.randomThreshold);
}

void AlphaDitherCropFilter::ReadDialog(HWND dialog) {
  ReadRegionControls(dialog);
  block.useReplaceColor = IsDlgButtonChecked(dialog, IDC_USE_REPLACE_COLOR);
  block.minThreshold = minSpinner->FloatValue();
  block.maxThreshold = maxSpinner->FloatValue();
  block.randomThreshold = randomSpinner->IntValue();
  // Keeps min at or below max, so reversed thresholds come only from a stored block; min 0.8 and
  // max 0.2 are saved as 0.2 and 0.8.
  if (block.minThreshold > block.maxThreshold) std::swap(block.minThreshold, block.maxThreshold);
  StoreSwatchColor(replaceSwatch->CurrentColor(), &block.replaceColor);
}

// Releases each control interface that InitDialog got.
void AlphaDitherCropFilter::ReleaseDialog() {
  ReleaseRegionControls();
  ReleaseSpinner(minSpinner);
  ReleaseSpinner(maxSpinner);
  ReleaseSpinner(randomSpinner);
  ReleaseSwatch(replaceSwatch);
}
