/*
 * Packs and unpacks the parts of a PCX file: the 128-byte header as little-endian fields, the
 * palette from the header or the trailer, and scan lines run-length coded one plane after another.
 * AllocPcxBuffers sizes the plane and line buffers from the layout and must come before any line
 * call. ReadPcxLine decodes a row and, for planar layouts, expands or interleaves the plane buffer
 * into the line buffer; WritePcxLine codes the plane buffer into the line buffer.
 */
#include "pcxcodec.h"

#include <lwrecords.h>

#include <cstdlib>
#include <cstring>

namespace {

// A byte with both top bits set is a run code whose low six bits give the length, hence 63 as the
// longest run.
enum { PcxManufacturer = 10, PcxRunLength = 1, PcxPaletteMarker = 0x0C, PcxRunFlags = 0xC0, PcxLongestRun = 63 };

// Low byte first, then sign-extended through int16_t: bytes FF FF read as -1, FF 7F as 32767.
int ReadWord(const uint8_t* bytes) { return static_cast<int16_t>(bytes[0] | bytes[1] << 8); }

void WriteWord(uint8_t* bytes, int value) {
  bytes[0] = static_cast<uint8_t>(value & 0xFF);
  bytes[1] = static_cast<uint8_t>(value >> 8 & 0xFF);
}

// One bit per pixel in one to four planes gives 2 to 16 colours; eight bits come as one palette
// plane or three RGB planes.
bool AcceptedLayout(int bits, int planes) {
  return (bits == 1 && planes >= 1 && planes <= 4) || (bits == 8 && (planes == 1 || planes == 3));
}

// Table k, entry n: bit m of n at bit 8m + k, so that OR-ing one table per
// plane turns four bits of every plane into four pixel indices at once.
struct NibbleTables {
  uint32_t table[8][16];
};

// Built at compile time; for example table[2][5] is 0x00040004, bits 0 and 2 of 5 landing at bits
// 2 and 18.
constexpr NibbleTables MakeNibbleTables() {
  NibbleTables tables{};
  for (int k = 0; k < 8; ++k)
    for (int n = 0; n < 16; ++n)
      for (int m = 0; m < 4; ++m)
        if (n >> m & 1) tables.table[k][n] |= 1u << (8 * m + k);
  return tables;
}

constexpr NibbleTables nibbleTables = MakeNibbleTables();

}  // namespace

int AllocPcxBuffers(PcxLineBuffers* buffers, int bits, int planes, int bytesPerLine, std::size_t lineBytes) {
  if (bytesPerLine <= 0 || planes <= 0 || lineBytes == 0) return 0;
  // At one bit the planar expansion reads eight planes; those the file lacks stay zero.
  std::size_t planeBytes = static_cast<std::size_t>(bits == 1 ? 8 : planes) * static_cast<std::size_t>(bytesPerLine);
  buffers->planeBuffer = static_cast<uint8_t*>(std::calloc(planeBytes, 1));
  buffers->lineBuffer = static_cast<uint8_t*>(std::calloc(lineBytes, 1));
  // The palette is cleared so a version 2 file, which fills only its first 48 bytes, leaves the
  // other entries zero.
  std::memset(buffers->palette, 0, sizeof buffers->palette);
  buffers->bitsPerPixel = bits;
  buffers->planes = planes;
  buffers->bytesPerLine = bytesPerLine;
  // Only a three-plane layout gets plane1 and plane2, at bytesPerLine and twice that into the
  // plane buffer; otherwise they are null.
  buffers->plane1 = planes == 3 && buffers->planeBuffer ? buffers->planeBuffer + bytesPerLine : nullptr;
  buffers->plane2 = planes == 3 && buffers->planeBuffer ? buffers->planeBuffer + 2 * bytesPerLine : nullptr;
  // Either allocation may fail with the other kept; the result is then 0 and FreePcxBuffers
  // releases whichever succeeded.
  return buffers->planeBuffer && buffers->lineBuffer ? 1 : 0;
}

