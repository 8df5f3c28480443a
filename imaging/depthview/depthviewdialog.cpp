// The settings dialog: region, channel values and the depth range. The
// range spinners stay enabled whatever "Use Range" shows. Nothing reaches
// the block before OK.
#include <utility>

#include "depthview.h"
#include "resources/resource.h"

namespace {

ISpinnerControl* materialSpinner = nullptr;
ISpinnerControl* objectSpinner = nullptr;
ISpinnerControl* closeSpinner = nullptr;
ISpinnerControl* farSpinner = nullptr;

const float farthestRange = -999999.0f;

}  // namespace

void DepthGrayFilter::InitDialog(HWND dialog) {
  CheckRadioButton(dialog, IDC_MATERIAL_CHANNEL, IDC_ALL_IMAGE, block.region);
  CheckDlgButton(dialog, IDC_USE_RANGE, block.useRange);
  AttachRegionSpinners(dialog, Selection(), &materialSpinner, &objectSpinner);
  closeSpinner = AttachFloatSpinner(dialog, IDC_CLOSE_SPIN, IDC_CLOSE_EDIT, farthestRange, 0.0f, block.closeRange);
  farSpinner = AttachFloatSpinner(dialog, IDC_FAR_SPIN, IDC_FAR_EDIT, farthestRange, 0.0f, block.farRange);
  UpdateRegionControls(dialog);
}

void DepthGrayFilter::ReadDialog(HWND dialog) {
  block.region = CheckedRegion(dialog);
  block.materialChannel = materialSpinner->IntValue();
  block.objectChannel = objectSpinner->IntValue();
  block.closeRange = closeSpinner->FloatValue();
  block.farRange = farSpinner->FloatValue();
  if (block.farRange > block.closeRange) std::swap(block.closeRange, block.farRange);
  block.useRange = IsDlgButtonChecked(dialog, IDC_USE_RANGE);
}

void DepthGrayFilter::ReleaseDialog() {
  ReleaseSpinner(materialSpinner);
  ReleaseSpinner(objectSpinner);
  ReleaseSpinner(closeSpinner);
  ReleaseSpinner(farSpinner);
}

BOOL DepthGrayFilter::HandleControlMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return HandleSettingsDialog(*this, dialog, message, wParam);
}
