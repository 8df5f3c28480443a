// The font text is drawn in: one fixed cell of 6 x 8 units, the glyph in its
// top-left 5 x 7 units, the baseline 7 units down.
#pragma once

#include <windows.h>

namespace standin::gdi {

const int kGlyphColumns = 5;
const int kGlyphRows = 7;
const int kCellColumns = 6;
const int kCellRows = 8;

// The character's seven rows, the top one first.
const BYTE* GlyphRows(char c);

}  // namespace standin::gdi
