// Numbers in the terrain files by their stored byte order, whatever the
// machine's own: the DEM header is big-endian, the samples little-endian.
#pragma once

#include <windows.h>

inline LONG BigEndianLong(const BYTE* bytes) {
  return static_cast<LONG>(static_cast<DWORD>(bytes[0]) << 24 | static_cast<DWORD>(bytes[1]) << 16 |
                           static_cast<DWORD>(bytes[2]) << 8 | bytes[3]);
}

inline SHORT BigEndianShort(const BYTE* bytes) { return static_cast<SHORT>(bytes[0] << 8 | bytes[1]); }

inline SHORT LittleEndianShort(const BYTE* bytes) { return static_cast<SHORT>(bytes[1] << 8 | bytes[0]); }

inline void PutLittleEndianShort(BYTE* bytes, SHORT value) {
  bytes[0] = static_cast<BYTE>(value & 0xFF);
  bytes[1] = static_cast<BYTE>(static_cast<WORD>(value) >> 8);
}
