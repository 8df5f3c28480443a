// Test view of the stand-in's display: its depth and, on a palette display,
// its hardware palette.
#pragma once

#include <windows.h>

#include <vector>

namespace standin {

// What GetDeviceCaps(BITSPIXEL) reports for a window's DC: 24 until set.
void SetDisplayBitsPerPixel(int bits);
int DisplayBitsPerPixel();

// The 256 entries GetSystemPaletteEntries reads. Until set: the twenty
// static colours at 0 to 9 and 246 to 255, a 6 x 6 x 6 colour cube at 10
// to 225 and twenty greys at 226 to 245.
void SetSystemPalette(const std::vector<PALETTEENTRY>& entries);
std::vector<PALETTEENTRY> DefaultSystemPalette();

// The entries of a palette made by CreatePalette; empty for no palette.
std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette);

}  // namespace standin
