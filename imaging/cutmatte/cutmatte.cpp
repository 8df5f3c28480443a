#include "cutmatte.h"

#include "pixelvalue.h"
#include "randomgen.h"
#include "resources/resource.h"

namespace {

class AlphaDitherCropDescriptor : public FilterDescriptor<AlphaDitherCropFilter> {
 public:
  Class_ID ClassID() override { return Class_ID(0x28BB03D4, 0x1EA21F99); }
};

AlphaDitherCropDescriptor alphaDitherCropDescriptor;

// The 4 x 4 Bayer matrix read row by row; x picks the group of four, y the
// entry within it.
const int ditherMatrix[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

}  // namespace

const PluginModuleInfo thePluginModule = {&alphaDitherCropDescriptor, nullptr, 100, EntryExclusive,
                                          IDS_LIB_DESCRIPTION};

const char* AlphaDitherCropFilter::FilterDescription() { return "Cutmatte"; }
const char* AlphaDitherCropFilter::AuthorText() { return "The Cutmatte authors"; }
const char* AlphaDitherCropFilter::CopyrightText() { return "Copyright 1996 the Cutmatte authors"; }
DWORD AlphaDitherCropFilter::VersionNumber() { return 101; }

void AlphaDitherCropFilter::Clear(BMM_Color_64* pixel) const {
  pixel->a = 0;
  if (block.useReplaceColor) {
    pixel->r = block.replaceColor.r;
    pixel->g = block.replaceColor.g;
    pixel->b = block.replaceColor.b;
  }
}

// One number is drawn for every pixel of the dither band; a second one only
// when the jitter applies, so the sequence depends on the pixels met.
int AlphaDitherCropFilter::Jitter(int level) const {
  int r1 = RandomNumber();
  if ((32767 - r1) / 32767.0 * 100.0 < block.randomThreshold && level != 0) return RandomNumber() < 0x3FFF ? -1 : 1;
  return 0;
}

void AlphaDitherCropFilter::AlphaDitherPixel(int x, int y, BMM_Color_64* pixel) {
  float lo = AlphaLevel(block.minThreshold);
  float hi = AlphaLevel(block.maxThreshold);
  float a = pixel->a;
  if (a <= lo || pixel->a == 0) {
    Clear(pixel);
  } else if (a >= hi || pixel->a == 65535) {
    pixel->a = 65535;
  } else {
    int level = static_cast<int>((a - lo) * 16.0f / (hi - lo));
    int dither = ditherMatrix[(x % 4) * 4 + (y % 4)];
    if (dither >= level + Jitter(level))
      Clear(pixel);
    else
      pixel->a = 65535;
  }
  sourceMap->PutPixels(x, y, 1, pixel);
}
