// The dithering's exact numbers on small fixtures, against the test's own
// model of serpentine error diffusion.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "dither.h"
#include "standin/display.h"

namespace {

// One pixel as red, green, blue; the model also keeps its error accumulators in it, and those may
// go negative.
typedef std::array<int, 3> Rgb;
typedef std::vector<Rgb> Row;

// Fills all 256 entries, the given colours first and black after them, so the padding blacks also
// take part in a nearest search and lose ties to lower indices.
std::vector<PALETTEENTRY> PaletteOf(const std::vector<Rgb>& colours) {
  std::vector<PALETTEENTRY> palette(256, PALETTEENTRY{0, 0, 0, 0});
  for (size_t i = 0; i < colours.size(); ++i)
    palette[i] = {BYTE(colours[i][0]), BYTE(colours[i][1]), BYTE(colours[i][2]), 0};
  return palette;
}

// A memory row of the viewer: blue, green, red.
std::vector<BYTE> MemoryRow(const Row& row) {
  std::vector<BYTE> bytes;
  for (const Rgb& pixel : row) bytes.insert(bytes.end(), {BYTE(pixel[2]), BYTE(pixel[1]), BYTE(pixel[0])});
  return bytes;
}

// The model: the same rules written plainly, with divisions in place of tables.
class Model {
 public:
  explicit Model(const std::vector<PALETTEENTRY>& palette) : palette_(palette) {}

  // Gamma-corrects only the asked colour, never the palette, then measures squared distance to all
  // 256 entries; the strict less-than keeps the first of equally near entries.
  int Nearest(int red, int green, int blue) const {
    int asked[3] = {Gamma(red), Gamma(green), Gamma(blue)};
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
      long distance = 0;
      int entry[3] = {palette_[i].peRed, palette_[i].peGreen, palette_[i].peBlue};
      for (int c = 0; c < 3; ++c) distance += long(asked[c] - entry[c]) * (asked[c] - entry[c]);
      if (bestDistance < 0 || distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    return best;
  }

  // Even rows run left to right and odd rows right to left; here holds the error owed to the
  // current row and below gathers it for the next. rows must hold at least one row, all of one
  // width.
  std::vector<std::vector<int>> Dither(const std::vector<Row>& rows) const {
    int width = int(rows[0].size());
    std::vector<Rgb> here(width, Rgb{0, 0, 0}), below(width, Rgb{0, 0, 0});
    std::vector<std::vector<int>> indices;
    for (size_t y = 0; y < rows.size(); ++y) {
      std::vector<int> line(width);
      int step = y % 2 ? -1 : 1;
      for (int n = 0; n < width; ++n) {
        int x = step > 0 ? n : width - 1 - n;
        Rgb value;
        // The carry can push a channel past either end, so it is clamped before the lookup, and
        // the error is then measured from the clamped value.
        for (int c = 0; c < 3; ++c) value[c] = std::min(255, std::max(0, rows[y][x][c] + here[x][c]));
        // Each channel is cut to one of 16 levels scaled back to 0..255: 100 becomes 6 * 17 = 102,
        // and 52 becomes 3 * 17 = 51.
        int index = Nearest(value[0] / 16 * 17, value[1] / 16 * 17, value[2] / 16 * 17);
        line[x] = index;
        int entry[3] = {palette_[index].peRed, palette_[index].peGreen, palette_[index].peBlue};
        for (int c = 0; c < 3; ++c) {
          // The error uses the unquantised value: 100 drawn as white gives 100 - 255 = -155.
          int e = value[c] - entry[c];
          // The last pixel of a scan drops the 7/16 and 1/16 shares and the first drops the 3/16,
          // so a one-pixel row sends only 5/16 down. Division truncates toward zero: 5 * -155 / 16
          // is -48.
          if (n < width - 1) {
            here[x + step][c] += 7 * e / 16;
            below[x + step][c] += e / 16;
          }
          below[x][c] += 5 * e / 16;
          if (n > 0) below[x - step][c] += 3 * e / 16;
        }
      }
      indices.push_back(line);
      here = below;
      below.assign(width, Rgb{0, 0, 0});
    }
    return indices;
  }

 private:
  static int Gamma(int i) { return int(std::floor(255 * std::pow(i / 255.0, 0.75))); }
  std::vector<PALETTEENTRY> palette_;
};

class Dither : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 8-bit display puts the dithering under test; TearDown restores 24 bits and the default
    // system palette for the tests after.
    standin::SetDisplayBitsPerPixel(8);
    // As a freshly loaded module: nothing remembered.
    std::memset(ditherState.rememberedPalette, 0, sizeof ditherState.rememberedPalette);
    dc_ = GetDC(nullptr);
  }
  void TearDown() override {
    ReleaseDC(nullptr, dc_);
    standin::SetSystemPalette(standin::DefaultSystemPalette());
    standin::SetDisplayBitsPerPixel(24);
  }

