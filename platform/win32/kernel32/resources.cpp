// Resources: a module's compiled .res bytes are linked into it (symbols
// module_resources and module_resources_size) and parsed on first use.
#include <dlfcn.h>
#include <strings.h>

#include <cstring>
#include <stdexcept>

#include "module_table.h"

namespace standin {

namespace {

// Little-endian reads done byte by byte, so they work at any alignment and on any host byte order.
WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
DWORD ReadDword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

// A type or name field: 0xFFFF and an id, or a zero-terminated UTF-16 text
// (resource names are ASCII in practice; other characters become '?').
const BYTE* ReadKey(const BYTE* p, const BYTE* end, ResourceKey& key) {
  // Every read checks the bytes left before it; a field that would run past end throws.
  if (end - p < 2) throw std::runtime_error("resource header cut short");
  if (ReadWord(p) == 0xFFFF) {
    if (end - p < 4) throw std::runtime_error("resource header cut short");
    key.isId = true;
    key.id = ReadWord(p + 2);
    return p + 4;
  }
  for (;;) {
    if (end - p < 2) throw std::runtime_error("resource name not terminated");
    WORD c = ReadWord(p);
    p += 2;
    if (c == 0) return p;
    key.text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
}

// Rounds up to a multiple of 4: 13 gives 16, 16 stays 16.
size_t Align4(size_t n) { return (n + 3) & ~static_cast<size_t>(3); }

}  // namespace

ResourceKey ResourceKey::From(LPCSTR nameOrId) {
  ResourceKey key;
  if (IS_INTRESOURCE(nameOrId)) {
    key.isId = true;
    key.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(nameOrId));
  } else if (nameOrId[0] == '#') {
    key.isId = true;
    key.id = static_cast<WORD>(std::strtoul(nameOrId + 1, nullptr, 10));
  } else {
    key.text = nameOrId;
  }
  return key;
}

bool ResourceKey::Matches(const ResourceKey& other) const {
  // An id never matches a text name; texts compare without case.
  if (isId != other.isId) return false;
  return isId ? id == other.id : strcasecmp(text.c_str(), other.text.c_str()) == 0;
}

std::vector<Resource> ParseResourceFile(const BYTE* bytes, size_t size) {
  std::vector<Resource> resources;
  const BYTE* p = bytes;
  const BYTE* end = bytes + size;
  while (end - p >= 8) {
    DWORD dataSize = ReadDword(p);
    DWORD headerSize = ReadDword(p + 4);
    // Sizes are checked by subtracting from the bytes left, so a huge dataSize or headerSize
    // cannot wrap the sum; a header under 16 bytes is refused too.
    if (headerSize < 16 || headerSize > static_cast<size_t>(end - p) ||
        dataSize > static_cast<size_t>(end - p) - headerSize)
      throw std::runtime_error("resource entry runs past the end of the file");
    const BYTE* headerEnd = p + headerSize;
    Resource resource;
    const BYTE* q = ReadKey(p + 8, headerEnd, resource.type);
    q = ReadKey(q, headerEnd, resource.name);
    // Padding after the name is aligned from the file start; the fixed fields follow, with the
    // language word 6 bytes in, after the data version and memory flags.
    q = bytes + Align4(q - bytes);
    if (headerEnd - q >= 8) resource.language = ReadWord(q + 6);
    resource.data = headerEnd;
    resource.size = dataSize;
    // The leading entry of every .res has type 0 and no data.
    if (!(resource.type.isId && resource.type.id == 0)) resources.push_back(resource);
    // The next entry starts at this entry's data end rounded up to 4, counted from the file start.
    p = bytes + Align4((headerEnd - bytes) + dataSize);
  }
  return resources;
}

const std::vector<Resource>& ModuleResources(HMODULE handle) {
  static const std::vector<Resource> none;
  LoadedModule* module = ModuleTable::Instance().Find(handle);
  if (!module) return none;
  if (!module->resourcesParsed) {
    // The flag is set before parsing, so a module without the two symbols is searched only once.
    module->resourcesParsed = true;
    auto bytes = static_cast<const BYTE*>(dlsym(module->dl, "module_resources"));
    auto size = static_cast<const size_t*>(dlsym(module->dl, "module_resources_size"));
    if (bytes && size) module->resources = ParseResourceFile(bytes, *size);
  }
  return module->resources;
}

const Resource* FindModuleResource(HMODULE module, LPCSTR name, LPCSTR type) {
  ResourceKey nameKey = ResourceKey::From(name);
  ResourceKey typeKey = ResourceKey::From(type);
  // The first entry in file order with matching type and name wins; the pointer points into the
  // module's parsed list.
  for (const Resource& resource : ModuleResources(module))
    if (resource.type.Matches(typeKey) && resource.name.Matches(nameKey)) return &resource;
  return nullptr;
}

}  // namespace standin

extern "C" HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  const standin::Resource* resource = standin::FindModuleResource(module, name, type);
  if (!resource) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  // The HRSRC is the address of the Resource entry itself, and null when none matched.
  return reinterpret_cast<HRSRC>(const_cast<standin::Resource*>(resource));
}

extern "C" HGLOBAL WINAPI LoadResource(HMODULE, HRSRC resource) {
  if (!resource) return nullptr;
  // The data points straight into the module's linked bytes, so LockResource has nothing left to
  // do.
  return const_cast<BYTE*>(reinterpret_cast<standin::Resource*>(resource)->data);
}

extern "C" LPVOID WINAPI LockResource(HGLOBAL data) { return data; }

extern "C" DWORD WINAPI SizeofResource(HMODULE, HRSRC resource) {
  return resource ? reinterpret_cast<standin::Resource*>(resource)->size : 0;
}

// A string table holds blocks of 16 counted UTF-16 strings; string id n is
// entry n % 16 of block n / 16 + 1. Texts here are ANSI, one byte a character.
extern "C" int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) return 0;
  // The buffer is emptied first so every 0 return leaves an empty string.
  buffer[0] = '\0';
  // Block and entry come from the id: id 37 is entry 5 of block 3.
  const standin::Resource* block = standin::FindModuleResource(instance, MAKEINTRESOURCEA((id >> 4) + 1), RT_STRING);
  if (!block) return 0;
  const BYTE* p = block->data;
  const BYTE* end = p + block->size;
  for (UINT entry = 0; entry < (id & 15); ++entry) {
    if (end - p < 2) return 0;
    // Each entry is a count word and that many UTF-16 units; earlier entries are skipped by their
    // counts.
    p += 2 + 2 * static_cast<size_t>(p[0] | (p[1] << 8));
  }
  if (end - p < 2) return 0;
  size_t length = p[0] | (p[1] << 8);
  p += 2;
  if (length == 0 || static_cast<size_t>(end - p) < 2 * length) return 0;
  // At most bufferMax - 1 characters: "Hello" into 4 bytes gives "Hel" and 3.
  size_t copied = length < static_cast<size_t>(bufferMax - 1) ? length : static_cast<size_t>(bufferMax - 1);
  for (size_t i = 0; i < copied; ++i) {
    WORD c = static_cast<WORD>(p[2 * i] | (p[2 * i + 1] << 8));
    // Units above 0xFF do not fit one byte and become '?'.
    buffer[i] = c < 0x100 ? static_cast<char>(c) : '?';
  }
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}
