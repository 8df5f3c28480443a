#include <cstdlib>

#include "byte_order.h"
#include "terrain.h"

namespace {

// After the text header: the long 0x04030201 in little-endian order, so a
// reader can tell the samples' byte order, and the header's one line end.
constexpr BYTE kOrderMarkAndLineEnd[] = {0x01, 0x02, 0x03, 0x04, 0x0A};

size_t RowBytes(const TerrainGrid* grid) { return static_cast<size_t>(grid->columns) * 2; }

bool WriteHeader(FILE* file, const TerrainGrid* grid) {
  return fprintf(file, "STM %d %d ", static_cast<int>(grid->columns), static_cast<int>(grid->rows)) > 0 &&
         fwrite(kOrderMarkAndLineEnd, 1, sizeof kOrderMarkAndLineEnd, file) == sizeof kOrderMarkAndLineEnd;
}

// Row by row through one row's bytes, each sample little-endian.
bool WriteSamples(FILE* file, const TerrainGrid* grid, BYTE* rowBytes) {
  for (LONG row = 0; row < grid->rows; ++row) {
    const SHORT* samples = grid->samples + static_cast<size_t>(row) * static_cast<size_t>(grid->rowStride);
    for (LONG column = 0; column < grid->columns; ++column)
      PutLittleEndianShort(rowBytes + 2 * column, samples[column]);
    if (fwrite(rowBytes, 1, RowBytes(grid), file) != RowBytes(grid)) return false;
  }
  return true;
}

// Header, order mark and samples, and the close that flushes them: a disk
// that fills up is a failure, not a short file reported as converted.
bool WriteStmFile(FILE* file, const TerrainGrid* grid, BYTE* rowBytes) {
  bool written = WriteHeader(file, grid) && WriteSamples(file, grid, rowBytes);
  return fclose(file) == 0 && written;
}

}  // namespace

int WriteStm(const char* path, const TerrainGrid* grid) {
  auto rowBytes = static_cast<BYTE*>(malloc(RowBytes(grid)));
  if (!rowBytes) return 0;
  FILE* file = fopen(path, "wb");
  bool written = file && WriteStmFile(file, grid, rowBytes);
  free(rowBytes);
  if (file && !written) remove(path);
  return written ? 1 : 0;
}

int ConvertDemToStm(const char* demPath, const char* stmPath) {
  TerrainGrid* grid = ReadDem(demPath);
  if (!grid) return 0;
  int written = WriteStm(stmPath, grid);
  FreeTerrainGrid(grid);
  return written;
}
