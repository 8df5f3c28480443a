// The settings dialog: region, channel values and the depth range. The
// range spinners stay enabled whatever "Use Range" shows. Nothing reaches
// the block before OK.
#include <utility>

#include "depthview.h"
#include "resources/resource.h"

namespace {

ISpinnerControl* closeSpinner = nullptr;
ISpinnerControl* farSpinner = nullptr;

const float farthestRange = -999999.0f;

}  // namespace

void DepthGrayFilter::InitDialog(HWND dialog) {
  CheckDlgButton(dialog, IDC_USE_RANGE, block.useRange);
  InitRegionControls(dialog);
  closeSpinner = AttachFloatSpinner(dialog, IDC_CLOSE_SPIN, IDC_CLOSE_EDIT, farthestRange, 0.0f, block.closeRange);
  farSpinner = AttachFloatSpinner(dialog, IDC_FAR_SPIN, IDC_FAR_EDIT, farthestRange, 0.0f, block.farRange);
}

void DepthGrayFilter::ReadDialog(HWND dialog) {
  ReadRegionControls(dialog);
  block.closeRange = closeSpinner->FloatValue();
  block.farRange = farSpinner->FloatValue();
  if (block.farRange > block.closeRange) std::swap(block.closeRange, block.farRange);
  block.useRange = IsDlgButtonChecked(dialog, IDC_USE_RANGE);
}

void DepthGrayFilter::ReleaseDialog() {
  ReleaseRegionControls();
  ReleaseSpinner(closeSpinner);
  ReleaseSpinner(farSpinner);
}
