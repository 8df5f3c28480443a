// The Moebius strip: a strip bent into an upright ring whose cross-section
// turns a whole number of half turns on the way round, built as two
// coincident layers of opposite winding so that it shows from both sides.
#pragma once

#include "ownrollups.h"

// Parameter indices (each entry's id equals its index).
enum MoebiusParam {
  MoebiusLength = 0,
  MoebiusWidth,
  MoebiusLsegs,
  MoebiusWsegs,
  MoebiusLoops,
  MoebiusAngle,
  MoebiusParamCount
};

const Class_ID MoebiusClassID(0x04B567F1, 0x63E96DAB);

class MoebiusObject : public FramedObject<MoebiusObject, OwnRollupsObject> {
 public:
  MoebiusObject();

  Class_ID ClassID() override;
  CStr ObjectTitle() override;
  void GenerateMesh(SceneTime t) override;
  ParamDimension* ParameterDimension(int i) override;
  CStr ParameterName(int i) override;
};
