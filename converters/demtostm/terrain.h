// The terrain converter's files: the Vistapro binary DEM it reads (plain or
// packed rows) and the Simple Terrain Map it writes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdio>

// The decoded terrain, row 0 first.
struct TerrainGrid {
  LONG columns;
  LONG rows;
  SHORT* samples;  // columns x rows, zero-filled when allocated
  LONG rowStride;  // samples from one row to the next
};

// Null when memory runs out.
TerrainGrid* NewTerrainGrid(LONG columns, LONG rows);
void FreeTerrainGrid(TerrainGrid* grid);

// Null when the file cannot be opened or is no readable DEM.
TerrainGrid* ReadDem(const char* path);

// 1 when every row was read and decoded into samples, else 0.
int ReadPackedRows(SHORT* samples, LONG columns, LONG rows, FILE* file);

// PackBits: 1 when the input unpacked within capacity and was used up
// exactly; unpacked then holds the number of bytes written to output.
int UnpackBits(const BYTE* input, BYTE* output, size_t inputLength, size_t capacity, size_t* unpacked);

// One row's delta bytes into its samples: 1 when the deltaLength bytes that
// were unpacked held every sample the row needs, else 0.
int DecodeDeltaRow(const BYTE* delta, size_t deltaLength, SHORT* samples, LONG columns);

// 1 when the whole file was written; a file that could not be written whole
// is removed.
int WriteStm(const char* path, const TerrainGrid* grid);

// 1 on success, 0 on any failure; no output is made unless the DEM was read
// whole.
int ConvertDemToStm(const char* demPath, const char* stmPath);
