/*
 * Defines how a stored parameter value is shown. The base dimension shows the value unchanged,
 * while the angle dimension converts radians to degrees and back. The exported pointers share
 * these two instances.
 */
#include "paramdim.h"

namespace {
const float DegreesPerRadian = 57.29578f;

class AngleDimension : public ParamDimension {
 public:
  // E.g. a stored 1.5707964 (pi/2) is shown as 90.
  float Convert(float value) override { return value * DegreesPerRadian; }
  float UnConvert(float value) override { return value / DegreesPerRadian; }
};

ParamDimension identityDimension;
AngleDimension angleDimension;
}  // namespace

ParamDimension::~ParamDimension() = default;
float ParamDimension::Convert(float value) { return value; }
float ParamDimension::UnConvert(float value) { return value; }

// World units, segment counts and fractions are shown as stored.
ParamDimension* defaultDim = &identityDimension;
ParamDimension* stdWorldDim = &identityDimension;
ParamDimension* stdAngleDim = &angleDimension;
ParamDimension* stdSegmentsDim = &identityDimension;
ParamDimension* stdNormalizedDim = &identityDimension;
