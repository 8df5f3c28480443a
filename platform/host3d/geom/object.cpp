/*
 * Gives default answers for the object classes, and defines SimpleObject, which keeps one
 * parameter block at reference 0 and a cached mesh. A new block, or any change message from it,
 * empties meshValidity, so the next GetMesh calls GenerateMesh. Name and dimension queries from
 * the block are answered from ParameterName and ParameterDimension. IntersectRay tests the cached
 * mesh face by face.
 */
#include "object.h"

void BaseObject::QueryClassName(CStr& name) { name = ObjectTitle(); }
CreationCallback* BaseObject::CreationHandler() { return nullptr; }
CStr BaseObject::ObjectTitle() { return CStr(""); }
IParamArray* BaseObject::GetParamBlock() { return nullptr; }
int BaseObject::GetParamBlockIndex(int) { return -1; }

int Object::IntersectRay(SceneTime, Ray&, float&, Point3&) { return 0; }

Interval Object::ChannelValidity(SceneTime, int channel) {
  // A channel outside 0 to ObjectChannelCount - 1 reads as EmptyInterval and is ignored when set.
  return channel >= 0 && channel < ObjectChannelCount ? channelValidity_[channel] : EmptyInterval;
}

void Object::SetChannelValidity(int channel, Interval validity) {
  if (channel >= 0 && channel < ObjectChannelCount) channelValidity_[channel] = validity;
}

int Object::CanRender() { return 0; }

Mesh* Object::GetRenderMesh(SceneTime, INode*, View&, BOOL& needDelete) {
  needDelete = FALSE;
  return nullptr;
}

SClass_ID GeomObject::SuperClassID() { return GeometryClass; }
int GeomObject::CanRender() { return 1; }

SimpleObject::~SimpleObject() { DeleteAllRefsFromMe(); }

int SimpleObject::NumSubs() { return 1; }
Animatable* SimpleObject::SubAnim(int i) { return i == 0 ? paramBlock : nullptr; }
CStr SimpleObject::SubAnimName(int i) { return CStr(i == 0 ? "Parameters" : ""); }
int SimpleObject::NumRefs() { return 1; }
RefTargetHandle SimpleObject::GetReference(int i) { return i == 0 ? paramBlock : nullptr; }

void SimpleObject::SetReference(int i, RefTargetHandle target) {
  if (i != 0) return;
  // A target that is not an IParamBlock leaves paramBlock null.
  paramBlock = dynamic_cast<IParamBlock*>(target);
  meshValidity = EmptyInterval;
}

RefResult SimpleObject::NotifyRefChanged(Interval, RefTargetHandle, PartID& part, RefMessage message) {
  if (message == RefMsgChange) meshValidity = EmptyInterval;
  if (message == RefMsgParamName) {
    // For these queries, part holds a pointer to the query struct made by
    // IParamBlock::GetParamName or GetParamDimension, which is filled in place.
    auto* query = reinterpret_cast<ParamNameQuery*>(part);
    query->name = ParameterName(query->index);
    return RefStop;
  }
  if (message == RefMsgParamDim) {
    auto* query = reinterpret_cast<ParamDimQuery*>(part);
    query->dim = ParameterDimension(query->index);
    return RefStop;
  }
  return RefSucceed;
}

IParamArray* SimpleObject::GetParamBlock() { return paramBlock; }
int SimpleObject::GetParamBlockIndex(int id) { return paramBlock ? paramBlock->IndexOfID(DWORD(id)) : -1; }

int SimpleObject::CanDisplay(SceneTime) { return 1; }
void SimpleObject::RefreshParamUI() {}
ParamDimension* SimpleObject::ParameterDimension(int) { return defaultDim; }
CStr SimpleObject::ParameterName(int) { return CStr(""); }

namespace {

// Where the ray p + s dir meets triangle a b c, as s, or -1 for a miss.
// Faces count from both sides; a ray in the face's plane misses it.
float RayMeetsTriangle(const Ray& ray, const Point3& a, const Point3& b, const Point3& c) {
  // Solves p + s dir = a + u ab + v ac, with u, v and u + v in [0, 1]. For a = (0,0,0), b =
  // (1,0,0), c = (0,1,0), p = (0.25,0.25,1) and dir = (0,0,-1): det = 1, u = 0.25, v = 0.25, s =
  // 1.
  Point3 ab = b - a, ac = c - a;
  Point3 across = CrossProd(ray.dir, ac);
  float det = DotProd(ab, across);
  // Only an exact zero counts as parallel.
  if (det == 0.0f) return -1.0f;
  Point3 fromA = ray.p - a;
  float u = DotProd(fromA, across) / det;
  if (u < 0.0f || u > 1.0f) return -1.0f;
  Point3 up = CrossProd(fromA, ab);
  float v = DotProd(ray.dir, up) / det;
  if (v < 0.0f || u + v > 1.0f) return -1.0f;
  return DotProd(ac, up) / det;
}

}  // namespace

// The stand-in's mesh hit: at is the ray parameter of the nearest face
// ahead of the origin (the distance when dir has unit length), normal that
// face's normal as it winds. Faces naming a vertex the mesh lacks are
// skipped.
int SimpleObject::IntersectRay(SceneTime t, Ray& ray, float& at, Point3& normal) {
  const Mesh& mesh = GetMesh(t);
  int hit = 0;
  DWORD count = DWORD(mesh.verts.size());
  for (const Face& face : mesh.faces) {
    if (face.v[0] >= count || face.v[1] >= count || face.v[2] >= count) continue;
    const Point3& a = mesh.verts[face.v[0]];
    const Point3& b = mesh.verts[face.v[1]];
    const Point3& c = mesh.verts[face.v[2]];
    float s = RayMeetsTriangle(ray, a, b, c);
    // A hit behind the origin is dropped, and an equal distance keeps the earlier face; at is set
    // only when some face is hit.
    if (s < 0.0f || (hit && s >= at)) continue;
    hit = 1;
    at = s;
    normal = Normalize(CrossProd(b - a, c - a));
  }
  return hit;
}

Mesh* SimpleObject::GetRenderMesh(SceneTime t, INode*, View&, BOOL& needDelete) {
  needDelete = FALSE;
  // needDelete is FALSE because the mesh returned is the object's own cache.
  return &GetMesh(t);
}

Mesh& SimpleObject::GetMesh(SceneTime t) {
  if (!meshValidity.InInterval(t)) GenerateMesh(t);
  return meshCache;
}
