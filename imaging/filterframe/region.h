// The region a filter works on (pixels of one material effects id, of one
// object id, or the whole image) and the driver that walks a frame line by
// line through the progress protocol, handing each selected pixel to the
// filter's own operation.
#pragma once

#include <windows.h>

#include <memory>

#include "configblock.h"

// Region radio buttons, in their group, and the channel value controls.
const int RegionMaterialEffects = 1001;
const int RegionObject = 1002;
const int RegionAllImage = 1003;
const int MaterialValueEdit = 1026;
const int ObjectValueEdit = 1027;
const int MaterialValueSpinner = 1046;
const int ObjectValueSpinner = 1047;

// The block fields that choose the region.
struct RegionSelection {
  int region;
  int objectChannel;
  int materialChannel;
};

// The region's test for each pixel, with the channel it reads.
class RegionTest {
 public:
  explicit RegionTest(const RegionSelection& selection) : selection_(selection) {}
  // Fetches the channel the region reads, if any; false when the frame (or
  // its missing storage) lacks it.
  bool Fetch(PixelStore* store);
  // Whether the pixel at y * width + x belongs to the region.
  bool Selected(size_t index) const {
    if (selection_.region == RegionMaterialEffects) return materialIds_[index] == selection_.materialChannel;
    if (selection_.region == RegionObject) return objectIds_[index] == selection_.objectChannel;
    return true;
  }

 private:
  RegionSelection selection_;
  const BYTE* materialIds_ = nullptr;
  const WORD* objectIds_ = nullptr;
};

// One image line of pixels, zero-filled; null when it cannot be allocated.
std::unique_ptr<BMM_Color_64[]> AllocateLine(int width);

// Announces line y of height lines, then asks whether to stop; true once the
// abort flag is set.
bool AnnounceLine(HWND progressWindow, int y, int height, BOOL* abort);

// One line of a pass: announced, the abort asked for, then read from the
// storage into the line buffer; false when the pass must stop there (abort
// or a failed read).
bool ReadAnnouncedLine(HWND progressWindow, PixelStore* store, int y, int height, BOOL* abort, BMM_Color_64* line);

// The channels a region filter reads: the material effects channel for the
// material region, else the object id channel (also for the whole image).
DWORD RegionChannels(int region);

// A filter's operation on one selected pixel of the line buffer; it writes
// the pixel back to the source itself.
class RegionPixelOperation {
 public:
  virtual void operator()(int x, int y, BMM_Color_64* pixel) = 0;

 protected:
  ~RegionPixelOperation() = default;
};

// The driver: FALSE without a source bitmap; otherwise TRUE, also when it
// stops early (abort, missing channel, failed read or allocation), with the
// lines handled until then changed.
BOOL ProcessRegion(Bitmap* source, const RegionSelection& selection, HWND progressWindow,
                   RegionPixelOperation& operation);

// A filter whose block starts with the region fields (region, objectChannel,
// materialChannel after the version) and whose work is one operation on
// each selected pixel, RegionPixel.
template <class Block>
class RegionFilter : public ConfiguredFilter<Block>, private RegionPixelOperation {
 public:
  BOOL ProcessImage(HWND progressWindow) override {
    return ProcessRegion(this->sourceMap, Selection(), progressWindow, *this);
  }
  DWORD ChannelsRequired() override { return RegionChannels(this->block.region); }

 protected:
  RegionSelection Selection() const {
    return {this->block.region, this->block.objectChannel, this->block.materialChannel};
  }
  virtual void RegionPixel(int x, int y, BMM_Color_64* pixel) = 0;

 private:
  void operator()(int x, int y, BMM_Color_64* pixel) override { RegionPixel(x, y, pixel); }
};
