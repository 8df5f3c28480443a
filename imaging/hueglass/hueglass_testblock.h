// The filter's stored block as the tests lay it out themselves: seven
// little-endian fields, 32 bytes.
#pragma once

#include <vector>

#include "filtertesting.h"

struct StoredBlock {
  DWORD version = 101;
  int region = 1001;
  int objectChannel = 0;
  int materialChannel = 0;
  int size = 20;
  WORD color[4] = {65535, 65535, 65535, 65535};
  int colorMode = 1003;

  std::vector<BYTE> Bytes() const {
    BlockBytes b;
    b.U32(version).I32(region).I32(objectChannel).I32(materialChannel).I32(size);
    for (WORD c : color) b.U16(c);
    return b.I32(colorMode).bytes;
  }
};
