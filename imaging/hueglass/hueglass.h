// Depth to colour ramp for prism-depth glasses: every pixel with an object
// takes a colour from a red-green-blue ramp by its depth (the nearest depth
// of the frame red, the farthest blue), shaded by its surface normal;
// pixels without an object turn black, and every pixel becomes opaque. The
// settings dialog edits a block that the colouring does not read.
#pragma once

#include <cstddef>

#include "filterdialogs.h"
#include "region.h"

struct DepthColorBlock {
  DWORD version = 101;
  int region = RegionMaterialEffects;
  int objectChannel = 0;
  int materialChannel = 0;
  int size = 20;
  BMM_Color_64 userColor = {65535, 65535, 65535, 65535};
  int colorMode = 1003;

  template <class Io>
  constexpr void Transfer(Io& io) {
    io(version);
    io(region);
    io(objectChannel);
    io(materialChannel);
    io(size);
    io(userColor);
    io(colorMode);
  }
};
static_assert(BlockSize<DepthColorBlock>() == 32, "the stored block is 32 bytes");
static_assert(offsetof(DepthColorBlock, userColor) == 20 && offsetof(DepthColorBlock, colorMode) == 28,
              "the block keeps its stored layout in memory");

// The frame's depth range: it starts at the first depth at or below zero;
// pixels without an object (1.0e30) take no part.
struct DepthSpan {
  bool started = false;
  float min = 0.0f;
  float max = 0.0f;
  void Take(float z);
};

class DepthColorFilter : public SettingsDialogFilter<ConfiguredFilter<DepthColorBlock>> {
 public:
  const char* FilterDescription() override;
  const char* AuthorText() override;
  const char* CopyrightText() override;
  DWORD VersionNumber() override;
  BOOL ProcessImage(HWND progressWindow) override;
  DWORD ChannelsRequired() override;

 private:
  void InitDialog(HWND dialog) override;
  void ReadDialog(HWND dialog) override;
  void UpdateDialogControls(HWND dialog) override;
  void ReleaseDialog() override;
};
