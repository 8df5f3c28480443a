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

// An object's data falls into channels that a pipeline tracks separately
// (0 topology, 1 geometry, and so on), each valid over its own interval.
const int TopologyChannel = 0;
const int GeometryChannel = 1;
const int ObjectChannelCount = 7;

struct Ray {
  Point3 p;    // origin
  Point3 dir;  // direction
};

class HOST3D_API BaseObject : public ReferenceTarget {
 public:
  // The class-name query gives the object title.
  void QueryClassName(CStr& name) override;
  virtual CreationCallback* CreationHandler();
  virtual CStr ObjectTitle();
  // The object's parameters as the host's tools address them (null: none).
  virtual IParamArray* GetParamBlock();
  virtual int GetParamBlockIndex(int id);

  // Set by a creation callback while its drag must not snap to the object
  // itself. The stand-in's snaps never look at objects, so nothing reads it.
  int snapSuspended = 0;
};

class ObjectState;
class INode;

// A point on a renderer's screen, in pixels.
struct FloatPoint2 {
  float x = 0.0f, y = 0.0f;
};

// What a renderer tells an object it asks for a mesh: the screen's size,
// the world-to-view transform, and where a view point lands on the screen.
class View {
 public:
  float screenW = 0.0f;
  float screenH = 0.0f;
  Matrix3 worldToView;
  virtual FloatPoint2 ProjectToScreen(Point3 p) = 0;

 protected:
  ~View() = default;
};

class HOST3D_API Object : public BaseObject {
 public:
  // Where the ray first hits the object: 1 with the distance along the ray
  // and the surface normal, 0 for a miss (and for objects that do not say).
  virtual int IntersectRay(SceneTime t, Ray& ray, float& at, Point3& normal);

  // ---- Evaluation (platform/host3d/scene) ----
  // What the object is at t: itself, or for a derived object what its
  // modifiers make of its base object.
  virtual ObjectState Eval(SceneTime t);
  virtual int CanConvertToType(Class_ID type);
  // The object as one of class type: itself when it is one, else a new
  // object the caller owns, or null when it cannot be converted.
  virtual Object* ConvertToType(SceneTime t, Class_ID type);

  // Whether renders show the object: geometry does, shapes and any other
  // object do not.
  virtual int CanRender();
  // The mesh a renderer draws for node at t, or null for an object without
  // one. needDelete TRUE hands the mesh to the caller, who deletes it;
  // FALSE leaves it the object's.
  virtual Mesh* GetRenderMesh(SceneTime t, INode* node, View& view, BOOL& needDelete);

  // The interval over which channel `channel` holds at t. A new object's
  // channels hold forever; a channel number out of range holds never.
  virtual Interval ChannelValidity(SceneTime t, int channel);
  virtual void SetChannelValidity(int channel, Interval validity);

  // The pipeline's flags on the object; the stand-in sets none of its own
  // and keeps what modifiers leave.
  DWORD objectFlags = 0;

 private:
  Interval channelValidity_[ObjectChannelCount] = {AlwaysValid, AlwaysValid, AlwaysValid, AlwaysValid,
                                                   AlwaysValid, AlwaysValid, AlwaysValid};
};

// The result of an evaluation: the object at the top of a pipeline.
class ObjectState {
 public:
  ObjectState() = default;
  explicit ObjectState(Object* object) : obj(object) {}
  Object* obj = nullptr;
};

class HOST3D_API GeomObject : public Object {
 public:
  SClass_ID SuperClassID() override;
  int CanRender() override;
};

class HOST3D_API SimpleObject : public GeomObject {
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

  // The host's ray test against the mesh at t: the nearest face the ray
  // enters from either side, with the face's unit normal.
  int IntersectRay(SceneTime t, Ray& ray, float& at, Point3& normal) override;

  virtual void GenerateMesh(SceneTime t) = 0;
  virtual int CanDisplay(SceneTime t);
  virtual void RefreshParamUI();
  virtual ParamDimension* ParameterDimension(int i);
  virtual CStr ParameterName(int i);

  // The host's way to the mesh: rebuilt when it is not valid at t.
  Mesh& GetMesh(SceneTime t);
  // The mesh of GetMesh, which stays the object's, whatever the view.
  Mesh* GetRenderMesh(SceneTime t, INode* node, View& view, BOOL& needDelete) override;

  IParamBlock* paramBlock = nullptr;
  Mesh meshCache;
  Interval meshValidity = EmptyInterval;
};
