#include "terrainmesh.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "meshbuild.h"
#include "randomgen.h"

namespace {

// 1/32767 as the single-precision constant the factors are made with.
const float OneIn32767 = 3.0518509e-05f;

// The grid's coordinates along one side: 0, then dx added once per step in
// single precision, so the last lies at the side's length up to rounding.
std::vector<float> GridSteps(float length, int cells) {
  std::vector<float> steps(size_t(cells) + 1);
  float step = length / float(cells);
  float at = 0.0f;
  for (float& s : steps) {
    s = at;
    at += step;
  }
  return steps;
}

float TopHeight(float falloff, float factor) { return float(falloff * factor + 0.01); }

// The heights of the top vertices by row and column, the peak's first: the
// generator is drawn once per vertex in this order. The peak enters with
// distance 1.1 rather than 0.
std::vector<float> Heights(const TerrainValues& v) {
  int columns = v.lsegs + 1;
  std::vector<float> heights(size_t(v.wsegs + 1) * columns);
  float reach = float(std::max(v.lsegs, v.wsegs));
  float factor = RandomScale(v.seed);
  heights[size_t(v.peakY) * columns + v.peakX] = TopHeight(PeakFalloff(1.1f, reach, v.pert), factor);
  for (int i = 0; i <= v.wsegs; ++i)
    for (int j = 0; j <= v.lsegs; ++j) {
      if (i == v.peakY && j == v.peakX) continue;
      double di = i - v.peakY, dj = j - v.peakX;
      float distance = float(std::sqrt(di * di + dj * dj));
      factor = RandomScale(v.seed);
      heights[size_t(i) * columns + j] = TopHeight(PeakFalloff(distance, reach, v.pert), factor);
    }
  return heights;
}

// Both layers' cells, and the two ends' walls.
int64_t TerrainFaceCount(int L, int W) { return 4 * ((int64_t(W) + 1) * L + W); }

}  // namespace

// A stored Seed far outside the rollup's limits (or no number) has no integer
// part that an int holds: it seeds what the x86 conversion gives for it, the
// integer indefinite (INT_MIN), as the module does on Windows.
void SeedTerrainRandom(float seed) {
  float product = seed * 32767.0f;
  SeedRandomNumbers(unsigned(std::fabs(product) < 2147483648.0f ? int(product) : INT_MIN));
}

// In single precision throughout, so that the largest draw gives n x the
// constant = 1 exactly and the factor can reach 1 - amount.
float RandomScale(float amount) {
  float n = float(RandomNumber());
  return 1.0f - n * OneIn32767 * amount;
}

float PeakFalloff(float a, float b, float c) {
  float e = std::fabs(b - a);
  return e > 1.0f ? float(std::pow(double(e), double(c))) : 0.0f;
}

void BuildTerrainMesh(Mesh& mesh, const TerrainValues& v) {
  int L = v.lsegs, W = v.wsegs;
  if (!GridCountsFit(L, W) || !MeshTotalsFit(2 * GridVertexCount(L, W), TerrainFaceCount(L, W))) {
    EmptyMesh(mesh);
    return;
  }
  int64_t gridVerts = GridVertexCount(L, W), faceTotal = TerrainFaceCount(L, W);
  SeedTerrainRandom(v.seed);
  mesh.setNumVerts(int(2 * gridVerts));
  mesh.setNumFaces(int(faceTotal));

  std::vector<float> xs = GridSteps(v.length, L), ys = GridSteps(v.width, W);
  std::vector<float> heights = Heights(v);
  int n = 0;
  for (int i = 0; i <= W; ++i)
    for (int j = 0; j <= L; ++j, ++n) mesh.setVert(n, xs[j], ys[i], heights[size_t(n)]);
  CheckCount(n, gridVerts, __LINE__, __FILE__);
  for (int i = 0; i <= W; ++i)
    for (int j = 0; j <= L; ++j, ++n) mesh.setVert(n, xs[j], ys[i], 0.0f);
  CheckCount(n, 2 * gridVerts, __LINE__, __FILE__);
  CheckCount(n, mesh.getNumVerts(), __LINE__, __FILE__);

  GridPairFaces f(mesh, L, W);
  f.LayersAndLongSides();
  for (int i = 0; i < W; ++i) f.Quad(f.First(i, 0), f.Second(i, 0), f.Second(i + 1, 0), f.First(i + 1, 0), 1);
  CheckCount(f.count, 4 * int64_t(W + 1) * L + 2 * W, __LINE__, __FILE__);
  for (int i = 0; i < W; ++i) f.Quad(f.First(i, L), f.Second(i, L), f.Second(i + 1, L), f.First(i + 1, L), 0);
  CheckCount(f.count, 4 * int64_t(W + 1) * L + 4 * W, __LINE__, __FILE__);
  CheckCount(f.count, faceTotal, __LINE__, __FILE__);

  mesh.setNumTVerts(0);
  mesh.setNumTVFaces(0);
  SetMaterialsFromNormals(mesh);
  mesh.InvalidateGeomCache();
}
