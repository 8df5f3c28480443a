// Parameter dimensions: how a value stored in a parameter block is shown to
// the user. Convert gives the shown value, UnConvert the stored one.
#pragma once

#include "host3dexport.h"

class HOST3D_API ParamDimension {
 public:
  virtual ~ParamDimension();
  virtual float Convert(float value);
  virtual float UnConvert(float value);
};

// The host's dimensions. Angles are stored in radians and shown in degrees;
// the others show what they store.
extern HOST3D_API ParamDimension* defaultDim;
extern HOST3D_API ParamDimension* stdWorldDim;
extern HOST3D_API ParamDimension* stdAngleDim;
extern HOST3D_API ParamDimension* stdSegmentsDim;
extern HOST3D_API ParamDimension* stdNormalizedDim;
