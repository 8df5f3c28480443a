#include "depthview.h"

#include "pixelvalue.h"
#include "resources/resource.h"

namespace {

class DepthGrayDescriptor : public FilterDescriptor<DepthGrayFilter> {
 public:
  Class_ID ClassID() override { return Class_ID(0x3FD469A4, 0x70B2507E); }
};

DepthGrayDescriptor depthGrayDescriptor;

// Where the scan for the range starts: near below far, so that a selection
// without any negative depth gives a negative range and turns black.
const float scanStartNear = -999999.0f;
const float scanStartFar = 0.0f;

// The brightest grey, at the near end of the range.
const WORD brightestGrey = 65534;

}  // namespace

const PluginModuleInfo thePluginModule = {&depthGrayDescriptor, nullptr, 100, EntryExclusive, IDS_LIB_DESCRIPTION};

const char* DepthGrayFilter::FilterDescription() { return "Depthview"; }
const char* DepthGrayFilter::AuthorText() { return "The Depthview authors"; }
const char* DepthGrayFilter::CopyrightText() { return "Copyright 1996 the Depthview authors"; }
DWORD DepthGrayFilter::VersionNumber() { return 101; }

DWORD DepthGrayFilter::ChannelsRequired() {
  if (block.region == RegionMaterialEffects) return DepthChannel | MaterialEffectsChannel;
  if (block.region == RegionObject) return DepthChannel | ObjectIdChannel;
  return DepthChannel;
}

// The range from the settings, or from the selected pixels' depths in
// storage order: far takes the smallest depth, near the greatest negative
// one (pixels without an object, 1.0e30, take no part in near).
void DepthGrayFilter::FindRange(const RegionTest& test, size_t pixels) {
  if (block.useRange) {
    nearDepth_ = block.closeRange;
    farDepth_ = block.farRange;
  } else {
    nearDepth_ = scanStartNear;
    farDepth_ = scanStartFar;
    for (size_t i = 0; i < pixels; ++i) {
      if (!test.Selected(i)) continue;
      float z = depths_[i];
      if (z < farDepth_) farDepth_ = z;
      if (z > nearDepth_ && z < 0.0f) nearDepth_ = z;
    }
  }
  range_ = nearDepth_ - farDepth_;
}

// The range is found over the whole selection before the region driver
// paints the first line.
BOOL DepthGrayFilter::ProcessImage(HWND progressWindow) {
  if (!sourceMap) return FALSE;
  PixelStore* store = sourceMap->pixelStore;
  RegionTest test(Selection());
  if (!store || !test.Fetch(store)) return TRUE;
  DWORD type = 0;
  depths_ = static_cast<const float*>(store->ChannelData(DepthChannel, &type));
  if (!depths_) return TRUE;
  width_ = store->imageInfo.Width();
  FindRange(test, static_cast<size_t>(width_) * store->imageInfo.Height());
  BOOL result = RegionFilter<DepthGrayBlock>::ProcessImage(progressWindow);
  depths_ = nullptr;
  return result;
}

// A depth outside the range, or one that is not a number, turns black. Only
// the range is single precision; the grey is computed wide.
void DepthGrayFilter::DepthGrayPixel(int x, int y, BMM_Color_64* pixel, float depth) {
  WORD grey = 0;
  if (range_ != 0.0f && depth <= nearDepth_ && depth >= farDepth_)
    grey = ChannelValue((1.0 - (static_cast<double>(nearDepth_) - depth) / range_) * brightestGrey, brightestGrey);
  pixel->r = pixel->g = pixel->b = grey;
  sourceMap->PutPixels(x, y, 1, pixel);
}
