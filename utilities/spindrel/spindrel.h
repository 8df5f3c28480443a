// The flip-direction modifier: put on a spline shape, it turns the direction
// of every spline (each spline's first knot becomes its last) and leaves the
// knots where they are. Its block holds one integer the scene keeps and
// nothing reads; its rollup shows only what the modifier is.
#pragma once

#include "interface.h"
#include "iparamm.h"
#include "modstack.h"
#include "splshape.h"

const Class_ID FlipDirectionClassID(0x1C450E5B, 0x2E0E0901);

class FlipDirectionModifier : public Modifier {
 public:
  FlipDirectionModifier();
  ~FlipDirectionModifier() override;

  void QueryClassName(CStr& name) override;
  Class_ID ClassID() override;
  void BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous) override;
  void EndEditParams(IObjParam* ip, DWORD flags, Animatable* next) override;
  int NumSubs() override;
  Animatable* SubAnim(int i) override;
  CStr SubAnimName(int i) override;

  IOResult Load(ILoad* iload) override;
  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle target) override;
  RefResult NotifyRefChanged(Interval changeInterval, RefTargetHandle target, PartID& part,
                             RefMessage message) override;
  ReferenceTarget* Clone(RemapDir& remap) override;

  CStr ObjectTitle() override;
  IParamArray* GetParamBlock() override;
  int GetParamBlockIndex(int id) override;

  Interval LocalValidity(SceneTime t) override;
  DWORD InputChannels() override;
  DWORD OutputChannels() override;
  void ApplyModifier(SceneTime t, ModContext& context, ObjectState* state, INode* node) override;
  Class_ID InputClass() override;

  IParamBlock* pblock = nullptr;
};

// Turns every spline of the shape around, then brings its selections and
// cached geometry up to date.
void FlipAllSplines(BezierShape& shape);
