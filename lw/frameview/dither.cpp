// Serpentine Floyd-Steinberg dithering against the system palette. Per
// pixel it costs table lookups and additions only: the error shares come
// from tables and the palette index from the inverse colour map.
#include "dither.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

DitherState ditherState;

namespace {

// Entries 10 to 245: the ten at each end of the 256 (0 to 9 and 246 to 255) are left to the
// system.
const int kLogicalPaletteFirst = 10;  // the ten static colours at each end stay the system's
const int kLogicalPaletteCount = 236;

// Entry i = floor(255 x (i / 255)^0.75): the asked colour is brightened
// before it is compared with the palette.
struct GammaTable {
  BYTE entries[256];
  GammaTable() {
    // For example i = 128 gives 255 x 0.596, floored to 152; 0 and 255 map to themselves.
    for (int i = 0; i < 256; ++i) entries[i] = static_cast<BYTE>(std::floor(255 * std::pow(i / 255.0, 0.75)));
  }
};

const GammaTable gammaTable;

// Division truncates toward zero, so for e = -20 the shares are -1, -3, -6 and -8, adding up to
// -18: the truncated remainder is not passed on.
void FillErrorTables(DitherState& state) {
  for (int e = -256; e < 256; ++e) {
    state.sixteenth[e + 256] = static_cast<short>(e / 16);
    state.threeSixteenths[e + 256] = static_cast<short>(3 * e / 16);
    state.fiveSixteenths[e + 256] = static_cast<short>(5 * e / 16);
    state.sevenSixteenths[e + 256] = static_cast<short>(7 * e / 16);
  }
}

// A one-line DIB is read in whole 4-byte words, so the index row is that long.
int PaddedWidth(int width) { return (width + 3) & ~3; }

// calloc zeroes the accumulators, so the first row starts with no carried error; on any failure
// the caller frees whatever was allocated.
bool AllocateRows(DitherState& state, int width) {
  size_t accumulators = static_cast<size_t>(width) * 3;
  state.thisRow = static_cast<short*>(std::calloc(accumulators, sizeof(short)));
  state.nextRow = static_cast<short*>(std::calloc(accumulators, sizeof(short)));
  state.indexRow = static_cast<BYTE*>(std::calloc(static_cast<size_t>(PaddedWidth(width)), 1));
  state.rowHeader = static_cast<RowHeader*>(std::calloc(1, sizeof(RowHeader)));
  return state.thisRow && state.nextRow && state.indexRow && state.rowHeader;
}

// Copies the system palette into the row's colour table and the remembered
// palette; true when it differs from the one remembered.
bool TakeSystemPalette(DitherState& state) {
  bool changed = false;
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& entry = state.systemPalette[i];
    BYTE* remembered = state.rememberedPalette[i];
    // Compared before being overwritten, so any entry differing in any channel marks a change.
    if (remembered[0] != entry.peRed || remembered[1] != entry.peGreen || remembered[2] != entry.peBlue) changed = true;
    remembered[0] = entry.peRed;
    remembered[1] = entry.peGreen;
    remembered[2] = entry.peBlue;
    state.rowHeader->colors[i] = {entry.peBlue, entry.peGreen, entry.peRed, 0};
  }
  return changed;
}

void FillRowHeader(BITMAPINFOHEADER& header, int width) {
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biCompression = BI_RGB;
  // Width 5 is padded to 8 bytes, the length of the index row.
  header.biSizeImage = static_cast<DWORD>(PaddedWidth(width));
}

BYTE Clamp(int value) { return static_cast<BYTE>(value < 0 ? 0 : value > 255 ? 255 : value); }

}  // namespace

int NearestPaletteIndex(const PALETTEENTRY* palette, int count, int red, int green, int blue) {
  int r = gammaTable.entries[red], g = gammaTable.entries[green], b = gammaTable.entries[blue];
  int best = 0;
  long bestDistance = 0x40000000;  // above any distance (at most 3 x 255 x 255)
  for (int i = 0; i < count; ++i) {
    long dr = r - palette[i].peRed, dg = g - palette[i].peGreen, db = b - palette[i].peBlue;
    long distance = dr * dr + dg * dg + db * db;
    // Only a strictly smaller distance replaces the best, so ties keep the lowest index; an exact
    // match stops the search.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
      if (distance == 0) break;
    }
  }
  return best;
}

void BuildInverseColorMap(BYTE* map, const PALETTEENTRY* palette, int count) {
  // The 4096 cells are each judged at 17 times their index (0, 17, up to 255), while DitherRow
  // picks a cell by value >> 4: a channel of 200 falls in cell 12 and is matched as 204.
  for (int r = 0; r < 16; ++r)
    for (int g = 0; g < 16; ++g)
      for (int b = 0; b < 16; ++b)
        map[r * 256 + g * 16 + b] = static_cast<BYTE>(NearestPaletteIndex(palette, count, 17 * r, 17 * g, 17 * b));
}

