// The sphere registered as "Metaball": a latitude-longitude sphere that can
// be smoothed, cut to a hemisphere and set on its pivot.
#pragma once

#include "objectframe.h"

// Parameter indices (each entry's id equals its index).
enum MetaballParam {
  MetaballRadius = 0,
  MetaballSegments,
  MetaballSmooth,
  MetaballHemisphere,
  MetaballSquash,  // 0 chops the bottom off, 1 squashes the rings into the rest
  MetaballBaseToPivot,
  MetaballStrength,  // stored, animated and kept, but shaping nothing
  MetaballParamCount
};

const Class_ID MetaballClassID(0x454B3CF1, 0x238C2A07);

class MetaballObject : public FramedObject<MetaballObject>, public CreationValueArray {
 public:
  MetaballObject();

  Class_ID ClassID() override;
  void BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) override;
  void EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) override;
  IOResult Load(ILoad* iload) override;
  CreationCallback* CreationHandler() override;
  CStr ObjectTitle() override;
  int IntersectRay(SceneTime t, Ray& ray, float& at, Point3& normal) override;
  void GenerateMesh(SceneTime t) override;
  int CanDisplay(SceneTime t) override;
  void RefreshParamUI() override;
  ParamDimension* ParameterDimension(int i) override;
  CStr ParameterName(int i) override;

  // Class statics: the creation values (method 0 Diameter, 1 Radius).
  static int creationMethod;
  static Point3 keyedPosition;
  static float keyedRadius;
  static ClassRollups rollups;
};

// Reads the parameters a sphere keeps for the next one into their class statics.
void KeepMetaballDefaults(IParamBlock* block, SceneTime t);
