/*
 * Builds mesh faces from quads, gives faces materials by the direction their normals look, checks
 * builders' running counts and size bounds, and lays out the faces of two vertex grids.
 * GridPairFaces writes each quad through MakeQuadFaces at faces[count] and advances count by two.
 * The mesh's vertex and face totals must therefore be set before LayersAndLongSides runs.
 */
#include "meshbuild.h"

#include "assert1.h"

void MakeQuadFaces(int vertexCount, Face* out, int a, int b, int c, int d, int smoothBit, int flip) {
  // Each corner is tested alone, so a quad with two bad corners gives two reports.
  for (int corner : {a, b, c, d})
    if (corner >= vertexCount) assert1(__LINE__, __FILE__);
  if (flip) {
    out[0].setVerts(b, a, c);
    out[1].setVerts(d, c, a);
  } else {
    out[0].setVerts(a, b, c);
    out[1].setVerts(c, d, a);
  }
  for (int k = 0; k < 2; ++k) {
    out[k].setSmGroup(DWORD(1) << smoothBit);
    // Either winding hides the a-c diagonal: flip 0's faces have edges a-b, b-c, c-a with the
    // third hidden; flip 1's (b, a, c) hides the second edge, a-c.
    if (flip)
      out[k].setEdgeVisFlags(1, 0, 1);
    else
      out[k].setEdgeVisFlags(1, 1, 0);
  }
}

int FaceMtlFromNormal(const Point3& p0, const Point3& p1, const Point3& p2) {
  // For (0,0,0), (1,0,0), (0,1,0) this is (0,-1,0) x (1,0,0) = (0,0,1), so side 2, +z.
  Point3 n = CrossProd(p0 - p2, p1 - p0);
  int k = MaxComponent(n);
  // A -0 component is not below zero, so it counts as positive.
  return n[k] < 0.0f ? k + 3 : k;
}

void SetMaterialsFromNormals(Mesh& mesh) {
  // Indexed by side: +z (2) maps to 0, -z (5) to 1, -x (3) to 2, +x (0) to 3, -y (4) to 4, +y (1)
  // to 5.
  static const MtlID materialOfSide[6] = {3, 5, 0, 2, 4, 1};
  for (Face& face : mesh.faces) {
    int side = FaceMtlFromNormal(mesh.verts[face.v[0]], mesh.verts[face.v[1]], mesh.verts[face.v[2]]);
    face.setMatID(materialOfSide[side]);
  }
}

void CheckCount(int64_t count, int64_t expected, int line, const char* file) {
  if (count != expected) assert1(line, file);
}

bool MeshTotalsFit(int64_t vertexCount, int64_t faceCount) {
  return vertexCount >= 0 && faceCount >= 0 && vertexCount <= MeshElementLimit && faceCount <= MeshElementLimit;
}

bool GridCountsFit(int columns, int rows) { return columns <= MeshElementLimit && rows <= MeshElementLimit; }

int64_t GridVertexCount(int columns, int rows) { return (int64_t(columns) + 1) * (int64_t(rows) + 1); }

void EmptyMesh(Mesh& mesh) {
  mesh.setNumVerts(0);
  mesh.setNumFaces(0);
  mesh.setNumTVerts(0);
  mesh.setNumTVFaces(0);
  mesh.InvalidateGeomCache();
}

GridPairFaces::GridPairFaces(Mesh& mesh, int columns, int rows)
    : mesh_(mesh), columns_(columns), rows_(rows), second_(int(GridVertexCount(columns, rows))) {}

void GridPairFaces::Quad(int a, int b, int c, int d, int flip) {
  // The vertex bound is the mesh's whole vertex count, and the faces must already be allocated up
  // to count + 1.
  MakeQuadFaces(mesh_.getNumVerts(), &mesh_.faces[size_t(count)], a, b, c, d, 1, flip);
  count += 2;
}

void GridPairFaces::LayersAndLongSides() {
  int L = columns_, W = rows_;
  for (int i = 0; i < W; ++i)
    for (int j = 0; j < L; ++j) Quad(First(i, j), First(i + 1, j), First(i + 1, j + 1), First(i, j + 1), 1);
  // Each section's check is the running total: 2LW after the first grid, 4LW after the second,
  // (4W+2)L after row 0's strip, and 4(W+1)L at the end.
  CheckCount(count, 2 * int64_t(L) * W, __LINE__, __FILE__);
  for (int i = 0; i < W; ++i)
    for (int j = 0; j < L; ++j) Quad(Second(i, j), Second(i + 1, j), Second(i + 1, j + 1), Second(i, j + 1), 0);
  CheckCount(count, 4 * int64_t(L) * W, __LINE__, __FILE__);
  for (int j = 0; j < L; ++j) Quad(First(0, j), Second(0, j), Second(0, j + 1), First(0, j + 1), 0);
  CheckCount(count, int64_t(4 * W + 2) * L, __LINE__, __FILE__);
  for (int j = 0; j < L; ++j) Quad(First(W, j), Second(W, j), Second(W, j + 1), First(W, j + 1), 1);
  CheckCount(count, 4 * int64_t(W + 1) * L, __LINE__, __FILE__);
}
