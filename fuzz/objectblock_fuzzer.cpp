// An object's saved block (its parameter block with layout, version, values
// and keys) loaded into a new object as the host loads a scene, the version
// converters run, then its mesh built at two times. OBJECT_MODULE names the
// module; each object is its own harness.
#include <memory>

#include "host3dmodule.h"
#include "ioapi.h"
#include "object.h"

namespace {

SimpleObject* NewObject() {
  return dynamic_cast<SimpleObject*>(static_cast<Animatable*>(fuzzing::ModuleClass(OBJECT_MODULE)->NewInstance(FALSE)));
}

// A new object saved as the host saves a scene.
void WriteSeeds(const std::string& folder) {
  SimpleObject* object = NewObject();
  ISave isave;
  if (SaveReferenceMaker(&isave, object) == IoOk) fuzzing::Seed(folder, "default.blk", isave.Bytes());
  object->DeleteThis();
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SimpleObject* object = NewObject();
  ILoad iload(fuzzing::Bytes(data, data + size));
  if (LoadReferenceMaker(&iload, object) == IoOk)
    for (SceneTime t : {SceneTime(0), SceneTime(4800)}) object->GetMesh(t);
  object->DeleteThis();
  return 0;
}
