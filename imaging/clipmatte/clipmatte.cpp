/*
 * Registers the alpha threshold crop with the host through one descriptor and the module info, and
 * supplies its pixel step. RegionSettingsFilter calls RegionPixel for pixels of the chosen region,
 * which forwards to AlphaThresholdPixel. That step compares the pixel's alpha with the threshold's
 * level, rewrites the alpha and perhaps the colour, and writes the pixel back into sourceMap.
 */
#include "clipmatte.h"

#include "pixelvalue.h"
#include "resources/resource.h"

namespace {

class AlphaThresholdDescriptor : public FilterDescriptor<AlphaThresholdFilter> {
 public:
  Class_ID ClassID() override { return Class_ID(0x13476A0F, 0x1C692E78); }
};

AlphaThresholdDescriptor alphaThresholdDescriptor;

// The threshold's alpha level, compared at full width.
int ThresholdLevel(float threshold) { return static_cast<int>(AlphaLevel(threshold)); }

}  // namespace

const PluginModuleInfo thePluginModule = {&alphaThresholdDescriptor, nullptr, 100, EntryExclusive, IDS_LIB_DESCRIPTION};

const char* AlphaThresholdFilter::FilterDescription() { return "Clipmatte"; }
const char* AlphaThresholdFilter::AuthorText() { return "The Clipmatte authors"; }
const char* AlphaThresholdFilter::CopyrightText() { return "Copyright 1996 the Clipmatte authors"; }
DWORD AlphaThresholdFilter::VersionNumber() { return 101; }

// An alpha equal to the level stays opaque.
void AlphaThresholdFilter::AlphaThresholdPixel(int x, int y, BMM_Color_64* pixel) {
  // Only an alpha strictly below the level is cleared: at 0.65 the level is 42598, so alpha 42597
  // goes to 0 while 42598 becomes 65535.
  if (ThresholdLevel(block.threshold) > pixel->a) {
    pixel->a = 0;
    // Only r, g and b are copied; the swatch's fourth channel never reaches the pixel, whose alpha
    // stays 0.
    if (block.useReplaceColor) {
      pixel->r = block.replaceColor.r;
      pixel->g = block.replaceColor.g;
      pixel->b = block.replaceColor.b;
    }
  } else {
    pixel->a = 65535;
  }
  // The pixel is written back on both branches.
  sourceMap->PutPixels(x, y, 1, pixel);
}