void FreePcxBuffers(PcxLineBuffers* buffers) {
  std::free(buffers->planeBuffer);
  std::free(buffers->lineBuffer);
  buffers->planeBuffer = buffers->plane1 = buffers->plane2 = buffers->lineBuffer = nullptr;
}

int ReadPcxHeader(FILE* file, PcxHeader* header) {
  uint8_t bytes[PcxHeaderSize];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return 0;
  header->manufacturer = bytes[0];
  header->version = bytes[1];
  header->encoding = bytes[2];
  header->bitsPerPixel = bytes[3];
  header->xMin = ReadWord(bytes + 4);
  header->yMin = ReadWord(bytes + 6);
  header->xMax = ReadWord(bytes + 8);
  header->yMax = ReadWord(bytes + 10);
  header->horizontalResolution = ReadWord(bytes + 12);
  header->verticalResolution = ReadWord(bytes + 14);
  std::memcpy(header->palette16, bytes + 16, sizeof header->palette16);
  header->planes = bytes[65];
  header->bytesPerLine = ReadWord(bytes + 66);
  header->paletteInfo = ReadWord(bytes + 68);
  return header->manufacturer == PcxManufacturer && header->encoding == PcxRunLength &&
         (header->version == 2 || header->version == 5) && AcceptedLayout(header->bitsPerPixel, header->planes);
}

