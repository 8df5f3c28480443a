// The alpha threshold crop: inside the chosen region every pixel whose
// alpha lies below the threshold is cleared (and, if asked, painted in the
// replace colour); every other pixel becomes fully opaque.
#pragma once

#include <cstddef>

#include "filterdialogs.h"
#include "region.h"

struct AlphaThresholdBlock {
  DWORD version = 101;
  int region = RegionMaterialEffects;
  int objectChannel = 0;
  int materialChannel = 0;
  BOOL useReplaceColor = 1;
  float threshold = 0.65f;
  BMM_Color_64 replaceColor = {65535, 65535, 65535, 65535};

  template <class Io>
  constexpr void Transfer(Io& io) {
    io(version);
    io(region);
    io(objectChannel);
    io(materialChannel);
    io(useReplaceColor);
    io(threshold);
    io(replaceColor);
  }
};
static_assert(BlockSize<AlphaThresholdBlock>() == 32, "the stored block is 32 bytes");
static_assert(offsetof(AlphaThresholdBlock, threshold) == 20 && offsetof(AlphaThresholdBlock, replaceColor) == 24,
              "the block keeps its stored layout in memory");

class AlphaThresholdFilter : public RegionSettingsFilter<AlphaThresholdBlock> {
 public:
  const char* FilterDescription() override;
  const char* AuthorText() override;
  const char* CopyrightText() override;
  DWORD VersionNumber() override;

  void AlphaThresholdPixel(int x, int y, BMM_Color_64* pixel);

 private:
  void RegionPixel(int x, int y, BMM_Color_64* pixel) override { AlphaThresholdPixel(x, y, pixel); }
  void InitDialog(HWND dialog) override;
  void ReadDialog(HWND dialog) override;
  void ReleaseDialog() override;
};