  // Dithers the picture (rows top first) and gives the indices of each row
  // and the accumulators carried into the row after it.
  std::vector<std::vector<int>> Run(const std::vector<Row>& rows, std::vector<std::vector<int>>* carried = nullptr) {
    int width = int(rows[0].size());
    EXPECT_EQ(BeginDither(dc_, width), 1);
    std::vector<std::vector<int>> indices;
    for (size_t y = 0; y < rows.size(); ++y) {
      std::vector<BYTE> row = MemoryRow(rows[y]);
      DitherRow(dc_, row.data(), int(y));
      indices.emplace_back(ditherState.indexRow, ditherState.indexRow + width);
      if (carried) carried->emplace_back(ditherState.thisRow, ditherState.thisRow + 3 * width);
    }
    EndDither(dc_);
    return indices;
  }

  HDC dc_ = nullptr;
};

TEST_F(Dither, ErrorSharesTruncateTowardZero) {
  // BeginDither builds the share tables; they are indexed by error + 256, so errors -256..255
  // cover slots 0..511.
  ASSERT_EQ(BeginDither(dc_, 1), 1);
  const struct {
    int e, sixteenth, three, five, seven;
  } cases[] = {
      {15, 0, 2, 4, 6}, {-15, 0, -2, -4, -6}, {16, 1, 3, 5, 7}, {-256, -16, -48, -80, -112}, {255, 15, 47, 79, 111}};
  for (const auto& c : cases) {
    EXPECT_EQ(ditherState.sixteenth[c.e + 256], c.sixteenth) << c.e;
    EXPECT_EQ(ditherState.threeSixteenths[c.e + 256], c.three) << c.e;
    EXPECT_EQ(ditherState.fiveSixteenths[c.e + 256], c.five) << c.e;
    EXPECT_EQ(ditherState.sevenSixteenths[c.e + 256], c.seven) << c.e;
  }
  EndDither(dc_);
}

TEST_F(Dither, NearestIndexComparesTheGammaCorrectedColour) {
  // Gamma: 1 -> 3, 17 -> 33, 128 -> 152, 255 -> 255.
  std::vector<PALETTEENTRY> palette = PaletteOf({{34, 34, 34}, {33, 33, 33}, {3, 3, 3}, {152, 152, 152}, {3, 3, 3}});
  // Uncorrected, 17 would be nearest entry 2 (14 away against 16); gamma makes it 33, an exact
  // match for entry 1.
  EXPECT_EQ(NearestPaletteIndex(palette.data(), 5, 17, 17, 17), 1);
  EXPECT_EQ(NearestPaletteIndex(palette.data(), 5, 1, 1, 1), 2);  // exact: the first of two equal entries
  EXPECT_EQ(NearestPaletteIndex(palette.data(), 5, 128, 128, 128), 3);
  // Equally near entries: the lower index wins.
  std::vector<PALETTEENTRY> tie = PaletteOf({{6, 0, 0}, {0, 0, 0}});
  // Red 1 becomes 3, exactly 3 from both 6 and 0, so the lower index wins.
  EXPECT_EQ(NearestPaletteIndex(tie.data(), 2, 1, 0, 0), 0);
  EXPECT_EQ(NearestPaletteIndex(tie.data(), 1, 255, 255, 255), 0);
}

