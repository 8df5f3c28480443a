// The Moebius strip's mesh.
#pragma once

#include "mesh.h"

// The values a build uses, clamped already: at least one segment each way.
struct MoebiusValues {
  int loops;
  float angle;  // degrees
  float radius;
  float width;
  int lsegs, wsegs;
};

// Builds the two layers of (wsegs + 1) rows of (lsegs + 1) vertices, their
// cells and the zero-width strips along the long edges, with materials by
// the side each face looks to. A strip whose totals do not fit a mesh is
// built empty.
void BuildMoebiusMesh(Mesh& mesh, const MoebiusValues& values);
