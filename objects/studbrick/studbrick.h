// The toy brick: a block of X by Y square cells with an open stud standing
// on the top over the centre of every cell.
#pragma once

#include "objectframe.h"

// Parameter indices (each entry's id equals its index).
enum BrickParam {
  BrickXSquares = 0,
  BrickYSquares,
  BrickSquareSize,
  BrickHeight,
  BrickCylHeight,
  BrickCylRadius,
  BrickCylSegments,
  BrickParamCount
};

const Class_ID BrickClassID(0x6F7301FF, 0x2AED0084);

class BrickObject : public FramedObject<BrickObject> {
 public:
  BrickObject();

  Class_ID ClassID() override;
  void BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) override;
  void EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) override;
  IOResult Load(ILoad* iload) override;
  CreationCallback* CreationHandler() override;
  CStr ObjectTitle() override;
  void GenerateMesh(SceneTime t) override;
  void RefreshParamUI() override;
  ParamDimension* ParameterDimension(int i) override;
  CStr ParameterName(int i) override;

  // Class statics: the "Brik Parameters" rollup and the interface it was
  // made for.
  static ClassRollups rollups;
};
