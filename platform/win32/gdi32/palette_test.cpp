/*
 * Checks two things: logical palettes as they are created, read back, rejected and deleted, and
 * the display's hardware palette. That palette reads as nothing on the default true-colour display
 * and as the fixed 256-entry table once a test switches the depth to 8 bits.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "standin/display.h"

namespace {

// Compares all four fields, flags included, so a lost PC_NOCOLLAPSE would show.
bool SameEntry(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

TEST(Palettes, LogicalPaletteKeepsItsEntriesUntilDeleted) {
  // LOGPALETTE already holds one entry, so room for two more gives the three set below.
  std::vector<BYTE> bytes(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
  auto* description = reinterpret_cast<LOGPALETTE*>(bytes.data());
  description->palVersion = 0x300;
  description->palNumEntries = 3;
  description->palPalEntry[0] = {1, 2, 3, 0};
  description->palPalEntry[1] = {4, 5, 6, PC_NOCOLLAPSE};
  description->palPalEntry[2] = {7, 8, 9, 0};
  HPALETTE palette = CreatePalette(description);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(GetObjectType(palette), static_cast<DWORD>(OBJ_PAL));
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);
  PALETTEENTRY read[4] = {};
  // Starting at 1 with room for 4, only the 2 entries left of 3 are copied, and the count says so.
  EXPECT_EQ(GetPaletteEntries(palette, 1, 4, read), 2u);
  EXPECT_TRUE(SameEntry(read[0], description->palPalEntry[1]));
  EXPECT_TRUE(SameEntry(read[1], description->palPalEntry[2]));
  EXPECT_EQ(standin::PaletteEntries(palette).size(), 3u);
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_TRUE(standin::PaletteEntries(palette).empty());
  description->palVersion = 0x200;
  EXPECT_EQ(CreatePalette(description), nullptr);
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

TEST(Palettes, SystemPaletteIsReadOnAPaletteDisplayOnly) {
  HDC dc = GetDC(nullptr);
  PALETTEENTRY entries[256] = {};
  EXPECT_EQ(standin::DisplayBitsPerPixel(), 24);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 0u);
  standin::SetDisplayBitsPerPixel(8);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 256u);
  ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 256u);
  std::vector<PALETTEENTRY> expected = standin::DefaultSystemPalette();
  for (int i = 0; i < 256; ++i) EXPECT_TRUE(SameEntry(entries[i], expected[i])) << i;
  // Static colours at both ends, the cube and the greys between.
  EXPECT_TRUE(SameEntry(entries[0], PALETTEENTRY{0, 0, 0, 0}));
  EXPECT_TRUE(SameEntry(entries[255], PALETTEENTRY{255, 255, 255, 0}));
  // Cube entries are 10 + 36r + 6g + b in steps of 51; r 5, g 1, b 2 is entry 198, colour 255, 51,
  // 102.
  EXPECT_TRUE(SameEntry(entries[10 + 36 * 5 + 6 * 1 + 2], PALETTEENTRY{255, 51, 102, 0}));
  // The greys follow the 216 cube entries from 226, so 245 is the twentieth: 12 × 20 = 240.
  EXPECT_TRUE(SameEntry(entries[245], PALETTEENTRY{240, 240, 240, 0}));
  // One entry given: the other 255 are zeros, and the table keeps 256.
  standin::SetSystemPalette({{9, 8, 7, 0}});
  ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 2, entries), 2u);
  EXPECT_TRUE(SameEntry(entries[0], PALETTEENTRY{9, 8, 7, 0}));
  EXPECT_TRUE(SameEntry(entries[1], PALETTEENTRY{0, 0, 0, 0}));
  EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 10, entries), 6u);
  EXPECT_EQ(GetSystemPaletteEntries(nullptr, 0, 2, entries), 0u);
  // The display is one object for the whole process, so its palette and depth go back to their
  // defaults for later tests.
  standin::SetSystemPalette(standin::DefaultSystemPalette());
  standin::SetDisplayBitsPerPixel(24);
  ReleaseDC(nullptr, dc);
}

}  // namespace
