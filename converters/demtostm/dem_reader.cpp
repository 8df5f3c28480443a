#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "byte_order.h"
#include "terrain.h"

namespace {

// The title's text with its terminator: the first 15 of its 32 bytes.
constexpr char kTitle[] = "Vista DEM File";
constexpr size_t kTitleBytes = 32;
// Four big-endian longs from here: packed flag, unused, columns, rows.
constexpr long kHeaderWordsAt = 128;
constexpr size_t kHeaderWordBytes = 16;
constexpr long kSamplesAt = 2048;
// What a header without a size stands for.
constexpr LONG kDefaultSize = 258;
// The samples' byte count has to fit in 32 bits.
constexpr uint64_t kMaxSampleBytes = 0xFFFFFFFF;
// Every sample after the first takes at most 3 delta bytes, the first 2.
constexpr uint64_t kDeltaBytesPerSample = 3;
constexpr size_t kRowLengthBytes = 2;
// A row's length is a signed 16-bit count, so a packed row holds at most
// 32,767 bytes; PackBits gives at most 128 bytes for every 2 of them, and a
// row's first sample takes 2 delta bytes, each further one at least 1. A
// DEM with more columns than that has no packed row that decodes whole.
constexpr uint64_t kMaxPackedRowBytes = 0x7FFF;
constexpr uint64_t kMaxDeltaRowBytes = 128 * (kMaxPackedRowBytes / 2);
constexpr LONG kMaxPackedColumns = static_cast<LONG>(kMaxDeltaRowBytes - 1);
// A delta byte that announces an absolute big-endian sample.
constexpr BYTE kAbsoluteSample = 0x80;
// PackBits headers: below this a literal run, above it a repeat run.
constexpr BYTE kPackBitsNoOperation = 0x80;

struct DemHeader {
  LONG packed;
  LONG columns;
  LONG rows;
};

// One packed row's buffers, reused for every row.
struct RowBuffers {
  BYTE* packed;
  BYTE* delta;
  size_t capacity;  // of each
};

bool ReadExactly(FILE* file, void* buffer, size_t bytes) { return fread(buffer, 1, bytes, file) == bytes; }

bool ReadTitle(FILE* file) {
  BYTE title[kTitleBytes];
  return ReadExactly(file, title, sizeof title) && memcmp(title, kTitle, sizeof kTitle) == 0;
}

bool UsableSize(LONG columns, LONG rows) {
  return columns > 0 && rows > 0 &&
         static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows) * sizeof(SHORT) <= kMaxSampleBytes;
}

bool ReadHeader(FILE* file, DemHeader* header) {
  BYTE words[kHeaderWordBytes];
  if (fseek(file, kHeaderWordsAt, SEEK_SET) != 0 || !ReadExactly(file, words, sizeof words)) return false;
  header->packed = BigEndianLong(words);
  header->columns = BigEndianLong(words + 8);
  header->rows = BigEndianLong(words + 12);
  if (header->columns == 0 || header->rows == 0) header->columns = header->rows = kDefaultSize;
  // Refused before anything is allocated: a few bytes of header must not
  // claim gigabytes for rows that cannot be decoded.
  if (header->packed != 0 && header->columns > kMaxPackedColumns) return false;
  return UsableSize(header->columns, header->rows);
}

size_t SampleCount(const TerrainGrid* grid) {
  return static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows);
}

// The stored bytes go straight into the samples' memory and each pair then
// becomes its value in place.
bool ReadPlainSamples(TerrainGrid* grid, FILE* file) {
  size_t count = SampleCount(grid);
  BYTE* bytes = reinterpret_cast<BYTE*>(grid->samples);
  if (!ReadExactly(file, bytes, count * sizeof(SHORT))) return false;
  for (size_t i = 0; i < count; ++i) grid->samples[i] = LittleEndianShort(bytes + 2 * i);
  return true;
}

