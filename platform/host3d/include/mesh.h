// The host's triangle mesh: vertices, faces, texture vertices and texture
// faces, each a plain array the builders index directly. A face carries its
// three vertex indices, its smoothing word (group n is bit n - 1), the
// visibility of its three edges and a material index.
#pragma once

#include <vector>

#include "host3dexport.h"
#include "host3dtypes.h"

typedef Point3 UVVert;
typedef WORD MtlID;

// Edge visibility bits of Face::flags: edge a-b, b-c, c-a.
const DWORD EdgeA = 0x1;
const DWORD EdgeB = 0x2;
const DWORD EdgeC = 0x4;
const DWORD EdgeAll = EdgeA | EdgeB | EdgeC;
// The material index lives in the high word of Face::flags.
const int FaceMatIdShift = 16;

class Face {
 public:
  DWORD v[3] = {0, 0, 0};
  DWORD smGroup = 0;
  DWORD flags = 0;

  void setVerts(int a, int b, int c) {
    v[0] = DWORD(a);
    v[1] = DWORD(b);
    v[2] = DWORD(c);
  }
  void setSmGroup(DWORD group) { smGroup = group; }
  DWORD getSmGroup() const { return smGroup; }
  // Each argument non-zero makes its edge visible: a-b, b-c, c-a.
  void setEdgeVisFlags(int ab, int bc, int ca) {
    flags = (flags & ~EdgeAll) | (ab ? EdgeA : 0) | (bc ? EdgeB : 0) | (ca ? EdgeC : 0);
  }
  int getEdgeVis(int edge) const { return (flags >> edge) & 1; }
  DWORD getEdgeVisBits() const { return flags & EdgeAll; }
  void setMatID(MtlID id) { flags = (flags & 0xFFFF) | (DWORD(id) << FaceMatIdShift); }
  MtlID getMatID() const { return MtlID(flags >> FaceMatIdShift); }
};

class TVFace {
 public:
  DWORD t[3] = {0, 0, 0};
  void setTVerts(int a, int b, int c) {
    t[0] = DWORD(a);
    t[1] = DWORD(b);
    t[2] = DWORD(c);
  }
};

// A vertex normal for rendering and the smoothing groups of the faces it
// serves.
class RNormal {
 public:
  Point3 normal;
  DWORD smGroup = 0;
  const Point3& getNormal() const { return normal; }
};

// The low bits of RVertex::rFlags: how many normals the vertex has.
const DWORD NormalCountMask = 0xFF;

// The normals of one vertex: the single one in rn, or with two or more all
// of them in ern (rn then unused).
class RVertex {
 public:
  DWORD rFlags = 0;
  RNormal rn;
  std::vector<RNormal> ern;
};

// The most vertices, faces, texture vertices or texture faces a mesh
// holds; the stand-in refuses a larger count (FALSE) rather than let a
// builder's 32-bit totals run past what memory holds.
const int MeshElementLimit = 1 << 24;

class HOST3D_API Mesh {
 public:
  std::vector<Point3> verts;
  std::vector<Face> faces;
  std::vector<UVVert> tVerts;
  std::vector<TVFace> tvFace;
  // One record per vertex, made by buildNormals.
  std::vector<RVertex> rVerts;
  // Whether rVerts matches the geometry: set by buildNormals, cleared by
  // InvalidateGeomCache.
  int normalsBuilt = 0;

  // Resizing with keep 0 clears the array first (new entries are zero);
  // with keep non-zero the existing entries stay. A negative count, or one
  // past MeshElementLimit, is refused and changes nothing.
  BOOL setNumVerts(int count, BOOL keep = FALSE);
  BOOL setNumFaces(int count, BOOL keep = FALSE);
  BOOL setNumTVerts(int count, BOOL keep = FALSE);
  // oldCount is the caller's idea of the current count; only keep matters here.
  BOOL setNumTVFaces(int count, BOOL keep = FALSE, int oldCount = 0);

  int getNumVerts() const { return int(verts.size()); }
  int getNumFaces() const { return int(faces.size()); }
  int getNumTVerts() const { return int(tVerts.size()); }
  int getNumTVFaces() const { return int(tvFace.size()); }

  void setVert(int i, const Point3& p) { verts[i] = p; }
  void setVert(int i, float x, float y, float z) { verts[i] = Point3(x, y, z); }
  void setTVert(int i, const UVVert& p) { tVerts[i] = p; }
  void setTVert(int i, float u, float v, float w) { tVerts[i] = UVVert(u, v, w); }

  // Tells the mesh that its geometry changed; the counter lets the host's
  // users (display, renderer) see that what they derived from it is stale.
  void InvalidateGeomCache() {
    ++geomCacheCount_;
    normalsBuilt = 0;
  }

  // The vertex normals, decided here once: each face has the unit normal of
  // its winding (b - a) x (c - a); at each of its corners it joins the
  // first normal of that vertex whose smoothing groups it shares, or starts
  // a new one (a face without groups always starts its own). Each normal is
  // the unit sum of the face normals that joined it.
  void buildNormals();
  DWORD GeomCacheCount() const { return geomCacheCount_; }

 private:
  DWORD geomCacheCount_ = 0;
};
