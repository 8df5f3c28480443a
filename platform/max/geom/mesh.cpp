/*
 * Sets the sizes of a Mesh's vertex, face, texture-vertex and texture-face arrays through one
 * shared helper.
 */
#include "mesh.h"

namespace {
// A negative count fails and leaves the array as it was. With keep the first items survive, e.g. 5
// items resized to 3 keep 3. Without keep every item is new.
template <typename T>
BOOL Resize(std::vector<T>& items, int count, BOOL keep) {
  if (count < 0) return FALSE;
  if (!keep) items.clear();
  items.resize(size_t(count));
  return TRUE;
}
}  // namespace

BOOL Mesh::setNumVerts(int count, BOOL keep) { return Resize(verts, count, keep); }
BOOL Mesh::setNumFaces(int count, BOOL keep) { return Resize(faces, count, keep); }
BOOL Mesh::setNumTVerts(int count, BOOL keep) { return Resize(tVerts, count, keep); }
BOOL Mesh::setNumTVFaces(int count, BOOL keep, int) { return Resize(tvFace, count, keep); }
