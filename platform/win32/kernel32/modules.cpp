// Module loading: each module is a shared object opened with RTLD_LOCAL, so it
// keeps its own statics as a DLL does. The loader calls the module's DllMain
// at attach and detach; a refused attach fails the load.
#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "module_table.h"

namespace fs = std::filesystem;

namespace standin {

namespace {

std::string ExecutablePath() {
  std::error_code error;
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string BaseName(const std::string& path) { return fs::path(path).filename().string(); }

// Windows adds ".dll" to a bare name; a trailing dot means "no extension".
std::string WithDefaultExtension(std::string name) {
  if (!name.empty() && name.back() == '.') {
    name.pop_back();
    return name;
  }
  if (fs::path(name).extension().empty()) name += ".dll";
  return name;
}

// A name the file system cannot look up (a part too long for a file name)
// names no file.
bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// The search order for a bare file name: the program's folder, then the
// current folder (the system folders of Windows have no counterpart here).
std::string Locate(const std::string& fileName) {
  if (fileName.find('/') != std::string::npos) return Exists(fileName) ? fileName : std::string();
  const fs::path candidates[] = {fs::path(ExecutablePath()).parent_path() / fileName, fs::current_path() / fileName};
  for (const fs::path& candidate : candidates)
    if (Exists(candidate)) return candidate.string();
  return std::string();
}

typedef BOOL(WINAPI* EntryPoint)(HINSTANCE, DWORD, LPVOID);

}  // namespace

ModuleTable& ModuleTable::Instance() {
  static ModuleTable table;
  return table;
}

LoadedModule* ModuleTable::Program() {
  if (!program_) {
    program_ = std::make_unique<LoadedModule>();
    program_->path = ExecutablePath();
    program_->dl = dlopen(nullptr, RTLD_NOW);
    program_->refs = 1;
  }
  return program_.get();
}

LoadedModule* ModuleTable::Find(HMODULE handle) {
  if (!handle) return Program();
  for (auto& module : modules_)
    if (reinterpret_cast<HMODULE>(module.get()) == handle) return module.get();
  if (program_ && reinterpret_cast<HMODULE>(program_.get()) == handle) return program_.get();
  return nullptr;
}

LoadedModule* ModuleTable::FindByPath(const std::string& path) {
  std::error_code error;
  for (auto& module : modules_)
    if (fs::equivalent(module->path, path, error)) return module.get();
  return nullptr;
}

LoadedModule* ModuleTable::FindByBaseName(const std::string& name) {
  for (auto& module : modules_)
    if (strcasecmp(BaseName(module->path).c_str(), name.c_str()) == 0) return module.get();
  if (strcasecmp(BaseName(Program()->path).c_str(), name.c_str()) == 0) return Program();
  return nullptr;
}

void ModuleTable::Remove(LoadedModule* module) {
  for (auto it = modules_.begin(); it != modules_.end(); ++it)
    if (it->get() == module) {
      modules_.erase(it);
      return;
    }
}

LoadedModule* ModuleTable::Add(std::unique_ptr<LoadedModule> module) {
  modules_.push_back(std::move(module));
  return modules_.back().get();
}

}  // namespace standin

using standin::LoadedModule;
using standin::ModuleTable;

namespace {

BOOL CallEntry(LoadedModule* module, DWORD reason) {
  auto entry = reinterpret_cast<standin::EntryPoint>(dlsym(module->dl, "DllMain"));
  if (!entry) return TRUE;
  return entry(reinterpret_cast<HINSTANCE>(module), reason, nullptr);
}

}  // namespace

extern "C" HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string path = standin::Locate(standin::WithDefaultExtension(fileName));
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ModuleTable& table = ModuleTable::Instance();
  if (LoadedModule* loaded = table.FindByPath(path)) {
    ++loaded->refs;
    return reinterpret_cast<HMODULE>(loaded);
  }
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  auto module = std::make_unique<LoadedModule>();
  module->path = std::filesystem::absolute(path).string();
  module->dl = dl;
  module->refs = 1;
  LoadedModule* added = table.Add(std::move(module));
  if (!CallEntry(added, DLL_PROCESS_ATTACH)) {
    // As Windows does for a refused attach: the module hears the detach
    // and is unloaded.
    CallEntry(added, DLL_PROCESS_DETACH);
    table.Remove(added);
    dlclose(dl);
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(added);
}

extern "C" BOOL WINAPI FreeLibrary(HMODULE handle) {
  ModuleTable& table = ModuleTable::Instance();
  LoadedModule* module = handle ? table.Find(handle) : nullptr;
  if (!module || module == table.Program()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (--module->refs > 0) return TRUE;
  CallEntry(module, DLL_PROCESS_DETACH);
  void* dl = module->dl;
  table.Remove(module);
  dlclose(dl);
  return TRUE;
}

extern "C" FARPROC WINAPI GetProcAddress(HMODULE handle, LPCSTR procName) {
  LoadedModule* module = ModuleTable::Instance().Find(handle);
  if (!module || !procName || IS_INTRESOURCE(procName)) {
    SetLastError(module ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = dlsym(module->dl, procName);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

extern "C" HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  ModuleTable& table = ModuleTable::Instance();
  if (!moduleName) return reinterpret_cast<HMODULE>(table.Program());
  std::string name = standin::BaseName(standin::WithDefaultExtension(moduleName));
  if (LoadedModule* module = table.FindByBaseName(name)) return reinterpret_cast<HMODULE>(module);
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

extern "C" DWORD WINAPI GetModuleFileNameA(HMODULE handle, LPSTR fileName, DWORD size) {
  LoadedModule* module = ModuleTable::Instance().Find(handle);
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::string& path = module->path;
  if (path.size() < size) {
    std::memcpy(fileName, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
  }
  // Truncated and terminated, returning the buffer size, as Windows XP on.
  std::memcpy(fileName, path.c_str(), size - 1);
  fileName[size - 1] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}
