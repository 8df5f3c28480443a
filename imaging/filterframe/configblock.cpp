#include "configblock.h"

#include <cstring>

// Floats travel as their IEEE single-precision bits.
void BlockWriter::operator()(float& v) {
  DWORD bits;
  std::memcpy(&bits, &v, 4);
  (*this)(bits);
}

void BlockReader::operator()(float& v) {
  DWORD bits;
  (*this)(bits);
  std::memcpy(&v, &bits, 4);
}
