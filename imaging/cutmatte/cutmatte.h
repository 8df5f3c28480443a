// The dithered alpha crop: inside the chosen region every pixel's alpha
// becomes 0 or 65535, cleared at or below the lower threshold, kept at or
// above the upper one, and between them decided by a 4 x 4 ordered dither
// whose level may move one step at random.
#pragma once

#include <cstddef>

#include "filterdialogs.h"
#include "region.h"

struct AlphaDitherBlock {
  DWORD version = 101;
  int region = RegionMaterialEffects;
  int objectChannel = 0;
  int materialChannel = 0;
  BOOL useReplaceColor = 1;
  float minThreshold = 0.0f;
  float maxThreshold = 1.0f;
  int randomThreshold = 100;
  BMM_Color_64 replaceColor = {65535, 65535, 65535, 65535};

  template <class Io>
  constexpr void Transfer(Io& io) {
    io(version);
    io(region);
    io(objectChannel);
    io(materialChannel);
    io(useReplaceColor);
    io(minThreshold);
    io(maxThreshold);
    io(randomThreshold);
    io(replaceColor);
  }
};
static_assert(BlockSize<AlphaDitherBlock>() == 40, "the stored block is 40 bytes");
static_assert(offsetof(AlphaDitherBlock, randomThreshold) == 28 && offsetof(AlphaDitherBlock, replaceColor) == 32,
              "the block keeps its stored layout in memory");

class AlphaDitherCropFilter : public RegionSettingsFilter<AlphaDitherBlock> {
 public:
  const char* FilterDescription() override;
  const char* AuthorText() override;
  const char* CopyrightText() override;
  DWORD VersionNumber() override;

  void AlphaDitherPixel(int x, int y, BMM_Color_64* pixel);

 private:
  void RegionPixel(int x, int y, BMM_Color_64* pixel) override { AlphaDitherPixel(x, y, pixel); }
  void Clear(BMM_Color_64* pixel) const;
  int Jitter(int level) const;
  void InitDialog(HWND dialog) override;
  void ReadDialog(HWND dialog) override;
  void ReleaseDialog() override;
};
