#include "brickmesh.h"

#include <cmath>
#include <cstdint>

#include "meshbuild.h"

namespace {

// A full turn as the single-precision constant the studs are made with.
const float FullTurn = 6.2831855f;

void SetFace(Face& face, int a, int b, int c, DWORD smoothing, int ab, int bc, int ca) {
  face.setVerts(a, b, c);
  face.setSmGroup(smoothing);
  face.setEdgeVisFlags(ab, bc, ca);
}

void BlockVertices(Mesh& mesh, const BrickValues& v) {
  float xEnd = float(v.xSquares) * v.squareSize, yEnd = float(v.ySquares) * v.squareSize;
  const Point3 corners[4] = {{0.0f, 0.0f, 0.0f}, {xEnd, 0.0f, 0.0f}, {xEnd, yEnd, 0.0f}, {0.0f, yEnd, 0.0f}};
  for (int k = 0; k < 4; ++k) {
    mesh.setVert(k, corners[k]);
    mesh.setVert(k + 4, corners[k].x, corners[k].y, v.height);
  }
}

// Each stud's angle runs on through its second ring, one turn after the
// first, so the rings agree up to rounding.
void StudVertices(Mesh& mesh, const BrickValues& v) {
  float step = FullTurn / float(v.cylSegments);
  int n = 8;
  for (int i = 0; i < v.xSquares; ++i)
    for (int j = 0; j < v.ySquares; ++j) {
      float cx = float(v.squareSize * (i + 0.5)), cy = float(v.squareSize * (j + 0.5));
      float angle = 0.0f;
      for (float z : {v.height, v.height + v.cylHeight})
        for (int m = 0; m < v.cylSegments; ++m, ++n, angle += step)
          mesh.setVert(n, float(cx + v.cylRadius * std::cos(double(angle))),
                       float(cy + v.cylRadius * std::sin(double(angle))), z);
    }
}

// Bottom, the four sides (smoothing words 1 to 4, so the sides at x = XS
// and y = YS share a bit and render smooth across their edge), then top.
int BlockFaces(Mesh& mesh) {
  Face* f = mesh.faces.data();
  SetFace(f[0], 2, 1, 0, 0, 1, 1, 0);
  SetFace(f[1], 0, 3, 2, 0, 1, 1, 0);
  for (int s = 0; s < 4; ++s) {
    int b = s, next = (s + 1) % 4;
    SetFace(f[2 + 2 * s], b, next + 4, b + 4, DWORD(s + 1), 0, 1, 1);
    SetFace(f[3 + 2 * s], b, next, next + 4, DWORD(s + 1), 1, 1, 0);
  }
  SetFace(f[10], 4, 5, 6, 0, 1, 1, 0);
  SetFace(f[11], 6, 7, 4, 0, 1, 1, 0);
  return 12;
}

// A stud's sides and its top fan; it stands open on the block.
int StudFaces(Mesh& mesh, int face, int ring0, int segments) {
  int ring1 = ring0 + segments;
  for (int m = 0; m < segments; ++m) {
    int next = (m + 1) % segments;
    SetFace(mesh.faces[size_t(face++)], ring0 + m, ring1 + next, ring1 + m, 1, 0, 1, 1);
    SetFace(mesh.faces[size_t(face++)], ring0 + m, ring0 + next, ring1 + next, 1, 1, 1, 0);
  }
  for (int k = 1; k <= segments - 2; ++k)
    SetFace(mesh.faces[size_t(face++)], ring1, ring1 + k, ring1 + k + 1, 2, 0, 1, 0);
  return face;
}

}  // namespace

void BuildBrickMesh(Mesh& mesh, const BrickValues& v) {
  int64_t studs = int64_t(v.xSquares) * v.ySquares;
  int64_t vertexTotal = 2 * studs * v.cylSegments + 8;
  int64_t faceTotal = (3 * int64_t(v.cylSegments) - 2) * studs + 12;
  if (!MeshTotalsFit(vertexTotal, faceTotal)) {
    EmptyMesh(mesh);
    return;
  }
  mesh.setNumVerts(int(vertexTotal));
  mesh.setNumFaces(int(faceTotal));
  BlockVertices(mesh, v);
  StudVertices(mesh, v);
  int face = BlockFaces(mesh);
  for (int stud = 0; stud < studs; ++stud) face = StudFaces(mesh, face, 8 + 2 * v.cylSegments * stud, v.cylSegments);
  mesh.setNumTVerts(0);
  mesh.setNumTVFaces(0);
  mesh.InvalidateGeomCache();
}
