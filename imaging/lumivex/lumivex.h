// The object glow: every pixel of one object id becomes a light source that
// adds two soft discs around it, a wide glow and a small bright core, each
// with a random jitter of its radius and strength.
#pragma once

#include <cstddef>

#include "configblock.h"
#include "filterdialogs.h"

struct GlowBlock {
  DWORD version = 100;
  // Kept with the block for the host; the filter never reads it.
  DWORD reserved = 0;
  int objectChannel = 49;
  float glowIntensity = 1.0f;
  float coreIntensity = 4.0f;
  int coreRadius = 2;
  int coreRadiusNoise = 1;
  int glowRadius = 15;
  int glowRadiusNoise = 5;
  int glowIntensityNoise = 0;
  int coreIntensityNoise = 0;
  BMM_Color_64 glowColor = {0x9999, 0x9999, 0xFFFF, 0xFFFF};
  BMM_Color_64 coreColor = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

  template <class Io>
  constexpr void Transfer(Io& io) {
    io(version);
    io(reserved);
    io(objectChannel);
    io(glowIntensity);
    io(coreIntensity);
    io(coreRadius);
    io(coreRadiusNoise);
    io(glowRadius);
    io(glowRadiusNoise);
    io(glowIntensityNoise);
    io(coreIntensityNoise);
    io(glowColor);
    io(coreColor);
  }
};
static_assert(BlockSize<GlowBlock>() == 60, "the stored block is 60 bytes");
static_assert(offsetof(GlowBlock, coreIntensityNoise) == 40 && offsetof(GlowBlock, coreColor) == 52,
              "the block keeps its stored layout in memory");

class GlowFilter : public SettingsDialogFilter<ConfiguredFilter<GlowBlock>> {
 public:
  const char* FilterDescription() override;
  const char* AuthorText() override;
  const char* CopyrightText() override;
  DWORD VersionNumber() override;
  BOOL ProcessImage(HWND progressWindow) override;
  DWORD ChannelsRequired() override;

  void GlowPass(int x, int y, const BMM_Color_64* pixel);
  void CorePass(int x, int y, const BMM_Color_64* pixel);

 private:
  // What tells the two passes apart: the glow radius shrinks by its noise,
  // the core radius grows.
  struct PassFields {
    int radius;
    int radiusNoise;
    int radiusDirection;
    float intensity;
    int intensityNoise;
    BMM_Color_64 color;
  };
  void Pass(const PassFields& fields, int x, int y, const BMM_Color_64* pixel);
  void AddDisc(int x, int y, long long radius, float intensity, float jitter, const BMM_Color_64& color);
  void InitDialog(HWND dialog) override;
  void ReadDialog(HWND dialog) override;
  // The options have no buttons that enable or disable other controls.
  void UpdateDialogControls(HWND dialog) override;
  void ReleaseDialog() override;
};
