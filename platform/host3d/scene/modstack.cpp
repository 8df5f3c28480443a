/*
 * Gives modifiers their defaults and runs a modifier stack over a base object. IDerivedObject
 * holds the base as reference 0, its last result as reference 1, and modifiers from 2 on, stored
 * bottom first. Eval evaluates the base, copies it, and applies each modifier from the bottom up,
 * converting the copy to a modifier's input class when needed. It keeps the final object as its
 * result.
 */
#include "modstack.h"

SClass_ID Modifier::SuperClassID() { return ModifierClass; }
Interval Modifier::LocalValidity(SceneTime) { return AlwaysValid; }
DWORD Modifier::InputChannels() { return 0; }
DWORD Modifier::OutputChannels() { return 0; }
// (0, 0): the modifier takes any object as it comes.
Class_ID Modifier::InputClass() { return Class_ID(0, 0); }

namespace {
const Class_ID derivedObjectClassID(0x2, 0);
const int kBaseRef = 0;
const int kResultRef = 1;
const int kFirstModifierRef = 2;

// The pipeline's copy as the modifier's input class, or null when it cannot
// be made one (the modifier is then passed by). A converted copy replaces the
// old one, which nobody else holds.
Object* AsInputOf(Modifier* modifier, Object* object, SceneTime t) {
  Class_ID wanted = modifier->InputClass();
  if (wanted == Class_ID(0, 0) || object->ClassID() == wanted) return object;
  if (!object->CanConvertToType(wanted)) return nullptr;
  Object* converted = object->ConvertToType(t, wanted);
  if (converted && converted != object) object->DeleteThis();
  return converted;
}
}  // namespace

IDerivedObject::IDerivedObject(Object* base) { MakeRefByID(AlwaysValid, kBaseRef, base); }

IDerivedObject::~IDerivedObject() { DeleteAllRefsFromMe(); }

Class_ID IDerivedObject::ClassID() { return derivedObjectClassID; }

// Takes the base's super-class, so a derived spline still counts as a shape.
SClass_ID IDerivedObject::SuperClassID() { return base_ ? base_->SuperClassID() : GeometryClass; }

ReferenceTarget* IDerivedObject::Clone(RemapDir& remap) {
  auto* copy = new IDerivedObject(static_cast<Object*>(remap.CloneRef(base_)));
  for (Modifier* modifier : modifiers_) copy->PushModifier(static_cast<Modifier*>(remap.CloneRef(modifier)));
  return copy;
}

int IDerivedObject::NumRefs() { return kFirstModifierRef + NumModifiers(); }

RefTargetHandle IDerivedObject::GetReference(int i) {
  if (i == kBaseRef) return base_;
  if (i == kResultRef) return result_;
  if (i >= kFirstModifierRef && i < NumRefs()) return modifiers_[i - kFirstModifierRef];
  return nullptr;
}

void IDerivedObject::SetReference(int i, RefTargetHandle target) {
  if (i == kBaseRef)
    base_ = static_cast<Object*>(target);
  else if (i == kResultRef)
    result_ = static_cast<Object*>(target);
  else if (i >= kFirstModifierRef && i < NumRefs())
    modifiers_[i - kFirstModifierRef] = static_cast<Modifier*>(target);
}

void IDerivedObject::PushModifier(Modifier* modifier, ModContext*, int before) {
  if (!modifier) return;
  // before counts down from the top. With three modifiers, 0 puts the new one on top at index 3,
  // and 1 puts it at index 2; too large a count clamps to the bottom.
  int position = NumModifiers() - (before < 0 ? 0 : before);
  if (position < 0) position = 0;
  modifiers_.insert(modifiers_.begin() + position, nullptr);
  MakeRefByID(AlwaysValid, kFirstModifierRef + position, modifier);
}

Modifier* IDerivedObject::GetModifier(int i) const {
  if (i < 0 || i >= NumModifiers()) return nullptr;
  // Index 0 is the top of the stack, which is the last entry in modifiers_.
  return modifiers_[NumModifiers() - 1 - i];
}

ObjectState IDerivedObject::Eval(SceneTime t) {
  if (!base_) return ObjectState();
  ObjectState state = base_->Eval(t);
  // Without modifiers, the base's own object is returned, not a copy.
  if (modifiers_.empty() || !state.obj) return state;
  auto* copy = static_cast<Object*>(state.obj->Clone(NoRemap()));
  // An object that cannot be copied cannot be changed: it goes up unchanged.
  if (!copy) return state;
  state.obj = copy;
  for (Modifier* modifier : modifiers_) {
    // A modifier whose input cannot be made is skipped, and the object passes on as it was.
    Object* input = AsInputOf(modifier, state.obj, t);
    if (!input) continue;
    state.obj = input;
    ModContext context;
    modifier->ApplyModifier(t, context, &state, nullptr);
  }
  // Held as the result reference, replacing the previous evaluation's result.
  ReplaceReference(kResultRef, state.obj, TRUE);
  return state;
}

IDerivedObject* CreateDerivedObject(Object* base) { return new IDerivedObject(base); }
