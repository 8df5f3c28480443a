// The filter's stored block as the tests lay it out themselves: seven
// little-endian fields, 28 bytes.
#pragma once

#include <vector>

#include "filtertesting.h"

struct StoredBlock {
  DWORD version = 101;
  int region = 1001;
  int objectChannel = 0;
  int materialChannel = 0;
  int useRange = 0;
  float closeRange = 0.0f;
  float farRange = 0.0f;

  std::vector<BYTE> Bytes() const {
    BlockBytes b;
    b.U32(version).I32(region).I32(objectChannel).I32(materialChannel).I32(useRange);
    return b.F32(closeRange).F32(farRange).bytes;
  }
};
