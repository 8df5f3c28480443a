// The filter's stored block as the tests lay it out themselves: nine
// little-endian fields, 40 bytes.
#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

struct StoredBlock {
  DWORD version = 101;
  int region = 1001;
  int objectChannel = 0;
  int materialChannel = 0;
  int useReplaceColor = 1;
  float minThreshold = 0.0f;
  float maxThreshold = 1.0f;
  int randomThreshold = 100;
  WORD color[4] = {65535, 65535, 65535, 65535};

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
    put(DWORD(region), 4);
    put(DWORD(objectChannel), 4);
    put(DWORD(materialChannel), 4);
    put(DWORD(useReplaceColor), 4);
    put(bits(minThreshold), 4);
    put(bits(maxThreshold), 4);
    put(DWORD(randomThreshold), 4);
    for (WORD c : color) put(c, 2);
    return out;
  }
};
