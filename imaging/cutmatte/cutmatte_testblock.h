// The filter's stored block as the tests lay it out themselves: nine
// little-endian fields, 40 bytes.
#pragma once

#include <vector>

#include "filtertesting.h"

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
    BlockBytes b;
    b.U32(version).I32(region).I32(objectChannel).I32(materialChannel).I32(useReplaceColor);
    b.F32(minThreshold).F32(maxThreshold).I32(randomThreshold);
    for (WORD c : color) b.U16(c);
    return b.bytes;
  }
};
