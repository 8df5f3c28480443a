/*
 * Loads a module and hands back its class 0 only when that class has the wanted superclass.
 * NewModuleObject builds on it to make one SimpleObject instance. Each failure prints its reason
 * on standard error and yields null.
 */
#include <cstdio>

#include "commands.h"
#include "object.h"

PluginClassDescriptor* LoadModuleClass(const std::string& path, SClass_ID superClass, const char* kind,
                                       std::unique_ptr<PluginModule>* module) {
  std::string error;
  *module = PluginModule::Load(path, &error);
  if (!*module) {
    std::fprintf(stderr, "host3d: %s\n", error.c_str());
    return nullptr;
  }
  PluginClassDescriptor* descriptor = (*module)->ClassDesc(0);
  // On this refusal *module still holds the loaded module, so the caller's pointer releases it.
  if (!descriptor || descriptor->SuperClassID() != superClass) {
    std::fprintf(stderr, "host3d: %s: class 0 is no %s\n", path.c_str(), kind);
    return nullptr;
  }
  return descriptor;
}

SimpleObject* NewModuleObject(const std::string& path, std::unique_ptr<PluginModule>* module, bool needsBlock) {
  PluginClassDescriptor* descriptor = LoadModuleClass(path, GeometryClass, "procedural object", module);
  if (!descriptor) return nullptr;
  // Geometry classes hand out their instances as Animatable pointers.
  auto* instance = static_cast<Animatable*>(descriptor->NewInstance(FALSE));
  auto* object = dynamic_cast<SimpleObject*>(instance);
  // An instance that is no SimpleObject, or lacks a parameter block when one is asked for, is
  // deleted below and yields null.
  if (object && (object->paramBlock || !needsBlock)) return object;
  std::fprintf(stderr, "host3d: %s: class 0 is no procedural object%s\n", path.c_str(),
               needsBlock ? " with a parameter block" : "");
  if (instance) instance->DeleteThis();
  return nullptr;
}
