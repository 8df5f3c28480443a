#include "preview_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'L', 'W', 'W', 'F'};
constexpr size_t kHeaderBytes = 12;

// Every frame becomes an 8-bit image of width x rows bytes that the AVI
// services take in one write, with its header and 256-colour palette in one
// allocation: all of it has to stay within a 32-bit signed size.
constexpr uint64_t kMaxImageBytes = 0x7FFFFFFF - 40 - 256 * 4;

constexpr std::array<std::array<BYTE, 8>, 256> MakeBitExpandTable() {
  std::array<std::array<BYTE, 8>, 256> table{};
  for (int value = 0; value < 256; ++value)
    for (int bit = 0; bit < 8; ++bit) table[value][bit] = static_cast<BYTE>((value >> (7 - bit)) & 1);
  return table;
}

size_t BytesPerRow(const PreviewFile* preview) { return static_cast<size_t>(preview->width / 8); }

bool ReadRow(PreviewFile* preview, LONG row) {
  size_t bytesPerRow = BytesPerRow(preview);
  return fread(preview->frameBuffer + row * bytesPerRow, 1, bytesPerRow, preview->file) == bytesPerRow;
}

// Zero sizes make no picture, and larger ones than the AVI side can take
// would wrap its sizes.
bool UsableSize(WORD bytesPerRow, WORD rows) {
  return bytesPerRow > 0 && rows > 0 && static_cast<uint64_t>(bytesPerRow) * 8 * rows <= kMaxImageBytes;
}

}  // namespace

const std::array<std::array<BYTE, 8>, 256> BitExpandTable = MakeBitExpandTable();

void SwapWords(WORD* data, int count) {
  for (int i = 0; i < count; ++i) data[i] = static_cast<WORD>(data[i] << 8 | data[i] >> 8);
}

PreviewFile* OpenPreview(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return nullptr;
  BYTE header[kHeaderBytes];
  WORD words[4];
  if (fread(header, 1, kHeaderBytes, file) != kHeaderBytes || memcmp(header, kMagic, sizeof kMagic) != 0 ||
      header[10] != 0 || header[11] != 0) {
    fclose(file);
    return nullptr;
  }
  memcpy(words, header + 4, sizeof words);
  SwapWords(words, 4);
  if (!UsableSize(words[0], words[1])) {
    fclose(file);
    return nullptr;
  }
  auto preview = static_cast<PreviewFile*>(calloc(1, sizeof(PreviewFile)));
  if (!preview) {
    fclose(file);
    return nullptr;
  }
  preview->frameBuffer = static_cast<BYTE*>(malloc(static_cast<size_t>(words[0]) * words[1]));
  if (!preview->frameBuffer) {
    free(preview);
    fclose(file);
    return nullptr;
  }
  preview->file = file;
  preview->width = words[0] * 8;
  preview->rows = words[1];
  preview->frameCount = words[2];
  return preview;
}

int ReadPreviewFrame(PreviewFile* preview) {
  LONG evenRows = preview->rows / 2 + preview->rows % 2;
  for (LONG k = 0; k < evenRows; ++k)
    if (!ReadRow(preview, 2 * k)) return 0;
  for (LONG k = evenRows; k < preview->rows; ++k)
    if (!ReadRow(preview, 2 * (k - evenRows) + 1)) return 0;
  return 1;
}

void ClosePreview(PreviewFile* preview) {
  if (!preview) return;
  fclose(preview->file);
  free(preview->frameBuffer);
  free(preview);
}

void ExpandBitRow(const BYTE* source, BYTE* destination, LONG width) {
  for (LONG i = 0; i < width / 8; ++i) memcpy(destination + 8 * i, BitExpandTable[source[i]].data(), 8);
}
