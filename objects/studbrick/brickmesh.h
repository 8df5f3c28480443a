// The toy brick's mesh.
#pragma once

#include "mesh.h"

// The values a build uses, clamped already: 1 to 1000 cells each way, at
// least 3 segments round a stud.
struct BrickValues {
  int xSquares, ySquares;
  float squareSize, height;
  float cylHeight, cylRadius;
  int cylSegments;
};

// Builds the block's eight corners and twelve faces, then the studs, cell
// column by column. A brick whose totals do not fit a mesh is built empty.
void BuildBrickMesh(Mesh& mesh, const BrickValues& values);