HPALETTE CreateViewerPalette() {
  size_t size = sizeof(LOGPALETTE) + (kLogicalPaletteCount - 1) * sizeof(PALETTEENTRY);
  auto* description = static_cast<LOGPALETTE*>(std::malloc(size));
  if (!description) return nullptr;
  description->palVersion = 0x300;
  description->palNumEntries = kLogicalPaletteCount;
  std::memcpy(description->palPalEntry, ditherState.systemPalette + kLogicalPaletteFirst,
              kLogicalPaletteCount * sizeof(PALETTEENTRY));
  // Kept in the state so EndDither can select it out and delete it; a null handle skips the select
  // in BeginDither.
  ditherState.palette = CreatePalette(description);
  std::free(description);
  return ditherState.palette;
}

int BeginDither(HDC dc, int width) {
  DitherState& state = ditherState;
  FillErrorTables(state);
  state.width = width;
  if (!AllocateRows(state, width)) {
    EndDither(nullptr);
    return 0;
  }
  GetSystemPaletteEntries(dc, 0, 256, state.systemPalette);
  // The inverse map covers all 256 system entries and is rebuilt only when the system palette
  // differs from the remembered one.
  if (TakeSystemPalette(state)) BuildInverseColorMap(state.inverseMap, state.systemPalette, 256);
  FillRowHeader(state.rowHeader->header, width);
  if (HPALETTE palette = CreateViewerPalette()) {
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  return 1;
}

void DitherRow(HDC dc, const BYTE* pixelRow, int y) {
  DitherState& state = ditherState;
  int width = state.width;
  // Even rows run left to right, odd rows right to left; the sideways error always goes ahead in
  // the direction of travel.
  bool leftToRight = y % 2 == 0;
  int step = leftToRight ? 1 : -1;
  int first = leftToRight ? 0 : width - 1;
  int last = leftToRight ? width - 1 : 0;
  for (int x = first; x != last + step; x += step) {
    const BYTE* pixel = pixelRow + 3 * x;
    short* here = state.thisRow + 3 * x;
    // The frame gives blue, green, red; value is reordered to red, green, blue to match the
    // accumulators and the remembered palette.
    BYTE value[3] = {Clamp(pixel[2] + here[0]), Clamp(pixel[1] + here[1]), Clamp(pixel[0] + here[2])};
    BYTE index = state.inverseMap[(value[0] >> 4) * 256 + (value[1] >> 4) * 16 + (value[2] >> 4)];
    state.indexRow[x] = index;
    for (int c = 0; c < 3; ++c) {
      // Offset by 256 to index the share tables. Example: a channel of 200 drawn with a palette
      // value of 192 leaves 8, sending 3 ahead, 2 below, 1 below and behind, and 0 below and
      // ahead.
      int e = value[c] - state.rememberedPalette[index][c] + 256;
      // The last pixel has no neighbour ahead and the first none behind, so those shares are
      // dropped.
      if (x != last) {
        state.thisRow[3 * (x + step) + c] += state.sevenSixteenths[e];
        state.nextRow[3 * (x + step) + c] += state.sixteenth[e];
      }
      state.nextRow[3 * x + c] += state.fiveSixteenths[e];
      if (x != first) state.nextRow[3 * (x - step) + c] += state.threeSixteenths[e];
    }
  }
  SetDIBitsToDevice(dc, 0, y, static_cast<DWORD>(width), 1, 0, 0, 0, 1, state.indexRow,
                    reinterpret_cast<const BITMAPINFO*>(state.rowHeader), DIB_RGB_COLORS);
  // The next row's gathered error becomes the current one, and the finished buffer is cleared to
  // gather for the row after.
  short* done = state.thisRow;
  state.thisRow = state.nextRow;
  state.nextRow = done;
  std::memset(state.nextRow, 0, static_cast<size_t>(width) * 3 * sizeof(short));
}

void EndDither(HDC dc) {
  DitherState& state = ditherState;
  std::free(state.indexRow);
  std::free(state.thisRow);
  std::free(state.nextRow);
  std::free(state.rowHeader);
  state.indexRow = nullptr;
  state.thisRow = state.nextRow = nullptr;
  state.rowHeader = nullptr;
  // Deselecting needs a dc, so without one the palette handle is kept.
  if (state.palette && dc) {
    SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(state.palette);
    state.palette = nullptr;
  }
}
