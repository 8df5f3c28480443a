// The filter's stored block as the tests lay it out themselves: thirteen
// little-endian fields, 60 bytes.
#pragma once

#include <vector>

#include "filtertesting.h"

// The fields are written one by one rather than copied from GlowBlock, so a change to GlowBlock's
// Transfer order or field sizes no longer matches these bytes.
struct StoredGlowBlock {
  DWORD version = 100;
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
  WORD glowColor[4] = {0x9999, 0x9999, 0xFFFF, 0xFFFF};
  WORD coreColor[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

  std::vector<BYTE> Bytes() const {
    BlockBytes b;
    // Eleven 4-byte fields and eight 16-bit channels make 60 bytes, which puts coreIntensityNoise
    // at byte 40 and coreColor at byte 52.
    b.U32(version).U32(reserved).I32(objectChannel).F32(glowIntensity).F32(coreIntensity);
    for (int v : {coreRadius, coreRadiusNoise, glowRadius, glowRadiusNoise, glowIntensityNoise, coreIntensityNoise})
      b.I32(v);
    for (WORD c : glowColor) b.U16(c);
    for (WORD c : coreColor) b.U16(c);
    return b.bytes;
  }
};
