// Drawing the viewer's 24-bit frame on a display of 8 bits per pixel: each
// screen row is turned into indices of the system palette by serpentine
// Floyd-Steinberg error diffusion, looked up in an inverse colour map that
// is rebuilt only when the system palette changes.
#pragma once

#include <windows.h>

// The header of one 8-bit row with its full colour table.
struct RowHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// The module's dithering state. The rows, tables and palette live from
// BeginDither to EndDither; the remembered palette and the inverse map as
// long as the module.
struct DitherState {
  // Shares of an error e in -256..255, indexed by e + 256, each truncated
  // toward zero: e/16, 3e/16, 5e/16, 7e/16.
  short sixteenth[512];
  short threeSixteenths[512];
  short fiveSixteenths[512];
  short sevenSixteenths[512];
  int width;
  short* thisRow;  // width x 3 accumulators: red, green, blue of each pixel
  short* nextRow;
  BYTE* indexRow;  // the palette indices of the row being drawn
  RowHeader* rowHeader;
  PALETTEENTRY systemPalette[256];  // as read for this paint
  BYTE rememberedPalette[256][3];   // red, green, blue the map was built for
  BYTE inverseMap[4096];            // (red >> 4) x 256 + (green >> 4) x 16 + (blue >> 4)
  HPALETTE palette;                 // entries 10 to 245 of the system palette
};

extern DitherState ditherState;

// 1 when ready; 0 when memory ran out (nothing is then allocated).
int BeginDither(HDC dc, int width);
// Draws screen row y from one memory row of the frame (blue, green, red).
void DitherRow(HDC dc, const BYTE* pixelRow, int y);
void EndDither(HDC dc);

void BuildInverseColorMap(BYTE* map, const PALETTEENTRY* palette, int count);
int NearestPaletteIndex(const PALETTEENTRY* palette, int count, int red, int green, int blue);
HPALETTE CreateViewerPalette();
