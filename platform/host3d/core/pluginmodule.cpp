/*
 * Loads a plug-in library and binds its four required exports, giving either a ready module or
 * null with a one-line reason in *error.
 */
#include "plugapi.h"

namespace {

// Two loader codes share one text; any other code is shown by its number.
std::string LoadFailure(DWORD error) {
  switch (error) {
    case ERROR_MOD_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
      return "not found or not a loadable module";
    case ERROR_DLL_INIT_FAILED:
      return "its entry routine refused to attach";
    default:
      return "error " + std::to_string(error);
  }
}

template <class Proc>
bool Resolve(HMODULE module, const char* name, Proc* proc, std::string* missing) {
  *proc = reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  // Only the first missing name is kept, because later calls find missing already set; all four
  // are still looked up.
  if (!*proc && missing->empty()) *missing = name;
  return *proc != nullptr;
}

}  // namespace

std::unique_ptr<PluginModule> PluginModule::Load(const std::string& path, std::string* error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) {
    *error = path + ": cannot load: " + LoadFailure(GetLastError());
    return nullptr;
  }
  std::unique_ptr<PluginModule> plugin(new PluginModule);
  plugin->module_ = module;
  plugin->path_ = path;
  std::string missing;
  Resolve(module, "LibDescription", &plugin->description_, &missing);
  Resolve(module, "LibNumberClasses", &plugin->numberClasses_, &missing);
  Resolve(module, "LibClassDesc", &plugin->classDesc_, &missing);
  Resolve(module, "LibVersion", &plugin->version_, &missing);
  // Returning null here destroys plugin, and its destructor frees the library.
  if (!missing.empty()) {
    *error = path + ": not a plug-in module: missing export " + missing;
    return nullptr;
  }
  // A module with every export but no class descriptor at index 0 is refused too.
  if (!plugin->ClassDesc(0)) {
    *error = path + ": LibClassDesc(0) gives no class descriptor";
    return nullptr;
  }
  return plugin;
}

PluginModule::~PluginModule() {
  if (module_) FreeLibrary(module_);
}
