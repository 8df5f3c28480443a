// The super-ellipsoid: a closed surface whose latitude and longitude
// profiles are bent by two exponents, from a box through a sphere to a star.
#pragma once

#include "objectframe.h"

// Parameter indices (each entry's id equals its index).
enum SuperEllipsoidParam {
  SuperRadius = 0,
  SuperS1,        // latitude exponent
  SuperS2,        // longitude exponent
  SuperSegments,  // steps per quarter turn
  SuperParamCount
};

const Class_ID SuperEllipsoidClassID(0, 0x03846F7B);

class SuperEllipsoidObject : public FramedObject<SuperEllipsoidObject> {
 public:
  SuperEllipsoidObject();

  Class_ID ClassID() override;
  void BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) override;
  void EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) override;
  CreationCallback* CreationHandler() override;
  CStr ObjectTitle() override;
  void GenerateMesh(SceneTime t) override;
  void RefreshParamUI() override;
  ParamDimension* ParameterDimension(int i) override;
  CStr ParameterName(int i) override;

  // The class's one rollup, "Parameters".
  static ClassRollups rollups;
};
