/*
 * Packs a normal into one 32-bit word by octahedral mapping and unpacks it again. The vector is
 * divided by |x| + |y| + |z|; a normal facing away (z < 0) is folded across the diagonals into the
 * same square. x goes into the high 16 bits and y into the low, each a signed fraction of 32767;
 * unpacking rebuilds z from the two, unfolds when z is negative and normalizes.
 */
#include "gbuffer.h"

#include <cmath>

namespace {

const float kScale = 32767.0f;

WORD Quantize(float v) {
  long q = std::lround(v * kScale);
  // Through int16_t, so negative values land in the WORD as two's complement; |v| is at most 1, so
  // q stays within -32767 to 32767.
  return static_cast<WORD>(static_cast<int16_t>(q));
}

float Expand(WORD w) { return static_cast<int16_t>(w) / kScale; }

// Zero counts as positive, so a point on an axis still folds to a definite corner.
float SignNotZero(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

DWORD CompressNormal(const Point3& normal) {
  float sum = std::fabs(normal.x) + std::fabs(normal.y) + std::fabs(normal.z);
  // The zero vector gives word 0, the same word as +z.
  if (sum == 0.0f) return 0;
  float x = normal.x / sum, y = normal.y / sum;
  if (normal.z < 0.0f) {
    // Example (0, 0, -1): x and y are 0, fold to 1 and 1, word 0x7FFF7FFF; unpacking gives z = -1,
    // which unfolds to (0, 0) and yields (0, 0, -1).
    float fx = (1.0f - std::fabs(y)) * SignNotZero(x);
    float fy = (1.0f - std::fabs(x)) * SignNotZero(y);
    x = fx;
    y = fy;
  }
  return static_cast<DWORD>(Quantize(x)) << 16 | Quantize(y);
}

Point3 DeCompressNormal(DWORD word) {
  float x = Expand(static_cast<WORD>(word >> 16));
  float y = Expand(static_cast<WORD>(word & 0xFFFF));
  float z = 1.0f - std::fabs(x) - std::fabs(y);
  if (z < 0.0f) {
    float ux = (1.0f - std::fabs(y)) * SignNotZero(x);
    float uy = (1.0f - std::fabs(x)) * SignNotZero(y);
    x = ux;
    y = uy;
  }
  return Normalize(Point3(x, y, z));
}
