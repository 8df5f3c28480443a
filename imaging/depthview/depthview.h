// Depth to grey: the selected pixels of a frame take a grey level from the
// G-buffer depth, the nearest depth of the range almost white, the farthest
// black, and every depth outside the range black. The range comes from the
// settings or from a scan of the selected pixels' depths; alpha is kept.
#pragma once

#include <cstddef>

#include "filterdialogs.h"
#include "region.h"

// Depths are negative in front of the camera and grow toward 0 as objects
// come nearer: closeRange is the nearer (greater) depth, farRange the
// farther (smaller) one.
struct DepthGrayBlock {
  DWORD version = 101;
  int region = RegionMaterialEffects;
  int objectChannel = 0;
  int materialChannel = 0;
  BOOL useRange = 0;
  float closeRange = 0.0f;
  float farRange = 0.0f;

  template <class Io>
  constexpr void Transfer(Io& io) {
    io(version);
    io(region);
    io(objectChannel);
    io(materialChannel);
    io(useRange);
    io(closeRange);
    io(farRange);
  }
};
static_assert(BlockSize<DepthGrayBlock>() == 28, "the stored block is 28 bytes");
static_assert(offsetof(DepthGrayBlock, closeRange) == 20 && offsetof(DepthGrayBlock, farRange) == 24,
              "the block keeps its stored layout in memory");

class DepthGrayFilter : public RegionSettingsFilter<DepthGrayBlock> {
 public:
  const char* FilterDescription() override;
  const char* AuthorText() override;
  const char* CopyrightText() override;
  DWORD VersionNumber() override;
  BOOL ProcessImage(HWND progressWindow) override;
  DWORD ChannelsRequired() override;

  void DepthGrayPixel(int x, int y, BMM_Color_64* pixel, float depth);

 private:
  void FindRange(const RegionTest& test, size_t pixels);
  void RegionPixel(int x, int y, BMM_Color_64* pixel) override {
    DepthGrayPixel(x, y, pixel, depths_[static_cast<size_t>(y) * width_ + x]);
  }
  void InitDialog(HWND dialog) override;
  void ReadDialog(HWND dialog) override;
  void ReleaseDialog() override;

  // Working values of one ProcessImage call.
  float nearDepth_ = 0.0f;
  float farDepth_ = 0.0f;
  float range_ = 0.0f;
  const float* depths_ = nullptr;
  int width_ = 0;
};
