// Pieces the objects' mesh builders share: quads split into two triangles,
// materials by the direction a face looks, the checks of running counts,
// and the bound on a build's size.
#pragma once

#include <cstdint>

#include "mesh.h"

// Fills out[0] and out[1] with the two triangles of quad a-b-c-d, both in
// smoothing word 1 << smoothBit, the diagonal a-c hidden. flip 0 gives
// (a, b, c) and (c, d, a); flip 1 the other winding, (b, a, c) and
// (d, c, a). A corner not below vertexCount (the vertices defined so far)
// is reported through assert1.
void MakeQuadFaces(int vertexCount, Face* out, int a, int b, int c, int d, int smoothBit, int flip);

// The dominant axis and sign of the normal of p0 p1 p2: 0 +x, 1 +y, 2 +z,
// 3 -x, 4 -y, 5 -z (a zero component counts as positive).
int FaceMtlFromNormal(const Point3& p0, const Point3& p1, const Point3& p2);

// Gives every face of the mesh the material of the side it looks to: +z 0,
// -z 1, -x 2, +x 3, -y 4, +y 5.
void SetMaterialsFromNormals(Mesh& mesh);

// A builder's check of a running count, reported through assert1 with the
// caller's line and source path when it does not hold.
void CheckCount(int64_t count, int64_t expected, int line, const char* file);

// Whether a mesh of these totals can be built (the host's MeshElementLimit);
// the totals are reckoned in 64 bits so that they cannot wrap.
bool MeshTotalsFit(int64_t vertexCount, int64_t faceCount);

// What a builder leaves when its totals do not fit: an empty mesh.
void EmptyMesh(Mesh& mesh);

// Whether a grid of columns x rows cells can be counted: each count is at
// least 1, so one past the mesh bound can never fit, and for counts near
// the largest int a grid's totals would pass what 64 bits hold.
bool GridCountsFit(int columns, int rows);

// The vertices of one grid of columns x rows cells; for counts that fit.
int64_t GridVertexCount(int columns, int rows);

// The faces of two grids of rows 0..W by columns 0..L whose vertices are
// numbered row by row, the first grid from 0 and the second right after
// it; every quad goes through MakeQuadFaces in smoothing word 2, written
// from face 0 on.
class GridPairFaces {
 public:
  GridPairFaces(Mesh& mesh, int columns, int rows);
  int First(int i, int j) const { return i * (columns_ + 1) + j; }
  int Second(int i, int j) const { return second_ + First(i, j); }
  void Quad(int a, int b, int c, int d, int flip);
  // The first grid's quads (flip 1), the second's (flip 0), then the strips
  // joining the grids along row 0 (flip 0) and row W (flip 1): 4(W+1)L
  // faces, each winding outward when the first grid lies above the second.
  void LayersAndLongSides();

  int count = 0;

 private:
  Mesh& mesh_;
  int columns_;
  int rows_;
  int second_;
};
