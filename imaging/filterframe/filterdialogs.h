// What the filters' settings dialogs do alike: centring, the host's spinners
// and colour swatch set up from block values and read back, and the region
// controls.
#pragma once

#include <windows.h>

#include "custcont.h"
#include "dialogcontrols.h"
#include "region.h"

// Obtains the spinner, attaches its edit, sets the range (values outside it
// are shown as they are), the drag scale when one is given, then the value.
ISpinnerControl* AttachIntSpinner(HWND dialog, int spinnerId, int editId, int minimum, int maximum, int value);
ISpinnerControl* AttachFloatSpinner(HWND dialog, int spinnerId, int editId, float minimum, float maximum, float value,
                                    float dragScale = 0.0f);
// Between the 16-bit block colour and the swatch's 8-bit colour: the swatch
// shows the high bytes; a picked 8-bit value v is stored as v * 256 + 255.
// The fourth channel keeps its value.
COLORREF SwatchColor(const BMM_Color_64& color);
void StoreSwatchColor(COLORREF picked, BMM_Color_64* color);

// The two channel value spinners, as the block holds the values; the
// spinners go to the module's statics.
void AttachRegionSpinners(HWND dialog, const RegionSelection& selection, ISpinnerControl** materialSpinner,
                          ISpinnerControl** objectSpinner);
// The checked region button: 1001, else 1002, else 1003.
int CheckedRegion(HWND dialog);
// The material value controls are enabled with 1001 checked, the object
// value controls with 1002 checked and 1001 not.
void UpdateRegionControls(HWND dialog);

// The buttons whose clicks change which controls are enabled: the region
// buttons and, in the colour ramp filter, its colour choice.
const int FirstSwitchButton = 1001;
const int LastSwitchButton = 1004;

// The steps of a settings dialog that follows the filters' common pattern.
class SettingsDialogSteps {
 public:
  // Shows the block in the controls and obtains their interfaces.
  virtual void InitDialog(HWND dialog) = 0;
  // Reads the controls into the block (OK).
  virtual void ReadDialog(HWND dialog) = 0;
  // Enables the controls that the checked buttons call for.
  virtual void UpdateDialogControls(HWND dialog) = 0;
  // Releases every control interface.
  virtual void ReleaseDialog() = 0;

 protected:
  ~SettingsDialogSteps() = default;
};

// The pattern: WM_INITDIALOG centres the dialog, shows the arrow cursor and
// runs InitDialog (TRUE); OK reads the dialog and ends it with 1, Cancel
// ends it with 0 and leaves the block, buttons 1001 to 1004 update the
// controls, every WM_COMMAND gives TRUE; WM_DESTROY releases (FALSE); any
// other message FALSE.
BOOL HandleSettingsDialog(SettingsDialogSteps& steps, HWND dialog, UINT message, WPARAM wParam);

// A filter whose settings dialog follows the pattern: the frame answers the
// dialog's messages, the filter gives the steps.
template <class Base>
class SettingsDialogFilter : public Base, private SettingsDialogSteps {
 public:
  BOOL HandleControlMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) override {
    return HandleSettingsDialog(*this, dialog, message, wParam);
  }
};

// A region filter with such a dialog, whose region buttons are its only
// switches. The frame shows, reads and releases the region controls; the
// filter calls these steps among its own.
template <class Block>
class RegionSettingsFilter : public SettingsDialogFilter<RegionFilter<Block>> {
 protected:
  // Checks the region button, attaches the two channel value spinners and
  // enables the controls the region calls for.
  void InitRegionControls(HWND dialog) {
    CheckRadioButton(dialog, RegionMaterialEffects, RegionAllImage, this->block.region);
    AttachRegionSpinners(dialog, this->Selection(), &materialSpinner_, &objectSpinner_);
    UpdateRegionControls(dialog);
  }
  void ReadRegionControls(HWND dialog) {
    this->block.region = CheckedRegion(dialog);
    this->block.materialChannel = materialSpinner_->IntValue();
    this->block.objectChannel = objectSpinner_->IntValue();
  }
  void ReleaseRegionControls() {
    ReleaseSpinner(materialSpinner_);
    ReleaseSpinner(objectSpinner_);
  }

 private:
  void UpdateDialogControls(HWND dialog) override { UpdateRegionControls(dialog); }

  ISpinnerControl* materialSpinner_ = nullptr;
  ISpinnerControl* objectSpinner_ = nullptr;
};
