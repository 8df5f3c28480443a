// The host's noise modifier: displaces the knots of spline shapes (their
// handles move with them) by the solid noise at each knot. Other objects
// pass through unchanged.
#include "hostclass.h"
#include "iparamb.h"
#include "modstack.h"
#include "noise.h"
#include "splshape.h"

namespace {

// Each value is also the last field of its noiseParams entry, so the enum and the table must keep
// the same order.
enum NoiseParam {
  kSeed = 0,
  kScale = 1,
  kFractal = 2,
  kRoughness = 3,
  kIterations = 4,
  kAnimate = 5,
  kFrequency = 6,
  kPhase = 7,
  kStrength = 8,
};

// Entries 5 to 7 complete the block's layout; the stand-in's noise does not
// move over time, so nothing reads them.
const ParamBlockDescID noiseParams[] = {
    {ParamInt, nullptr, TRUE, kSeed},         {ParamFloat, nullptr, TRUE, kScale},
    {ParamInt, nullptr, FALSE, kFractal},     {ParamFloat, nullptr, TRUE, kRoughness},
    {ParamFloat, nullptr, TRUE, kIterations}, {ParamInt, nullptr, FALSE, kAnimate},
    {ParamFloat, nullptr, TRUE, kFrequency},  {ParamInt, nullptr, TRUE, kPhase},
    {ParamPoint3, nullptr, TRUE, kStrength},
};
// Derived from the table, so adding an entry updates the count passed to CreateParameterBlock.
const int kNoiseParamCount = int(sizeof(noiseParams) / sizeof(noiseParams[0]));
const DWORD kNoiseVersion = 0;

class NoiseModifier : public Modifier {
 public:
  // block_ is used on the next line, so the reference set here must already have stored the new
  // block in block_ through SetReference. The values put at time 0 match the NoiseSettings
  // defaults.
  NoiseModifier() {
    MakeRefByID(AlwaysValid, 0, CreateParameterBlock(noiseParams, kNoiseParamCount, kNoiseVersion));
    block_->PutValue(kScale, 0, 100.0f);
    block_->PutValue(kIterations, 0, 6.0f);
  }
  ~NoiseModifier() override { DeleteAllRefsFromMe(); }

  Class_ID ClassID() override { return noiseModClassID; }
  CStr ObjectTitle() override { return CStr("Noise"); }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int) override { return block_; }
  // There is a single reference, so the index is not checked.
  void SetReference(int, RefTargetHandle target) override { block_ = static_cast<IParamBlock*>(target); }
  IParamArray* GetParamBlock() override { return block_; }

  // The copy's constructor makes a block of its own, which is then replaced by a clone of this
  // one, so the two modifiers do not share parameters.
  ReferenceTarget* Clone(RemapDir& remap) override {
    auto* copy = new NoiseModifier;
    copy->ReplaceReference(0, remap.CloneRef(block_), TRUE);
    return copy;
  }

  // Knots are moved in place, each by the noise sampled at its own undisplaced position, so moving
  // a knot does not change what a later knot samples.
  void ApplyModifier(SceneTime t, ModContext&, ObjectState* state, INode*) override {
    auto* shape = dynamic_cast<SplineShape*>(state->obj);
    if (!shape || !block_) return;
    NoiseSettings settings = Settings(t);
    for (Spline3D* spline : shape->shapeData.splines)
      for (int k = 0; k < spline->KnotCount(); ++k) {
        Point3 p = spline->GetKnotPoint(k);
        spline->SetKnotPoint(k, p + NoiseDisplacement(p, settings));
      }
  }

 private:
  // fractal stays an int flag and iterations a float; FractalNoise truncates iterations to a whole
  // octave count.
  NoiseSettings Settings(SceneTime t) {
    NoiseSettings settings;
    Interval valid = AlwaysValid;
    block_->ReadValue(kSeed, t, settings.seed, valid);
    block_->ReadValue(kScale, t, settings.scale, valid);
    block_->ReadValue(kFractal, t, settings.fractal, valid);
    block_->ReadValue(kRoughness, t, settings.roughness, valid);
    block_->ReadValue(kIterations, t, settings.iterations, valid);
    block_->ReadValue(kStrength, t, settings.strength, valid);
    return settings;
  }

  IParamBlock* block_ = nullptr;
};

Animatable* MakeNoiseModifier() { return new NoiseModifier; }

// The comma operator lets registration run while this file's statics are initialised, with nothing
// else calling it.
const bool registered = (RegisterHostClass(ModifierClass, noiseModClassID, MakeNoiseModifier), true);

}  // namespace
