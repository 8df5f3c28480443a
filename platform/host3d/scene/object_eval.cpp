/*
 * Gives Object its default evaluation and conversion, which only return the object itself for its
 * own class ID, and one shared RemapDir that never records or finds mappings.
 */
#include "object.h"

ObjectState Object::Eval(SceneTime) { return ObjectState(this); }

int Object::CanConvertToType(Class_ID type) { return type == ClassID(); }

Object* Object::ConvertToType(SceneTime, Class_ID type) { return type == ClassID() ? this : nullptr; }

namespace {

class NoRemapDir : public RemapDir {
 public:
  RefTargetHandle FindMapping(RefTargetHandle) override { return nullptr; }
  void AddEntry(RefTargetHandle, RefTargetHandle) override {}
};

}  // namespace

RemapDir& NoRemap() {
  static NoRemapDir remap;
  return remap;
}
