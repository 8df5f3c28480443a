// The loader's table of loaded modules. An HMODULE is the address of its
// LoadedModule; the program itself is a module too (GetModuleHandleA(NULL)).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "standin/resources.h"

namespace standin {

struct LoadedModule {
  std::string path;
  void* dl = nullptr;
  int refs = 0;
  bool resourcesParsed = false;
  std::vector<Resource> resources;
};

class ModuleTable {
 public:
  static ModuleTable& Instance();
  LoadedModule* Program();
  LoadedModule* Find(HMODULE handle);  // null handle: the program
  LoadedModule* FindByPath(const std::string& path);
  LoadedModule* FindByBaseName(const std::string& name);
  LoadedModule* Add(std::unique_ptr<LoadedModule> module);
  void Remove(LoadedModule* module);

 private:
  std::unique_ptr<LoadedModule> program_;
  std::vector<std::unique_ptr<LoadedModule>> modules_;
};

}  // namespace standin
