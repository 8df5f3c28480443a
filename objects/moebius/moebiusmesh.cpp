#include "moebiusmesh.h"

#include <cmath>
#include <cstdint>

#include "meshbuild.h"

namespace {

// Degrees to radians, as the single-precision constant.
const float RadiansPerDegree = 0.017453289f;

// Both layers' cells.
int64_t MoebiusFaceCount(int L, int W) { return 4 * (int64_t(W) + 1) * L; }

}  // namespace

// The ring stands in the x-z plane with its centre at (R, 0, 0); the
// cross-section direction (0, cos a, sin a) turns in the y-z plane. The
// ring angle subtracts 180 from an angle in radians (not pi), which puts the
// strip's seam at about (0.4015 R, 0.8012 R) in x and z: the strip has
// always been built so.
void BuildMoebiusMesh(Mesh& mesh, const MoebiusValues& v) {
  int L = v.lsegs, W = v.wsegs;
  if (!GridCountsFit(L, W) || !MeshTotalsFit(2 * GridVertexCount(L, W), MoebiusFaceCount(L, W))) {
    EmptyMesh(mesh);
    return;
  }
  int64_t layerVerts = GridVertexCount(L, W), faceTotal = MoebiusFaceCount(L, W);
  mesh.setNumVerts(int(2 * layerVerts));
  mesh.setNumFaces(int(faceTotal));

  float dw = v.width / float(W);
  float da = float(v.loops) * 180.0f / float(L) * RadiansPerDegree;
  float db = 360.0f / float(L) * RadiansPerDegree;
  float start = v.angle * RadiansPerDegree;
  double R = v.radius;
  int n = 0;
  for (int layer = 0; layer < 2; ++layer) {
    float across = 0.0f;
    for (int i = 0; i <= W; ++i, across += dw) {
      double offset = across - v.width / 2.0f;
      for (int j = 0; j <= L; ++j, ++n) {
        float a = float(j) * da + start;
        double b = double(j) * db - 180.0;
        mesh.setVert(n, float(R * std::cos(b) + R), float(offset * std::cos(double(a))),
                     float(R * std::sin(b) + offset * std::sin(double(a))));
      }
    }
    if (layer == 0) CheckCount(n, layerVerts, __LINE__, __FILE__);
  }
  CheckCount(n, 2 * layerVerts, __LINE__, __FILE__);
  CheckCount(n, mesh.getNumVerts(), __LINE__, __FILE__);

  GridPairFaces faces(mesh, L, W);
  faces.LayersAndLongSides();

  mesh.setNumTVerts(0);
  mesh.setNumTVFaces(0);
  SetMaterialsFromNormals(mesh);
  mesh.InvalidateGeomCache();
}
