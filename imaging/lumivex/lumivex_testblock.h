// The filter's stored block as the tests lay it out themselves: thirteen
// little-endian fields, 60 bytes.
#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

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
    std::vector<BYTE> out;
    auto put = [&out](DWORD v, int n) {
      for (int i = 0; i < n; ++i) out.push_back(BYTE(v >> (8 * i)));
    };
    auto bits = [](float f) {
      DWORD d;
      std::memcpy(&d, &f, 4);
      return d;
    };
    put(version, 4);
    put(reserved, 4);
    put(DWORD(objectChannel), 4);
    put(bits(glowIntensity), 4);
    put(bits(coreIntensity), 4);
    for (int v : {coreRadius, coreRadiusNoise, glowRadius, glowRadiusNoise, glowIntensityNoise, coreIntensityNoise})
      put(DWORD(v), 4);
    for (WORD c : glowColor) put(c, 2);
    for (WORD c : coreColor) put(c, 2);
    return out;
  }
};
