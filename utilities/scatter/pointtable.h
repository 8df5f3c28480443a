// The records of the scatter point table, and the index of their positions
// that lets a new point be looked for among them in about the same time
// however many the table holds.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "host3dtypes.h"

// One candidate point of the emitter's mesh, in its object space.
struct ScatterPoint {
  Point3 position;
  // The mean of the vertex normals it was made from; not of unit length.
  Point3 normal;
  // Set when a copy takes the point.
  BYTE used;
};

// Positions compare as floats do: 0 and -0 are one position, and a
// position with a NaN in it equals none, so it is never found nor indexed.
class PositionIndex {
 public:
  PositionIndex() { Clear(); }
  // Forgets every position, as when the table is emptied.
  void Clear();
  // Whether a record of points (each one the index holds) stands at
  // position; when none does, slot is where the position goes (NoSlot for
  // one that is never indexed).
  bool Find(const ScatterPoint* points, const Point3& position, size_t& slot) const;
  // Indexes record (at the position Find was asked about) in slot.
  void Insert(const ScatterPoint* points, size_t slot, int record);

  static const size_t NoSlot = size_t(-1);

 private:
  size_t Place(const Point3& position) const;
  void Grow(const ScatterPoint* points);

  // Record number + 1 in each used slot, 0 in a free one.
  std::vector<int> slots_;
  size_t held_ = 0;
};
