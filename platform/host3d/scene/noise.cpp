#include "noise.h"

#include <cmath>
#include <cstdint>

namespace {

uint32_t Hash(int x, int y, int z, int seed) {
  uint32_t h = uint32_t(seed) * 0x9E3779B1u;
  h ^= uint32_t(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(y) * 0xC2B2AE3Du;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(z) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// One of the twelve directions to the edges of a cube, picked by the hash.
float Gradient(uint32_t hash, float x, float y, float z) {
  switch (hash % 12) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x + z;
    case 5:
      return -x + z;
    case 6:
      return x - z;
    case 7:
      return -x - z;
    case 8:
      return y + z;
    case 9:
      return -y + z;
    case 10:
      return y - z;
    default:
      return -y - z;
  }
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Per-axis offsets so the three displacement fields are unrelated.
// Off the lattice, so that a point at the origin still moves.
const Point3 kAxisOffset[3] = {Point3(0.513f, 0.279f, 0.724f), Point3(31.416f, 47.853f, 12.793f),
                               Point3(73.156f, 5.929f, 91.337f)};

// Beyond this the lattice cell no longer fits an int; the field is 0 there.
const float kNoiseRange = 1.0e9f;

float FractalNoise(const Point3& p, const NoiseSettings& settings) {
  float value = SolidNoise(p, settings.seed);
  if (!settings.fractal) return value;
  float weight = 1.0f;
  float frequency = 1.0f;
  int octaves = static_cast<int>(settings.iterations);
  for (int i = 1; i < octaves; ++i) {
    weight *= settings.roughness;
    frequency *= 2.0f;
    if (weight == 0.0f) break;
    value += SolidNoise(p * frequency, settings.seed + i) * weight;
  }
  return value;
}

}  // namespace

float SolidNoise(const Point3& p, int seed) {
  for (int axis = 0; axis < 3; ++axis)
    if (!(std::fabs(p[axis]) < kNoiseRange)) return 0.0f;
  float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  float dx = p.x - fx, dy = p.y - fy, dz = p.z - fz;
  float corner[2][2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) corner[i][j][k] = Gradient(Hash(x + i, y + j, z + k, seed), dx - i, dy - j, dz - k);
  float u = Fade(dx), v = Fade(dy), w = Fade(dz);
  float x00 = Lerp(corner[0][0][0], corner[1][0][0], u);
  float x10 = Lerp(corner[0][1][0], corner[1][1][0], u);
  float x01 = Lerp(corner[0][0][1], corner[1][0][1], u);
  float x11 = Lerp(corner[0][1][1], corner[1][1][1], u);
  return Lerp(Lerp(x00, x10, v), Lerp(x01, x11, v), w);
}

Point3 NoiseDisplacement(const Point3& p, const NoiseSettings& settings) {
  // A scale of 0 would divide by zero; the host treats it as the smallest
  // feature size instead.
  float scale = settings.scale > 1.0e-6f ? settings.scale : 1.0e-6f;
  Point3 sample = p / scale;
  Point3 result;
  for (int axis = 0; axis < 3; ++axis) {
    if (settings.strength[axis] == 0.0f) continue;
    result[axis] = FractalNoise(sample + kAxisOffset[axis], settings) * settings.strength[axis];
  }
  return result;
}
