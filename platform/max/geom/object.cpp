/*
 * Gives the default answers of the object classes and SimpleObject's handling of its single
 * reference and sub-anim, the parameter block at index 0. SimpleObject keeps a mesh cache with a
 * validity interval. Setting or changing the block empties that interval, and GetMesh regenerates
 * the mesh when the requested time falls outside it.
 */
#include "object.h"

void BaseObject::QueryClassName(CStr& name) { name = ObjectTitle(); }
CreationCallback* BaseObject::CreationHandler() { return nullptr; }
CStr BaseObject::ObjectTitle() { return CStr(""); }
IParamArray* BaseObject::GetParamBlock() { return nullptr; }
int BaseObject::GetParamBlockIndex(int) { return -1; }

int Object::IntersectRay(SceneTime, Ray&, float&, Point3&) { return 0; }

SClass_ID GeomObject::SuperClassID() { return GeometryClass; }

// Drops the reference to the parameter block before the object goes away.
SimpleObject::~SimpleObject() { DeleteAllRefsFromMe(); }

int SimpleObject::NumSubs() { return 1; }
Animatable* SimpleObject::SubAnim(int i) { return i == 0 ? paramBlock : nullptr; }
CStr SimpleObject::SubAnimName(int i) { return CStr(i == 0 ? "Parameters" : ""); }
int SimpleObject::NumRefs() { return 1; }
RefTargetHandle SimpleObject::GetReference(int i) { return i == 0 ? paramBlock : nullptr; }

void SimpleObject::SetReference(int i, RefTargetHandle target) {
  if (i != 0) return;
  // A target that is not an IParamBlock leaves paramBlock null; any new target makes the cached
  // mesh stale.
  paramBlock = dynamic_cast<IParamBlock*>(target);
  meshValidity = EmptyInterval;
}

// A change empties the validity yet still returns RefSucceed. Name and dimension queries arrive
// through the part argument, are answered in place and stop there.
RefResult SimpleObject::NotifyRefChanged(Interval, RefTargetHandle, PartID& part, RefMessage message) {
  if (message == RefMsgChange) meshValidity = EmptyInterval;
  if (message == RefMsgParamName) {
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
// Maps a parameter id to its index in the block, or -1 with no block.
int SimpleObject::GetParamBlockIndex(int id) { return paramBlock ? paramBlock->IndexOfID(DWORD(id)) : -1; }

int SimpleObject::CanDisplay(SceneTime) { return 1; }
void SimpleObject::RefreshParamUI() {}
ParamDimension* SimpleObject::ParameterDimension(int) { return defaultDim; }
CStr SimpleObject::ParameterName(int) { return CStr(""); }

Mesh& SimpleObject::GetMesh(SceneTime t) {
  // GenerateMesh must refresh both meshCache and meshValidity; while meshValidity stays empty,
  // every call regenerates.
  if (!meshValidity.InInterval(t)) GenerateMesh(t);
  return meshCache;
}
