// Configuration blocks: a filter's whole own state, stored by the host as a
// plain little-endian byte block whose first 32-bit word is its version.
//
// A block is a struct of 32-bit fields and 16-bit colours whose member
// Transfer(io) names every field in stored order:
//
//   struct ExampleBlock {
//     DWORD version = 101;
//     int region = 1001;
//     float threshold = 0.5f;
//     template <class Io> constexpr void Transfer(Io& io) { io(version); io(region); io(threshold); }
//   };
//
// The same list sizes the block, writes it and reads it, so the stored bytes
// never depend on how the compiler lays out the struct.
#pragma once

#include <windows.h>

#include "filterframe.h"

// Counts the stored bytes of a block at compile time.
class BlockSizeCounter {
 public:
  constexpr void operator()(DWORD&) { size += 4; }
  constexpr void operator()(int&) { size += 4; }
  constexpr void operator()(float&) { size += 4; }
  constexpr void operator()(BMM_Color_64&) { size += 8; }
  DWORD size = 0;
};

template <class Block>
constexpr DWORD BlockSize() {
  Block block{};
  BlockSizeCounter counter;
  block.Transfer(counter);
  return counter.size;
}

// Writes fields little-endian into the host's byte block.
class BlockWriter {
 public:
  explicit BlockWriter(void* bytes) : out_(static_cast<BYTE*>(bytes)) {}
  void operator()(DWORD& v) { Put(v, 4); }
  void operator()(int& v) { Put(static_cast<DWORD>(v), 4); }
  void operator()(float& v);
  void operator()(BMM_Color_64& c) {
    Put(c.r, 2);
    Put(c.g, 2);
    Put(c.b, 2);
    Put(c.a, 2);
  }

 private:
  void Put(DWORD v, int bytes) {
    for (int i = 0; i < bytes; ++i) *out_++ = static_cast<BYTE>(v >> (8 * i));
  }
  BYTE* out_;
};

// Reads fields little-endian from a stored byte block.
class BlockReader {
 public:
  explicit BlockReader(const void* bytes) : in_(static_cast<const BYTE*>(bytes)) {}
  void operator()(DWORD& v) { v = Get(4); }
  void operator()(int& v) { v = static_cast<int>(Get(4)); }
  void operator()(float& v);
  void operator()(BMM_Color_64& c) {
    c.r = static_cast<WORD>(Get(2));
    c.g = static_cast<WORD>(Get(2));
    c.b = static_cast<WORD>(Get(2));
    c.a = static_cast<WORD>(Get(2));
  }

 private:
  DWORD Get(int bytes) {
    DWORD v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<DWORD>(*in_++) << (8 * i);
    return v;
  }
  const BYTE* in_;
};

// The configuration protocol over the filter's block.
template <class Block>
class ConfiguredFilter : public FilterFrame {
 public:
  DWORD EvaluateConfigure() override { return BlockSize<Block>(); }

  // Only the version word is examined; the other fields are taken as they are.
  BOOL LoadConfigure(void* stored) override {
    if (!stored) return FALSE;
    Block loaded;
    BlockReader versionReader(stored);
    versionReader(loaded.version);
    if (loaded.version != block.version) return FALSE;
    BlockReader reader(stored);
    loaded.Transfer(reader);
    block = loaded;
    return TRUE;
  }

  BOOL SaveConfigure(void* destination) override {
    if (!destination) return FALSE;
    Block copy = block;
    BlockWriter writer(destination);
    copy.Transfer(writer);
    return TRUE;
  }

  Block block;
};
