#include "clipmatte.h"

#include "resources/resource.h"

namespace {

class AlphaThresholdDescriptor : public FilterDescriptor<AlphaThresholdFilter> {
 public:
  Class_ID ClassID() override { return Class_ID(0x13476A0F, 0x1C692E78); }
};

AlphaThresholdDescriptor alphaThresholdDescriptor;

// The threshold as an alpha level, compared at full width: 1.0 gives 65536,
// above every alpha. A stored block may hold any float; levels past 0 or
// 65536 select the same pixels as those ends, so the product is held there
// before it is converted (a float beyond the integer range has no defined
// conversion; not a number clears nothing).
int ThresholdLevel(float threshold) {
  float level = threshold * 65536.0f;
  if (!(level > 0.0f)) return 0;
  if (level >= 65536.0f) return 65536;
  return static_cast<int>(level);
}

}  // namespace

const PluginModuleInfo thePluginModule = {&alphaThresholdDescriptor, nullptr, 100, EntryExclusive, IDS_LIB_DESCRIPTION};

const char* AlphaThresholdFilter::FilterDescription() { return "Clipmatte"; }
const char* AlphaThresholdFilter::AuthorText() { return "The Clipmatte authors"; }
const char* AlphaThresholdFilter::CopyrightText() { return "Copyright 1996 the Clipmatte authors"; }
DWORD AlphaThresholdFilter::VersionNumber() { return 101; }

// An alpha equal to the level stays opaque.
void AlphaThresholdFilter::AlphaThresholdPixel(int x, int y, BMM_Color_64* pixel) {
  if (ThresholdLevel(block.threshold) > pixel->a) {
    pixel->a = 0;
    if (block.useReplaceColor) {
      pixel->r = block.replaceColor.r;
      pixel->g = block.replaceColor.g;
      pixel->b = block.replaceColor.b;
    }
  } else {
    pixel->a = 65535;
  }
  sourceMap->PutPixels(x, y, 1, pixel);
}