bool ReadPackedRow(FILE* file, const RowBuffers& buffers, SHORT* samples, LONG columns) {
  BYTE lengthBytes[kRowLengthBytes];
  if (!ReadExactly(file, lengthBytes, sizeof lengthBytes)) return false;
  SHORT length = BigEndianShort(lengthBytes);
  if (length < 0 || static_cast<size_t>(length) > buffers.capacity) return false;
  size_t unpacked = 0;
  return ReadExactly(file, buffers.packed, static_cast<size_t>(length)) &&
         UnpackBits(buffers.packed, buffers.delta, static_cast<size_t>(length), buffers.capacity, &unpacked) &&
         DecodeDeltaRow(buffers.delta, unpacked, samples, columns);
}

// A signed delta byte.
int DeltaStep(BYTE delta) { return delta < 0x80 ? delta : delta - 0x100; }

}  // namespace

TerrainGrid* NewTerrainGrid(LONG columns, LONG rows) {
  auto grid = static_cast<TerrainGrid*>(calloc(1, sizeof(TerrainGrid)));
  if (!grid) return nullptr;
  grid->columns = columns;
  grid->rows = rows;
  grid->rowStride = columns;
  grid->samples = static_cast<SHORT*>(calloc(SampleCount(grid), sizeof(SHORT)));
  if (!grid->samples) {
    free(grid);
    return nullptr;
  }
  return grid;
}

void FreeTerrainGrid(TerrainGrid* grid) {
  if (!grid) return;
  free(grid->samples);
  free(grid);
}

TerrainGrid* ReadDem(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return nullptr;
  DemHeader header;
  TerrainGrid* grid = nullptr;
  if (ReadTitle(file) && ReadHeader(file, &header) && fseek(file, kSamplesAt, SEEK_SET) == 0)
    grid = NewTerrainGrid(header.columns, header.rows);
  bool read = grid && (header.packed == 0 ? ReadPlainSamples(grid, file)
                                          : ReadPackedRows(grid->samples, grid->columns, grid->rows, file));
  fclose(file);
  if (read) return grid;
  FreeTerrainGrid(grid);
  return nullptr;
}

int ReadPackedRows(SHORT* samples, LONG columns, LONG rows, FILE* file) {
  uint64_t wanted = kDeltaBytesPerSample * static_cast<uint64_t>(columns);
  size_t capacity = static_cast<size_t>(wanted);
  if (capacity != wanted) return 0;  // more than a 32-bit process can hold
  RowBuffers buffers = {static_cast<BYTE*>(calloc(capacity, 1)), static_cast<BYTE*>(calloc(capacity, 1)), capacity};
  bool decoded = buffers.packed && buffers.delta;
  for (LONG row = 0; decoded && row < rows; ++row)
    decoded = ReadPackedRow(file, buffers, samples + static_cast<size_t>(row) * static_cast<size_t>(columns), columns);
  free(buffers.packed);
  free(buffers.delta);
  return decoded ? 1 : 0;
}

int UnpackBits(const BYTE* input, BYTE* output, size_t inputLength, size_t capacity, size_t* unpacked) {
  size_t in = 0;
  size_t out = 0;
  while (in < inputLength) {
    BYTE header = input[in++];
    if (header < kPackBitsNoOperation) {
      size_t count = header + 1u;
      if (inputLength - in < count || capacity - out < count) return 0;
      memcpy(output + out, input + in, count);
      in += count;
      out += count;
    } else if (header > kPackBitsNoOperation) {
      size_t count = 257u - header;
      if (in == inputLength || capacity - out < count) return 0;
      memset(output + out, input[in++], count);
      out += count;
    }
  }
  *unpacked = out;
  return 1;
}

// A row whose bytes end before its last sample fails rather than reading on
// into whatever earlier rows left in the buffer.
int DecodeDeltaRow(const BYTE* delta, size_t deltaLength, SHORT* samples, LONG columns) {
  if (deltaLength < sizeof(SHORT)) return 0;
  samples[0] = BigEndianShort(delta);
  size_t at = sizeof(SHORT);
  for (LONG i = 1; i < columns; ++i) {
    if (at == deltaLength) return 0;
    BYTE step = delta[at++];
    if (step != kAbsoluteSample) {
      samples[i] = static_cast<SHORT>(samples[i - 1] + DeltaStep(step));
      continue;
    }
    if (deltaLength - at < sizeof(SHORT)) return 0;
    samples[i] = BigEndianShort(delta + at);
    at += sizeof(SHORT);
  }
  return 1;
}
