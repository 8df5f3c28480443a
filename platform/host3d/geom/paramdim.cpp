#include "paramdim.h"

namespace {
const float DegreesPerRadian = 57.29578f;

class AngleDimension : public ParamDimension {
 public:
  float Convert(float value) override { return value * DegreesPerRadian; }
  float UnConvert(float value) override { return value / DegreesPerRadian; }
};

// Each dimension is its own object, so that a parameter reports the one it
// is measured in, even where two show their values alike.
ParamDimension plainDimension;
ParamDimension worldDimension;
ParamDimension segmentsDimension;
ParamDimension normalizedDimension;
AngleDimension angleDimension;
}  // namespace

ParamDimension::~ParamDimension() = default;
float ParamDimension::Convert(float value) { return value; }
float ParamDimension::UnConvert(float value) { return value; }

// World units, segment counts and fractions are shown as stored.
ParamDimension* defaultDim = &plainDimension;
ParamDimension* stdWorldDim = &worldDimension;
ParamDimension* stdAngleDim = &angleDimension;
ParamDimension* stdSegmentsDim = &segmentsDimension;
ParamDimension* stdNormalizedDim = &normalizedDimension;