TEST_F(Dither, OnePixelWideSendsFiveSixteenthsStraightDown) {
  std::vector<Rgb> colours(256, Rgb{0, 0, 0});
  colours[255] = {255, 255, 255};
  standin::SetSystemPalette(PaletteOf(colours));
  std::vector<std::vector<int>> carried;
  // 100 lies in the cell of 102, which gamma makes 128: nearer white. The
  // error -155 sends -48 down; 100 - 48 = 52 is in the cell of 51 (gamma 76): black.
  std::vector<std::vector<int>> indices = Run({{{100, 100, 100}}, {{100, 100, 100}}}, &carried);
  EXPECT_EQ(indices, (std::vector<std::vector<int>>{{255}, {0}}));
  EXPECT_EQ(carried[0], (std::vector<int>{-48, -48, -48}));
  // Row 1: 52 on black leaves an error of 52, and 5 * 52 / 16 = 260 / 16 truncates to 16.
  EXPECT_EQ(carried[1], (std::vector<int>{16, 16, 16}));
}

TEST_F(Dither, ValuesPushedPastTheRangeAreClampedBeforeTheLookup) {
  standin::SetSystemPalette(PaletteOf({{0, 0, 0}, {128, 128, 128}}));
  std::vector<std::vector<int>> carried;
  // 255 maps to grey 128 with an error of 127, 39 of it sent down; 255 + 39 is taken as 255 again.
  std::vector<std::vector<int>> indices = Run({{{255, 255, 255}}, {{255, 255, 255}}, {{255, 255, 255}}}, &carried);
  EXPECT_EQ(indices, (std::vector<std::vector<int>>{{1}, {1}, {1}}));
  // The clamp throws the 39 away, so each row meets the same 255, the same grey and the same error
  // of 127; the carry never grows.
  for (const std::vector<int>& row : carried) EXPECT_EQ(row, (std::vector<int>{39, 39, 39}));
  // And below 0: black's error pushes the next dark pixel under 0.
  standin::SetSystemPalette(PaletteOf({{0, 0, 0}, {255, 255, 255}}));
  carried.clear();
  indices = Run({{{20, 20, 20}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}}, &carried);
  EXPECT_EQ(indices[1], (std::vector<int>{0, 0}));
}

TEST_F(Dither, RowsAlternateDirectionAsTheModelDoes) {
  std::vector<Row> picture;
  for (int y = 0; y < 5; ++y) {
    Row row;
    for (int x = 0; x < 6; ++x) row.push_back({(x * 47 + y * 31) % 256, (x * 13 + y * 97) % 256, (x * y * 29) % 256});
    picture.push_back(row);
  }
  picture[2][3] = {255, 0, 255};
  picture[3][0] = {0, 0, 0};
  for (const std::vector<PALETTEENTRY>& palette :
       {standin::DefaultSystemPalette(), PaletteOf({{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}})}) {
    standin::SetSystemPalette(palette);
    // The dithering must match the model index for index, on the default palette and on four
    // colours padded with black; a wrong direction or a misplaced share changes some index.
    EXPECT_EQ(Run(picture), Model(palette).Dither(picture));
  }
  // A flat grey on black and white: row 0 starts white at its left end
  // (the first pixel of a scan carries no error yet), row 1 at its right.
  standin::SetSystemPalette(PaletteOf({{0, 0, 0}, {255, 255, 255}}));
  std::vector<Row> ramp = {
      {{100, 100, 100}, {100, 100, 100}}, {{100, 100, 100}, {100, 100, 100}}, {{100, 100, 100}, {100, 100, 100}}};
  EXPECT_EQ(Run(ramp), Model(PaletteOf({{0, 0, 0}, {255, 255, 255}})).Dither(ramp));
  // Row 0: 100 is white with error -155, so x = 1 gets 7 * -155 / 16 = -67 and reads 33, in the
  // cell of 34, which stays black.
  std::vector<std::vector<int>> flat = Run(ramp);
  EXPECT_EQ(flat[0], (std::vector<int>{1, 0}));
  // Row 1 starts at x = 1, carrying -155 / 16 = -9 from the diagonal and 5 * 33 / 16 = 10 from
  // above: 101, in the cell of 102, white.
  EXPECT_EQ(flat[1][1], 1);
}

