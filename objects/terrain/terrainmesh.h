// The terrain's height field and its mesh.
#pragma once

#include "mesh.h"

// The values a build uses, clamped already: at least one cell each way, the
// peak on the grid.
struct TerrainValues {
  float length, width;
  int lsegs, wsegs;
  int peakX, peakY;
  float seed, pert;
};

// Seeds the module's generator with the integer part of seed x 32767.
void SeedTerrainRandom(float seed);
// One random factor 1 - n / 32767 x amount, n the next number drawn.
float RandomScale(float amount);
// |b - a| raised to c when it is more than 1, else 0.
float PeakFalloff(float a, float b, float c);

// Builds the slab: heights, top and bottom vertices, the faces of top,
// bottom and the four walls, and the materials by the side each face looks
// to. A slab whose totals do not fit a mesh is built empty.
void BuildTerrainMesh(Mesh& mesh, const TerrainValues& values);
