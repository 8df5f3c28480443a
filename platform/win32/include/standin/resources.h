// The stand-in's view of a module's compiled resources (.res bytes), for the
// parts of the stand-in that build dialogs, strings and bitmaps from them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace standin {

// A resource type or name: a 16-bit id or a text (compared without case).
struct ResourceKey {
  bool isId = false;
  WORD id = 0;
  std::string text;

  static ResourceKey From(LPCSTR nameOrId);
  bool Matches(const ResourceKey& other) const;
};

struct Resource {
  ResourceKey type;
  ResourceKey name;
  WORD language = 0;
  const BYTE* data = nullptr;
  DWORD size = 0;
};

// Parses the bytes of a .res file; throws std::runtime_error on a malformed one.
std::vector<Resource> ParseResourceFile(const BYTE* bytes, size_t size);

// The resources of a loaded module (or of the program for a null handle).
const std::vector<Resource>& ModuleResources(HMODULE module);

// The resource's bytes, or null when the module has no such resource.
const Resource* FindModuleResource(HMODULE module, LPCSTR name, LPCSTR type);

}  // namespace standin
