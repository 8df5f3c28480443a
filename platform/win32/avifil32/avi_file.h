// What the AVI file services know of a file being written: its streams and
// the index of the frames already in the file.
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
  DWORD size;       // of the data, without the chunk's header and padding
  DWORD offset;     // of the chunk's id, from the 'movi' form type
};

struct FileData {
  std::vector<StreamData> streams;
  std::vector<Chunk> chunks;
};

// The file up to the first data chunk: RIFF 'AVI ' with the given size, the
// header list, and the data list's header with its size. Its length depends
// only on the streams and their formats, so the final sizes are written over
// the first ones.
std::vector<BYTE> AviHeaders(const FileData& file, DWORD riffSize, DWORD moviSize);

// One data chunk: its id, size, the data and the padding byte.
std::vector<BYTE> DataChunk(const Chunk& chunk, const std::vector<BYTE>& data);

// The index 'idx1' of every chunk, which ends the file.
std::vector<BYTE> AviIndex(const FileData& file);

// One 8-bit frame in run-length coding (BI_RLE8), rows in the order stored.
std::vector<BYTE> EncodeRle8(const BYTE* bits, LONG width, LONG height, LONG stride);

// The user's compressor choice from the UI script: the compressor's code, or
// nothing for Cancel.
std::optional<FOURCC> AskCompressor();

}  // namespace standin::avi
