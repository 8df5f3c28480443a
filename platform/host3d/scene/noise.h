// The host's solid noise: a smooth pseudo-random field over space that the
// noise modifier displaces points by.
#pragma once

#include "host3dtypes.h"

struct NoiseSettings {
  int seed = 0;
  float scale = 100.0f;    // size of the noise's features, in world units
  int fractal = 0;         // 1 adds finer octaves
  float roughness = 0.0f;  // weight of each finer octave, 0 to 1
  float iterations = 6.0f;
  Point3 strength;  // largest displacement along each axis
};

// Gradient noise in about [-1, 1], 0 at every lattice point; the same seed and
// point always give the same value.
float SolidNoise(const Point3& p, int seed);

// The displacement of point p: each axis its own noise field, scaled by the
// strength of that axis, so a zero strength moves nothing along it.
Point3 NoiseDisplacement(const Point3& p, const NoiseSettings& settings);
