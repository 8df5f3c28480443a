/*
 * Resizes mesh arrays within MeshElementLimit and builds per-vertex render normals. buildNormals
 * adds each face's unit normal into one normal per vertex per shared smoothing group, then
 * normalizes them. A vertex with a single normal stores it in rn; one with several stores them in
 * ern.
 */
#include "mesh.h"

namespace {
template <typename T>
BOOL Resize(std::vector<T>& items, int count, BOOL keep) {
  // A negative or too-large count fails and leaves the array as it was. Without keep, every
  // element is value-initialized.
  if (count < 0 || count > MeshElementLimit) return FALSE;
  if (!keep) items.clear();
  items.resize(size_t(count));
  return TRUE;
}
}  // namespace

BOOL Mesh::setNumVerts(int count, BOOL keep) { return Resize(verts, count, keep); }
BOOL Mesh::setNumFaces(int count, BOOL keep) { return Resize(faces, count, keep); }
BOOL Mesh::setNumTVerts(int count, BOOL keep) { return Resize(tVerts, count, keep); }
BOOL Mesh::setNumTVFaces(int count, BOOL keep, int) { return Resize(tvFace, count, keep); }

namespace {

// The normal at a corner shared with the face's smoothing groups, made when
// there is none.
RNormal& CornerNormal(std::vector<RNormal>& normals, DWORD smGroup) {
  // Group 0 always makes a new normal, so such faces stay flat at each corner. A matched normal's
  // group grows as faces join it.
  if (smGroup)
    for (RNormal& normal : normals)
      if (normal.smGroup & smGroup) return normal;
  normals.emplace_back();
  return normals.back();
}

}  // namespace

void Mesh::buildNormals() {
  std::vector<std::vector<RNormal>> normals(verts.size());
  for (const Face& face : faces) {
    if (face.v[0] >= verts.size() || face.v[1] >= verts.size() || face.v[2] >= verts.size()) continue;
    const Point3& a = verts[face.v[0]];
    Point3 n = Normalize(CrossProd(verts[face.v[1]] - a, verts[face.v[2]] - a));
    for (DWORD v : face.v) {
      RNormal& normal = CornerNormal(normals[v], face.smGroup);
      normal.normal += n;
      normal.smGroup |= face.smGroup;
    }
  }
  rVerts.assign(verts.size(), RVertex());
  for (size_t v = 0; v < verts.size(); ++v) {
    for (RNormal& normal : normals[v]) normal.normal = Normalize(normal.normal);
    RVertex& rv = rVerts[v];
    rv.rFlags = DWORD(normals[v].size()) & NormalCountMask;
    if (normals[v].size() == 1)
      rv.rn = normals[v][0];
    else
      rv.ern = normals[v];
  }
  normalsBuilt = 1;
}
