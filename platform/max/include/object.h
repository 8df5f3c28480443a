// The host's object classes: `BaseObject` (anything in the command panel
// that has a creation callback and a title), `Object` (scene geometry),
// `GeomObject` (geometry of super-class GeometryClass) and `SimpleObject`
// (a procedural mesh fully given by its parameter block at reference 0).
#pragma once

#include "animatable.h"
#include "iparamb.h"
#include "mesh.h"
#include "paramdim.h"

class CreationCallback;

struct Ray {
  Point3 p;    // origin
  Point3 dir;  // direction
};

class MAXAPI BaseObject : public ReferenceTarget {
 public:
  // The class-name query gives the object title.
  void QueryClassName(CStr& name) override;
  virtual CreationCallback* CreationHandler();
  virtual CStr ObjectTitle();
  // The object's parameters as the host's tools address them (null: none).
  virtual IParamArray* GetParamBlock();
  virtual int GetParamBlockIndex(int id);
};

class ObjectState;

class MAXAPI Object : public BaseObject {
 public:
  // Where the ray first hits the object: 1 with the distance along the ray
  // and the surface normal, 0 for a miss (and for objects that do not say).
  virtual int IntersectRay(SceneTime t, Ray& ray, float& at, Point3& normal);

  // ---- Evaluation (platform/max/scene) ----
  // What the object is at t: itself, or for a derived object what its
  // modifiers make of its base object.
  virtual ObjectState Eval(SceneTime t);
  virtual int CanConvertToType(Class_ID type);
  // The object as one of class type: itself when it is one, else a new
  // object the caller owns, or null when it cannot be converted.
  virtual Object* ConvertToType(SceneTime t, Class_ID type);
};

// The result of an evaluation: the object at the top of a pipeline.
class ObjectState {
 public:
  ObjectState() = default;
  explicit ObjectState(Object* object) : obj(object) {}
  Object* obj = nullptr;
};

class MAXAPI GeomObject : public Object {
 public:
  SClass_ID SuperClassID() override;
};

class MAXAPI SimpleObject : public GeomObject {
 public:
  SimpleObject() = default;
  ~SimpleObject() override;

  int NumSubs() override;
  Animatable* SubAnim(int i) override;
  CStr SubAnimName(int i) override;
  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle target) override;
  // A change of the block makes the mesh stale; the parameter queries are
  // answered from ParameterName and ParameterDimension.
  RefResult NotifyRefChanged(Interval changeInterval, RefTargetHandle target, PartID& part,
                             RefMessage message) override;
  IParamArray* GetParamBlock() override;
  int GetParamBlockIndex(int id) override;

  virtual void GenerateMesh(SceneTime t) = 0;
  virtual int CanDisplay(SceneTime t);
  virtual void RefreshParamUI();
  virtual ParamDimension* ParameterDimension(int i);
  virtual CStr ParameterName(int i);

  // The host's way to the mesh: rebuilt when it is not valid at t.
  Mesh& GetMesh(SceneTime t);

  IParamBlock* paramBlock = nullptr;
  Mesh meshCache;
  Interval meshValidity = EmptyInterval;
};
