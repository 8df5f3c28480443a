#include "sampleformmesh.h"

#include <cmath>

namespace {

// A quarter turn as the single-precision constant; the angles built from it
// are doubles.
const double kQuarterTurn = 1.5707964f;

// One ring: its spread A (the longitude curve's scale) and its height.
struct Ring {
  float a;
  float z;
};

// The rings above the equator from the top down, the equator, then the
// lower rings mirroring the upper ones.
std::vector<Ring> Rings(const SuperEllipsoidShape& shape, double step) {
  int n = shape.segments;
  std::vector<Ring> rings(size_t(2 * n - 1));
  for (int r = 0; r < n - 1; ++r) {
    double phi = kQuarterTurn - (r + 1) * step;
    rings[r].a = float(std::pow(std::cos(phi), double(shape.s1)));
    rings[r].z = float(shape.radius * std::pow(std::sin(phi), double(shape.s1)));
  }
  rings[n - 1] = {1.0f, 0.0f};
  for (int r = n; r <= 2 * n - 2; ++r) rings[r] = {rings[2 * n - 2 - r].a, -rings[2 * n - 2 - r].z};
  return rings;
}

// Each ring is the first quadrant's curve turned by quarter turns about z.
void SetVertices(Mesh& mesh, const SuperEllipsoidShape& shape, const std::vector<Ring>& rings, double step) {
  int n = shape.segments, columns = 4 * n;
  for (size_t r = 0; r < rings.size(); ++r) {
    for (int i = 0; i < n; ++i) {
      double theta = i * step;
      float x = float(shape.radius * rings[r].a * std::pow(std::cos(theta), double(shape.s2)));
      float y = float(shape.radius * rings[r].a * std::pow(std::sin(theta), double(shape.s2)));
      float z = rings[r].z;
      int row = int(r) * columns;
      mesh.setVert(row + i, x, y, z);
      mesh.setVert(row + n + i, -y, x, z);
      mesh.setVert(row + 2 * n + i, -x, -y, z);
      mesh.setVert(row + 3 * n + i, y, -x, z);
    }
  }
  int poles = int(rings.size()) * columns;
  mesh.setVert(poles, 0.0f, 0.0f, shape.radius);
  mesh.setVert(poles + 1, 0.0f, 0.0f, -shape.radius);
}

void SetFace(Face& face, int a, int b, int c, int visible) {
  face.setVerts(a, b, c);
  face.setSmGroup(1);
  face.setEdgeVisFlags(visible, visible, 0);
}

// The two faces of the quad between columns c and next of rings r and r + 1;
// only the first shows its meridian and lower ring edges.
void SetQuad(Mesh& mesh, int& f, int columns, int r, int c, int next) {
  int top = r * columns, bottom = top + columns;
  SetFace(mesh.faces[f++], top + c, bottom + c, bottom + next, 1);
  SetFace(mesh.faces[f++], top + c, bottom + next, top + next, 0);
}

// Bands, then the seam between the last column and the first, then the
// pole fans in pairs (the bottom fan's spokes hidden).
void SetFaces(Mesh& mesh, int n) {
  int columns = 4 * n, lastRing = 2 * n - 2;
  int top = (lastRing + 1) * columns, bottom = top + 1;
  int f = 0;
  for (int r = 0; r < lastRing; ++r)
    for (int c = 0; c < columns - 1; ++c) SetQuad(mesh, f, columns, r, c, c + 1);
  for (int r = 0; r < lastRing; ++r) SetQuad(mesh, f, columns, r, columns - 1, 0);
  for (int c = 0; c < columns; ++c) {
    int next = (c + 1) % columns;
    SetFace(mesh.faces[f++], top, c, next, 1);
    SetFace(mesh.faces[f++], bottom, lastRing * columns + next, lastRing * columns + c, 0);
  }
}

}  // namespace

void BuildSuperEllipsoidMesh(Mesh& mesh, const SuperEllipsoidShape& shape) {
  int n = shape.segments;
  double step = kQuarterTurn / n;
  mesh.setNumVerts(4 * n * (2 * n - 1) + 2);
  SetVertices(mesh, shape, Rings(shape, step), step);
  mesh.setNumFaces(8 * n * (2 * n - 1));
  SetFaces(mesh, n);
  mesh.InvalidateGeomCache();
}
