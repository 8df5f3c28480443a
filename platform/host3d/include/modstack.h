// Modifiers and derived objects: a derived object holds a base object and a
// stack of modifiers; evaluating it gives a copy of the base object changed
// by each modifier in turn, from the bottom of the stack up.
#pragma once

#include <vector>

#include "object.h"

class INode;

// What a modifier knows of where it is applied (nothing the stand-in uses).
class ModContext {};

class HOST3D_API Modifier : public BaseObject {
 public:
  SClass_ID SuperClassID() override;

  // The interval over which the modifier's own effect is constant at t.
  virtual Interval LocalValidity(SceneTime t);
  virtual DWORD InputChannels();
  virtual DWORD OutputChannels();
  // The class of object the modifier works on; the derived object converts
  // its input to it first when the input is of another class and can be.
  virtual Class_ID InputClass();
  // Changes state->obj, the pipeline's own copy, in place.
  virtual void ApplyModifier(SceneTime t, ModContext& context, ObjectState* state, INode* node) = 0;
};

class HOST3D_API IDerivedObject : public Object {
 public:
  explicit IDerivedObject(Object* base);
  ~IDerivedObject() override;

  Class_ID ClassID() override;
  SClass_ID SuperClassID() override;
  ReferenceTarget* Clone(RemapDir& remap) override;
  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle target) override;

  // Puts the modifier on the stack: at the top for before 0 (the default),
  // else below the `before` topmost modifiers. The context is not used.
  void PushModifier(Modifier* modifier, ModContext* context = nullptr, int before = 0);
  int NumModifiers() const { return int(modifiers_.size()); }
  // Modifier i counted from the top of the stack.
  Modifier* GetModifier(int i) const;
  Object* GetObjRef() const { return base_; }

  // The base object's state changed by every modifier. The result is an
  // object the derived object keeps as one of its references until the next
  // evaluation; whoever else references it keeps it alive beyond that.
  ObjectState Eval(SceneTime t) override;

 private:
  // References: 0 the base object, 1 the last result, 2... the modifiers from
  // the bottom of the stack up.
  Object* base_ = nullptr;
  Object* result_ = nullptr;
  std::vector<Modifier*> modifiers_;
};

HOST3D_API IDerivedObject* CreateDerivedObject(Object* base);