// The resolution fields carry the image size, as files of this saver always have.
int WritePcxHeader(FILE* file, PcxHeader* header, int width, int height, int kind) {
  *header = PcxHeader{};
  header->manufacturer = PcxManufacturer;
  header->version = 5;
  header->encoding = PcxRunLength;
  header->bitsPerPixel = 8;
  header->xMax = width - 1;
  header->yMax = height - 1;
  header->horizontalResolution = width;
  header->verticalResolution = height;
  header->planes = kind == RgbImage ? 3 : 1;
  header->bytesPerLine = width;
  header->paletteInfo = 1;
  uint8_t bytes[PcxHeaderSize] = {};
  bytes[0] = static_cast<uint8_t>(header->manufacturer);
  bytes[1] = static_cast<uint8_t>(header->version);
  bytes[2] = static_cast<uint8_t>(header->encoding);
  bytes[3] = static_cast<uint8_t>(header->bitsPerPixel);
  WriteWord(bytes + 4, header->xMin);
  WriteWord(bytes + 6, header->yMin);
  WriteWord(bytes + 8, header->xMax);
  WriteWord(bytes + 10, header->yMax);
  WriteWord(bytes + 12, header->horizontalResolution);
  WriteWord(bytes + 14, header->verticalResolution);
  bytes[65] = static_cast<uint8_t>(header->planes);
  WriteWord(bytes + 66, header->bytesPerLine);
  WriteWord(bytes + 68, header->paletteInfo);
  return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

// Version 2 carries its 16 colours in the header; version 5 in the trailer,
// 769 bytes before the end, whatever the bits per pixel.
int ReadPcxPalette(FILE* file, const PcxHeader* header, PcxLineBuffers* buffers) {
  if (header->version == 2) {
    std::memcpy(buffers->palette, header->palette16, sizeof header->palette16);
    return 1;
  }
  // The lines follow the header, so the reading position is saved and restored around the trailer
  // read; failing to restore it fails the call.
  long position = std::ftell(file);
  if (position < 0 || std::fseek(file, -(PcxPaletteBytes + 1), SEEK_END) != 0) return 0;
  bool read =
      std::fgetc(file) == PcxPaletteMarker && std::fread(buffers->palette, 1, PcxPaletteBytes, file) == PcxPaletteBytes;
  return std::fseek(file, position, SEEK_SET) == 0 && read;
}

int WritePcxPalette(FILE* file, const PcxLineBuffers* buffers) {
  return std::fputc(PcxPaletteMarker, file) != EOF &&
         std::fwrite(buffers->palette, 1, PcxPaletteBytes, file) == PcxPaletteBytes;
}

int ReadPcxLine(FILE* file, PcxLineBuffers* buffers) {
  int perPlane = buffers->bytesPerLine;
  uint8_t* line = buffers->lineBuffer;
  if (buffers->bitsPerPixel == 1) {
    // At one bit, 4 planes of 40 bytes decode to 160 bytes, and each of the 40 byte columns
    // expands to 8 pixels at line + 8i, 320 in all.
    if (!DecodePcxRle(file, buffers->planeBuffer, buffers->planes * perPlane)) return 0;
    for (int i = 0; i < perPlane; ++i) ExpandPlanarBits(buffers->planeBuffer + i, perPlane, line + 8 * i, 1);
    return 1;
  }
  if (buffers->planes == 1) return DecodePcxRle(file, line, perPlane);
  if (!DecodePcxRle(file, buffers->planeBuffer, 3 * perPlane)) return 0;
  // Three planes become interleaved triples: the first plane's byte, then plane1's and plane2's.
  for (int i = 0; i < perPlane; ++i) {
    line[3 * i] = buffers->planeBuffer[i];
    line[3 * i + 1] = buffers->plane1[i];
    line[3 * i + 2] = buffers->plane2[i];
  }
  return 1;
}

int WritePcxLine(FILE* file, PcxLineBuffers* buffers) {
  // The line buffer must hold twice planes × bytesPerLine, as a lone byte of 0xC0 or more is coded
  // in two.
  int coded = EncodePcxRle(buffers->planeBuffer, buffers->lineBuffer, buffers->planes * buffers->bytesPerLine);
  return std::fwrite(buffers->lineBuffer, 1, coded, file) == static_cast<std::size_t>(coded);
}

// A line ends exactly at a code boundary: a run never reaches into the next line.
int DecodePcxRle(FILE* file, uint8_t* output, int count) {
  while (count > 0) {
    int code = std::fgetc(file);
    if (code == EOF) return 0;
    if (code < PcxRunFlags) {
      *output++ = static_cast<uint8_t>(code);
      --count;
      continue;
    }
    // 0xC5 followed by 0x20 gives five bytes of 0x20; code 0xC0 has length 0 and is passed over
    // without reading a value.
    int run = code & 0x3F;
    if (run == 0) continue;
    if (run > count) return 0;
    int value = std::fgetc(file);
    if (value == EOF) return 0;
    std::memset(output, value, run);
    output += run;
    count -= run;
  }
  return 1;
}

// Two or more equal bytes make a run of at most 63; a lone byte is written
// as itself unless its two high bits would read as a run code.
int EncodePcxRle(const uint8_t* input, uint8_t* output, int count) {
  int written = 0;
  for (int i = 0; i < count;) {
    uint8_t value = input[i];
    int run = 1;
    while (i + run < count && input[i + run] == value && run < PcxLongestRun) ++run;
    if (run >= 2 || value >= PcxRunFlags) output[written++] = static_cast<uint8_t>(PcxRunFlags | run);
    output[written++] = value;
    i += run;
  }
  return written;
}

void ExpandPlanarBits(const uint8_t* first, int stride, uint8_t* output, int step) {
  uint32_t high = 0, low = 0;
  for (int k = 0; k < 8; ++k) {
    // Each plane's byte adds its high nibble to pixels 0-3 and its low nibble to pixels 4-7, bit k
    // of each pixel's index coming from plane k.
    uint8_t byte = first[k * stride];
    high |= nibbleTables.table[k][byte >> 4];
    low |= nibbleTables.table[k][byte & 0x0F];
  }
  // The most significant byte is the leftmost pixel of each four.
  for (int j = 0; j < 4; ++j) {
    // A byte 0x80 in plane 0 and zeros elsewhere puts 1 in high's top byte, so output[0] is 1 and
    // the rest 0; step spaces the outputs, 1 from ReadPcxLine.
    output[j * step] = static_cast<uint8_t>(high >> (24 - 8 * j));
    output[(4 + j) * step] = static_cast<uint8_t>(low >> (24 - 8 * j));
  }
}
