// The settings dialog: glow and core colour, radius, radius noise,
// intensity and intensity noise, and the object channel. Nothing reaches
// the block before OK.
#include "filterdialogs.h"
#include "lumivex.h"
#include "resources/resource.h"

namespace {

// InitDialog, ReadDialog and ReleaseDialog share these, and they hold the open dialog's controls
// from creation until release.
ISpinnerControl* objectSpinner = nullptr;
ISpinnerControl* glowRadiusSpinner = nullptr;
ISpinnerControl* glowRadiusNoiseSpinner = nullptr;
ISpinnerControl* glowIntensitySpinner = nullptr;
ISpinnerControl* glowIntensityNoiseSpinner = nullptr;
ISpinnerControl* coreRadiusSpinner = nullptr;
ISpinnerControl* coreRadiusNoiseSpinner = nullptr;
ISpinnerControl* coreIntensitySpinner = nullptr;
ISpinnerControl* coreIntensityNoiseSpinner = nullptr;
IColorSwatch* glowSwatch = nullptr;
IColorSwatch* coreSwatch = nullptr;

const float intensityDragScale = 0.05f;

// A null spinner leaves the field as the block had it; ReadFloat and ReadSwatch behave the same
// way.
void ReadInt(ISpinnerControl* spinner, int* field) {
  if (spinner) *field = spinner->IntValue();
}

void ReadFloat(ISpinnerControl* spinner, float* field) {
  if (spinner) *field = spinner->FloatValue();
}

// As the dialog tests show, each 8-bit swatch channel v is stored as v * 256 + 255 and the fourth
// channel keeps its value, so 0x9999 comes back as 0x99FF even when the colour was never changed.
void ReadSwatch(IColorSwatch* swatch, BMM_Color_64* color) {
  if (swatch) StoreSwatchColor(swatch->CurrentColor(), color);
}

}  // namespace

// Each spinner starts from the block's value within its range, and a value already outside the
// range is shown as it is until typed over. A typed value is held to the range, so object 70000
// becomes 65535 and glow radius 0 becomes 1. The interface test checks the order of these gets.
void GlowFilter::InitDialog(HWND dialog) {
  glowSwatch = GetIColorSwatch(GetDlgItem(dialog, IDC_GLOW_COLOR), SwatchColor(block.glowColor),
                               LoadPluginString(IDS_GLOW_SWATCH_TITLE));
  coreSwatch = GetIColorSwatch(GetDlgItem(dialog, IDC_CORE_COLOR), SwatchColor(block.coreColor), "Core Color");
  objectSpinner = AttachIntSpinner(dialog, IDC_OBJECT_SPIN, IDC_OBJECT_EDIT, 1, 65535, block.objectChannel);
  glowRadiusSpinner = AttachIntSpinner(dialog, IDC_GLOW_RADIUS_SPIN, IDC_GLOW_RADIUS_EDIT, 1, 100, block.glowRadius);
  glowRadiusNoiseSpinner =
      AttachIntSpinner(dialog, IDC_GLOW_RADIUS_NOISE_SPIN, IDC_GLOW_RADIUS_NOISE_EDIT, 0, 99, block.glowRadiusNoise);
  glowIntensitySpinner = AttachFloatSpinner(dialog, IDC_GLOW_INTENSITY_SPIN, IDC_GLOW_INTENSITY_EDIT, 0.0f, 10.0f,
                                            block.glowIntensity, intensityDragScale);
  coreRadiusSpinner = AttachIntSpinner(dialog, IDC_CORE_RADIUS_SPIN, IDC_CORE_RADIUS_EDIT, 0, 100, block.coreRadius);
  coreRadiusNoiseSpinner =
      AttachIntSpinner(dialog, IDC_CORE_RADIUS_NOISE_SPIN, IDC_CORE_RADIUS_NOISE_EDIT, 0, 99, block.coreRadiusNoise);
  coreIntensitySpinner = AttachFloatSpinner(dialog, IDC_CORE_INTENSITY_SPIN, IDC_CORE_INTENSITY_EDIT, 0.0f, 20.0f,
                                            block.coreIntensity, intensityDragScale);
  glowIntensityNoiseSpinner = AttachIntSpinner(dialog, IDC_GLOW_INTENSITY_NOISE_SPIN, IDC_GLOW_INTENSITY_NOISE_EDIT, 0,
                                               100, block.glowIntensityNoise);
  coreIntensityNoiseSpinner = AttachIntSpinner(dialog, IDC_CORE_INTENSITY_NOISE_SPIN, IDC_CORE_INTENSITY_NOISE_EDIT, 0,
                                               100, block.coreIntensityNoise);
}

// Every field but version and reserved is read back, so OK rewrites even unchanged colours with
// their low bytes set.
void GlowFilter::ReadDialog(HWND) {
  ReadInt(objectSpinner, &block.objectChannel);
  ReadInt(glowRadiusSpinner, &block.glowRadius);
  ReadInt(glowRadiusNoiseSpinner, &block.glowRadiusNoise);
  ReadFloat(glowIntensitySpinner, &block.glowIntensity);
  ReadInt(glowIntensityNoiseSpinner, &block.glowIntensityNoise);
  ReadInt(coreRadiusSpinner, &block.coreRadius);
  ReadInt(coreRadiusNoiseSpinner, &block.coreRadiusNoise);
  ReadFloat(coreIntensitySpinner, &block.coreIntensity);
  ReadInt(coreIntensityNoiseSpinner, &block.coreIntensityNoise);
  ReadSwatch(glowSwatch, &block.glowColor);
  ReadSwatch(coreSwatch, &block.coreColor);
}

void GlowFilter::UpdateDialogControls(HWND) {}

// The release order differs from creation: the glow swatch goes after the glow intensity spinner
// and the core swatch goes last. The interface test expects exactly this order, with each control
// released once.
void GlowFilter::ReleaseDialog() {
  ReleaseSpinner(objectSpinner);
  ReleaseSpinner(glowRadiusSpinner);
  ReleaseSpinner(glowRadiusNoiseSpinner);
  ReleaseSpinner(glowIntensitySpinner);
  ReleaseSwatch(glowSwatch);
  ReleaseSpinner(coreRadiusSpinner);
  ReleaseSpinner(coreRadiusNoiseSpinner);
  ReleaseSpinner(coreIntensitySpinner);
  ReleaseSpinner(glowIntensityNoiseSpinner);
  ReleaseSpinner(coreIntensityNoiseSpinner);
  ReleaseSwatch(coreSwatch);
}
