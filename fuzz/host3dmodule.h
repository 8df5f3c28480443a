// The 3D host's module a harness drives, loaded once for the process's life.
#pragma once

#include <memory>

#include "fuzzing.h"
#include "plugapi.h"

namespace fuzzing {

// The class of the harness's one module, in the build's bin folder; a module
// that does not load ends the process, as no run means anything without it.
inline PluginClassDescriptor* ModuleClass(const std::string& file) {
  std::string error;
  static std::unique_ptr<PluginModule> module = PluginModule::Load(ModulePath(file), &error);
  if (!module) {
    fprintf(stderr, "%s\n", error.c_str());
    abort();
  }
  return module->ClassDesc(0);
}

}  // namespace fuzzing