TEST_F(Dither, InverseMapIsRebuiltOnlyWhenTheSystemPaletteChanges) {
  ASSERT_EQ(BeginDither(dc_, 2), 1);
  EndDither(dc_);
  BYTE built = ditherState.inverseMap[4095];
  EXPECT_EQ(built, 225);  // white: the cube's, before the static white at 255
  // A hand-written value that survives BeginDither shows the map was not rebuilt; changing one
  // blue value of entry 3 must bring the built value back.
  ditherState.inverseMap[4095] = 77;
  ASSERT_EQ(BeginDither(dc_, 2), 1);
  EndDither(dc_);
  EXPECT_EQ(ditherState.inverseMap[4095], 77);  // unchanged palette: not rebuilt
  std::vector<PALETTEENTRY> changed = standin::DefaultSystemPalette();
  changed[3].peBlue = 1;
  standin::SetSystemPalette(changed);
  ASSERT_EQ(BeginDither(dc_, 2), 1);
  EndDither(dc_);
  EXPECT_EQ(ditherState.inverseMap[4095], 225);
}

TEST_F(Dither, PaintsThroughALogicalPaletteOfTheMiddleEntries) {
  std::vector<PALETTEENTRY> system = standin::DefaultSystemPalette();
  system[10].peFlags = PC_NOCOLLAPSE;
  standin::SetSystemPalette(system);
  ASSERT_EQ(BeginDither(dc_, 5), 1);
  HPALETTE palette = ditherState.palette;
  std::vector<PALETTEENTRY> entries = standin::PaletteEntries(palette);
  // 256 entries less 10 at each end leave 236; logical entry i copies system entry 10 + i, flags
  // included, which the PC_NOCOLLAPSE set on entry 10 shows.
  ASSERT_EQ(entries.size(), 236u);
  for (int i = 0; i < 236; ++i) {
    EXPECT_EQ(entries[i].peRed, system[10 + i].peRed);
    EXPECT_EQ(entries[i].peBlue, system[10 + i].peBlue);
    EXPECT_EQ(entries[i].peFlags, system[10 + i].peFlags);
  }
  const BITMAPINFOHEADER& header = ditherState.rowHeader->header;
  EXPECT_EQ(header.biWidth, 5);
  EXPECT_EQ(header.biHeight, 1);
  EXPECT_EQ(header.biBitCount, 8);
  // 5 one-byte pixels padded to a multiple of 4 bytes give 8; a biClrUsed of 0 means the full
  // 256-entry colour table, whose last entry is read next.
  EXPECT_EQ(header.biSizeImage, 8u);
  EXPECT_EQ(header.biClrUsed, 0u);
  const RGBQUAD& colour = ditherState.rowHeader->colors[255];
  EXPECT_EQ(colour.rgbRed, 255);
  EXPECT_EQ(colour.rgbReserved, 0);
  EndDither(dc_);
  // EndDither deletes the logical palette and clears each pointer; the handle kept earlier now
  // yields no entries.
  EXPECT_EQ(ditherState.palette, nullptr);
  EXPECT_TRUE(standin::PaletteEntries(palette).empty());  // deleted
  EXPECT_EQ(ditherState.indexRow, nullptr);
  EXPECT_EQ(ditherState.rowHeader, nullptr);
}

}  // namespace
