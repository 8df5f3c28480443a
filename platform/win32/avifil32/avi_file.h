// What an AVI file holds until its last release writes it out.
#pragma once

#include <vfw.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace standin::avi {

struct StreamData {
  AVISTREAMINFOA info{};
  std::vector<BYTE> format;  // what 'strf' holds
  LONG length = 0;           // samples written
};

struct Chunk {
  int stream;
  bool compressed;  // 'dc' chunk, else 'db'
  DWORD flags;      // index flags
  std::vector<BYTE> data;
};

struct FileData {
  std::vector<StreamData> streams;
  std::vector<Chunk> chunks;
};

// The bytes of a RIFF AVI file: header list, data list and index.
std::vector<BYTE> BuildAviFile(const FileData& file);

// At least the bytes the file will have, to refuse a write before the 32-bit
// RIFF size wraps.
uint64_t AviFileSize(const FileData& file);

// One 8-bit frame in run-length coding (BI_RLE8), rows in the order stored.
std::vector<BYTE> EncodeRle8(const BYTE* bits, LONG width, LONG height, LONG stride);

// The user's compressor choice from the UI script: the compressor's code, or
// nothing for Cancel.
std::optional<FOURCC> AskCompressor();

}  // namespace standin::avi
