// Global and local memory. A handle is the address of a small block header;
// fixed blocks hand out their data address as the handle too, so GlobalHandle
// and GlobalLock work on either.
#include <windows.h>

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace {

// Header laid in front of each allocation: magic marks a live block, flags are the GlobalAlloc
// flags, size is the byte count asked for, and locks counts GlobalLock calls not yet undone.
struct Block {
  static constexpr DWORD kMagic = 0x424C4B31;
  DWORD magic;
  UINT flags;
  SIZE_T size;
  int locks;
  alignas(16) unsigned char data[1];
};

constexpr size_t kHeader = offsetof(Block, data);

Block* FromData(LPCVOID data) {
  return reinterpret_cast<Block*>(const_cast<unsigned char*>(static_cast<const unsigned char*>(data)) - kHeader);
}

// Moveable blocks are handed out by their header, fixed ones by their data.
std::unordered_set<const void*>& MoveableHandles() {
  // Holds the header address of each moveable block, so FromHandle can tell such a handle from a
  // fixed block's data address.
  static std::unordered_set<const void*> handles;
  return handles;
}

// A registered moveable handle is taken as a header; anything else is read as a data address and
// accepted only if its header carries kMagic.
Block* FromHandle(HGLOBAL handle) {
  if (!handle) return nullptr;
  if (MoveableHandles().count(handle)) return static_cast<Block*>(handle);
  Block* block = FromData(handle);
  return block->magic == Block::kMagic ? block : nullptr;
}

void Forget(Block* block) { MoveableHandles().erase(block); }

// Fixed blocks answer with their data address, so handle and pointer are the same value; moveable
// blocks are registered and answer with their header.
HGLOBAL HandleOf(Block* block) {
  if (!(block->flags & GMEM_MOVEABLE)) return block->data;
  MoveableHandles().insert(block);
  return block;
}

}  // namespace

extern "C" HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
  // A request for 0 bytes still asks malloc for one data byte, while size records 0.
  auto block = static_cast<Block*>(std::malloc(kHeader + (bytes ? bytes : 1)));
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  block->magic = Block::kMagic;
  block->flags = flags;
  block->size = bytes;
  block->locks = 0;
  if (flags & GMEM_ZEROINIT) std::memset(block->data, 0, bytes);
  return HandleOf(block);
}

extern "C" HGLOBAL WINAPI GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
  Block* block = FromHandle(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  SIZE_T old = block->size;
  UINT keep = block->flags;
  // The old address leaves the set before realloc, which may release it; size and flags are read
  // before that call for the same reason.
  Forget(block);
  auto grown = static_cast<Block*>(std::realloc(block, kHeader + (bytes ? bytes : 1)));
  if (!grown) {
    // A failed realloc leaves the old block as it was, so it is registered again.
    HandleOf(block);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  grown->size = bytes;
  // Only the grown tail is zeroed: 16 bytes grown to 32 clears data[16..31] and keeps data[0..15].
  if ((flags & GMEM_ZEROINIT) && bytes > old) std::memset(grown->data + old, 0, bytes - old);
  grown->flags = keep;
  return HandleOf(grown);
}

extern "C" LPVOID WINAPI GlobalLock(HGLOBAL handle) {
  Block* block = FromHandle(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++block->locks;
  return block->data;
}

extern "C" BOOL WINAPI GlobalUnlock(HGLOBAL handle) {
  Block* block = FromHandle(handle);
  // TRUE while locks remain: after two GlobalLock calls the first unlock gives TRUE, the second
  // FALSE; an unknown or unlocked handle gives FALSE.
  if (!block || block->locks == 0) return FALSE;
  return --block->locks > 0;
}

extern "C" SIZE_T WINAPI GlobalSize(HGLOBAL handle) {
  Block* block = FromHandle(handle);
  return block ? block->size : 0;
}

extern "C" HGLOBAL WINAPI GlobalFree(HGLOBAL handle) {
  if (!handle) return nullptr;
  Block* block = FromHandle(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
  }
  block->magic = 0;
  Forget(block);
  std::free(block);
  return nullptr;
}

extern "C" HGLOBAL WINAPI GlobalHandle(LPCVOID pointer) {
  if (!pointer) return nullptr;
  Block* block = FromData(pointer);
  // Maps a data address back to its handle; for a moveable block the header is inserted into the
  // set again, which leaves the set as it was.
  return block->magic == Block::kMagic ? HandleOf(block) : nullptr;
}

extern "C" HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes) { return GlobalAlloc(flags, bytes); }
extern "C" HLOCAL WINAPI LocalFree(HLOCAL mem) { return GlobalFree(mem); }

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

extern "C" DWORD WINAPI GetLastError() { return lastError; }
extern "C" void WINAPI SetLastError(DWORD error) { lastError = error; }

extern "C" int WINAPI lstrlenA(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }
extern "C" int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) { return strcasecmp(a, b); }
