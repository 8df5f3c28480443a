// Logical palettes and the display's hardware palette. The stand-in's
// screen is true colour unless a test makes it a palette display; either
// way the hardware palette is the fixed one below until a test sets another,
// and realizing a logical palette does not change it.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "dc_table.h"
#include "standin/display.h"

namespace {

struct PaletteData : standin::gdi::DcExtension {
  std::vector<PALETTEENTRY> entries;
};

struct Display {
  int bitsPerPixel = 24;
  std::vector<PALETTEENTRY> palette = standin::DefaultSystemPalette();
};

Display& TheDisplay() {
  static Display display;
  return display;
}

PaletteData* PaletteOf(HPALETTE palette) { return dynamic_cast<PaletteData*>(standin::gdi::ObjectData(palette)); }

// Copies entries start .. start + count - 1 of the table, as many as it has.
UINT CopyEntries(const std::vector<PALETTEENTRY>& table, UINT start, UINT count, LPPALETTEENTRY entries) {
  if (start >= table.size()) return 0;
  UINT copied = std::min<UINT>(count, UINT(table.size()) - start);
  std::copy_n(table.begin() + start, copied, entries);
  return copied;
}

}  // namespace

namespace standin {

void SetDisplayBitsPerPixel(int bits) { TheDisplay().bitsPerPixel = bits; }
int DisplayBitsPerPixel() { return TheDisplay().bitsPerPixel; }

void SetSystemPalette(const std::vector<PALETTEENTRY>& entries) {
  std::vector<PALETTEENTRY>& palette = TheDisplay().palette;
  palette.assign(256, PALETTEENTRY{0, 0, 0, 0});
  std::copy_n(entries.begin(), std::min<size_t>(entries.size(), 256), palette.begin());
}

std::vector<PALETTEENTRY> DefaultSystemPalette() {
  static const BYTE kStaticColours[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                             {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                             {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                             {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                             {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  std::vector<PALETTEENTRY> palette(256, PALETTEENTRY{0, 0, 0, 0});
  for (int i = 0; i < 10; ++i) {
    palette[i] = {kStaticColours[i][0], kStaticColours[i][1], kStaticColours[i][2], 0};
    palette[246 + i] = {kStaticColours[10 + i][0], kStaticColours[10 + i][1], kStaticColours[10 + i][2], 0};
  }
  int index = 10;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) palette[index++] = {BYTE(r * 51), BYTE(g * 51), BYTE(b * 51), 0};
  for (int i = 0; i < 20; ++i) {
    BYTE grey = BYTE(12 * (i + 1));
    palette[index++] = {grey, grey, grey, 0};
  }
  return palette;
}

std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette) {
  PaletteData* data = PaletteOf(palette);
  return data ? data->entries : std::vector<PALETTEENTRY>();
}

}  // namespace standin

extern "C" HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) return nullptr;
  auto data = std::make_unique<PaletteData>();
  data->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return standin::gdi::NewObjectWithData(OBJ_PAL, std::move(data));
}

// With no buffer the answer is the palette's size, as Windows gives it.
extern "C" UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
  PaletteData* data = PaletteOf(palette);
  if (!data) return 0;
  if (!entries) return UINT(data->entries.size());
  return CopyEntries(data->entries, start, count, entries);
}

// A true-colour display has no hardware palette to read.
extern "C" UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries) {
  if (!standin::gdi::DcWindow(dc, nullptr) || TheDisplay().bitsPerPixel != 8) return 0;
  if (!entries) return 256;
  return CopyEntries(TheDisplay().palette, start, count, entries);
}
