// The torus knot: a tube swept along a knot curve or a warped circle.
#pragma once

#include "objectframe.h"

// Parameter indices (each entry's id equals its index).
enum KnotParam {
  KnotRadius = 0,
  KnotRadius2,
  KnotRotation,
  KnotTwist,
  KnotSegments,
  KnotSides,
  KnotSmooth,
  KnotSliceOn,
  KnotP,
  KnotQ,
  KnotEcentricity,
  KnotLumps,
  KnotLumpHeight,
  KnotBaseCurve,
  KnotGenerateUV,
  KnotUTile,
  KnotVTile,
  KnotUOffset,
  KnotVOffset,
  KnotWarpHeight,
  KnotWarpFrequency,
  KnotParamCount
};

const Class_ID KnotClassID(0x720, 0);

class KnotObject : public FramedObject<KnotObject>, public CreationValueArray {
 public:
  KnotObject();

  Class_ID ClassID() override;
  void BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) override;
  void EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) override;
  IOResult Load(ILoad* iload) override;
  CreationCallback* CreationHandler() override;
  CStr ObjectTitle() override;
  void GenerateMesh(SceneTime t) override;
  int CanDisplay(SceneTime t) override;
  void RefreshParamUI() override;
  ParamDimension* ParameterDimension(int i) override;
  CStr ParameterName(int i) override;

  // Class statics: the creation values (0 Diameter, 1 Radius).
  static int creationMethod;
  static Point3 keyedPosition;
  static float keyedRadius;
  static float keyedRadius2;
  static ClassRollups rollups;
};

// Reads the parameters a knot keeps for the next one into their class statics.
void KeepKnotDefaults(IParamBlock* block, SceneTime t);
