#include "pointtable.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

const size_t FirstSize = 1024;

bool SamePosition(const Point3& a, const Point3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Equal floats give equal bits, once -0 is taken as 0.
uint64_t Bits(float v) {
  if (v == 0.0f) v = 0.0f;
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// The finishing step of a 64-bit hash: every bit of h moves every bit of
// the result.
uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDu;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53u;
  return h ^ (h >> 33);
}

uint64_t Hash(const Point3& p) { return Mix(Mix(Bits(p.x) << 32 | Bits(p.y)) ^ Bits(p.z)); }

}  // namespace

void PositionIndex::Clear() {
  slots_.assign(FirstSize, 0);
  held_ = 0;
}

size_t PositionIndex::Place(const Point3& position) const { return Hash(position) & (slots_.size() - 1); }

bool PositionIndex::Find(const ScatterPoint* points, const Point3& position, size_t& slot) const {
  slot = NoSlot;
  if (std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z)) return false;
  for (size_t i = Place(position);; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i] == 0) {
      slot = i;
      return false;
    }
    if (SamePosition(points[slots_[i] - 1].position, position)) return true;
  }
}

void PositionIndex::Insert(const ScatterPoint* points, size_t slot, int record) {
  if (slot == NoSlot) return;
  slots_[slot] = record + 1;
  // Kept at most half full, so that a search meets a free slot soon.
  if (2 * ++held_ > slots_.size()) Grow(points);
}

void PositionIndex::Grow(const ScatterPoint* points) {
  std::vector<int> old(2 * slots_.size(), 0);
  old.swap(slots_);
  for (int entry : old) {
    if (entry == 0) continue;
    size_t i = Place(points[entry - 1].position);
    while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = entry;
  }
}
