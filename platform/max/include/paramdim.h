// Parameter dimensions: how a value stored in a parameter block is shown to
// the user. Convert gives the shown value, UnConvert the stored one.
#pragma once

#include "maxexport.h"

class MAXAPI ParamDimension {
 public:
  virtual ~ParamDimension();
  virtual float Convert(float value);
  virtual float UnConvert(float value);
};

// The host's dimensions. Angles are stored in radians and shown in degrees;
// the others show what they store.
extern MAXAPI ParamDimension* defaultDim;
extern MAXAPI ParamDimension* stdWorldDim;
extern MAXAPI ParamDimension* stdAngleDim;
extern MAXAPI ParamDimension* stdSegmentsDim;
extern MAXAPI ParamDimension* stdNormalizedDim;
