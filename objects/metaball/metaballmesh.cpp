#include "metaballmesh.h"

#include <cmath>

namespace {

const float kPi = 3.1415927f;
// Below this hemisphere value the sphere is whole.
const float kFullSphereBelow = 0.00001f;

struct Layout {
  bool hemisphere;
  float basePhi;
  float latStep, lonStep;
  int rings;
};

// A squashed hemisphere spreads n / 2 - 1 rings down to its base; a chopped
// one keeps the full sphere's spacing and ends with a ring at the base.
Layout LayOut(const MetaballShape& shape) {
  Layout l;
  int n = shape.segments;
  l.hemisphere = !(shape.hemisphere < kFullSphereBelow);
  l.basePhi = MetaballBasePhi(shape.hemisphere);
  l.lonStep = 2.0f * kPi / float(n);
  bool squashed = l.hemisphere && shape.squash;
  l.latStep = squashed ? 2.0f * l.basePhi / float(n - 2) : l.lonStep;
  l.rings = !l.hemisphere || squashed ? n / 2 - 1 : int(l.basePhi / l.latStep) + 1;
  return l;
}

// The top pole, the rings from the top down (a hemisphere's last ring at its
// base), and the bottom pole or the centre of the base.
void SetVertices(Mesh& mesh, const MetaballShape& shape, const Layout& l) {
  int n = shape.segments;
  float r = shape.radius;
  mesh.setVert(0, 0.0f, 0.0f, r);
  int v = 1;
  float phi = l.latStep;
  for (int i = 1; i <= l.rings; ++i) {
    float ringPhi = l.hemisphere && i == l.rings ? l.basePhi : phi;
    float z = r * std::cos(ringPhi), rho = r * std::sin(ringPhi);
    float theta = 0.0f;
    for (int j = 0; j < n; ++j) {
      mesh.setVert(v++, rho * std::cos(theta), rho * std::sin(theta), z);
      theta += l.lonStep;
    }
    phi += l.latStep;
  }
  mesh.setVert(v, 0.0f, 0.0f, l.hemisphere ? r * std::cos(l.basePhi) : -r);
}

void SetFace(Face& face, int a, int b, int c, DWORD group, int ab, int bc, int ca) {
  face.setVerts(a, b, c);
  face.setSmGroup(group);
  face.setEdgeVisFlags(ab, bc, ca);
}

// A hemisphere's flat base gets a smoothing group of its own, so that it
// does not smooth into the side.
void SetFaces(Mesh& mesh, const MetaballShape& shape, const Layout& l) {
  int n = shape.segments;
  DWORD group = shape.smooth ? 1 : 0;
  DWORD baseGroup = shape.smooth ? (l.hemisphere ? 2 : 1) : 0;
  int f = 0;
  for (int i = 1; i <= n; ++i) SetFace(mesh.faces[f++], 0, i, i == n ? 1 : i + 1, group, 1, 1, 1);
  for (int i = 1; i < l.rings; ++i) {
    int base = (i - 1) * n + 1;
    for (int j = 0; j < n; ++j) {
      int a = base + j, c = a + n;
      bool last = j == n - 1;
      int b = last ? base + n : c + 1;
      int d = last ? base : a + 1;
      SetFace(mesh.faces[f++], a, c, b, group, 1, 1, 0);
      SetFace(mesh.faces[f++], a, b, d, group, 0, 1, 1);
    }
  }
  int bottom = l.rings * n + 1;
  for (int i = 1; i <= n; ++i)
    SetFace(mesh.faces[f++], bottom, bottom - i, i == n ? bottom - 1 : bottom - i - 1, baseGroup, 1, 1, 1);
}

}  // namespace

float MetaballBasePhi(float hemisphere) { return (1.0f - hemisphere) * kPi; }

void BuildMetaballMesh(Mesh& mesh, const MetaballShape& shape) {
  Layout l = LayOut(shape);
  int n = shape.segments;
  mesh.setNumVerts(l.rings * n + 2);
  mesh.setNumFaces(2 * l.rings * n);
  SetVertices(mesh, shape, l);
  SetFaces(mesh, shape, l);
  if (shape.baseToPivot) {
    float lift = shape.radius * std::cos(l.basePhi);
    for (Point3& v : mesh.verts) v.z -= lift;
  }
  mesh.InvalidateGeomCache();
}
