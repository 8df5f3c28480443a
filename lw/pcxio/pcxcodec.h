// PCX files: the 128-byte header, run-length coded scan lines of one or more
// planes, and the 256-colour palette trailer. The file is read and written
// byte by byte (little-endian numbers), never as a dumped record.
#pragma once

#include <cstdint>
#include <cstdio>

enum { PcxHeaderSize = 128, PcxPaletteBytes = 768 };

// The header's fields as numbers; the four window values and the bytes per
// line are signed 16-bit numbers in the file.
struct PcxHeader {
  int manufacturer;
  int version;
  int encoding;
  int bitsPerPixel;
  int xMin, yMin, xMax, yMax;
  int horizontalResolution, verticalResolution;
  uint8_t palette16[48];
  int planes;
  int bytesPerLine;
  int paletteInfo;
};

// The buffers of one transfer. The plane buffer holds one row of planes (the
// second and third plane start at plane1 and plane2); the line buffer holds a
// decoded row in the host's layout when loading, the coded row when saving.
struct PcxLineBuffers {
  uint8_t* planeBuffer;
  uint8_t* plane1;
  uint8_t* plane2;
  uint8_t* lineBuffer;
  uint8_t palette[PcxPaletteBytes];
  int bitsPerPixel;
  int planes;
  int bytesPerLine;
};

// lineBytes is the size the caller needs of the line buffer. 0 when a size
// is not positive or the memory cannot be had.
int AllocPcxBuffers(PcxLineBuffers* buffers, int bits, int planes, int bytesPerLine, std::size_t lineBytes);
void FreePcxBuffers(PcxLineBuffers* buffers);

// 1 when all 128 bytes were read and the header is one the loader reads.
int ReadPcxHeader(FILE* file, PcxHeader* header);
// Fills the header for an 8-bit image of this size and kind and writes it.
int WritePcxHeader(FILE* file, PcxHeader* header, int width, int height, int kind);

int ReadPcxPalette(FILE* file, const PcxHeader* header, PcxLineBuffers* buffers);
int WritePcxPalette(FILE* file, const PcxLineBuffers* buffers);

// One row: decoded into the line buffer, or coded from the plane buffer.
int ReadPcxLine(FILE* file, PcxLineBuffers* buffers);
int WritePcxLine(FILE* file, PcxLineBuffers* buffers);

int DecodePcxRle(FILE* file, uint8_t* output, int count);
int EncodePcxRle(const uint8_t* input, uint8_t* output, int count);

// Eight pixels of a planar row: bit 7 - j of the byte of plane k (k x stride
// bytes after the first) is bit k of pixel j's index.
void ExpandPlanarBits(const uint8_t* first, int stride, uint8_t* output, int step);
