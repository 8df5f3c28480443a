// The sphere's mesh from its (clamped) parameters.
#pragma once

#include "mesh.h"

struct MetaballShape {
  float radius;
  int segments;      // 4 to 1000
  int smooth;        // non-zero: smoothing groups on
  float hemisphere;  // 0 full sphere to 1, the part cut away
  int squash;        // non-zero: the rings squashed into what is left
  int baseToPivot;
};

// How far the sphere's rings reach down from the top pole, as an angle.
float MetaballBasePhi(float hemisphere);

void BuildMetaballMesh(Mesh& mesh, const MetaballShape& shape);
