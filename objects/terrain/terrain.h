// The terrain slab: a closed block whose top is a height field with one
// peak, seeded so that the same parameters always give the same surface.
#pragma once

#include "ownrollups.h"

// Parameter indices (each entry's id equals its index).
enum TerrainParam {
  TerrainLength = 0,
  TerrainWidth,
  TerrainLsegs,
  TerrainWsegs,
  TerrainSeed,
  TerrainPert,
  TerrainPeakX,
  TerrainPeakY,
  TerrainParamCount
};

const Class_ID TerrainClassID(0x2E642712, 0x030007BF);

class TerrainObject : public FramedObject<TerrainObject, OwnRollupsObject> {
 public:
  TerrainObject();

  Class_ID ClassID() override;
  CStr ObjectTitle() override;
  void GenerateMesh(SceneTime t) override;
  ParamDimension* ParameterDimension(int i) override;
  CStr ParameterName(int i) override;
};
