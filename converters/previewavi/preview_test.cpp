/*
 * Tests the preview reader with files built by the fixture. It checks the bit expansion table and
 * the word swap, how OpenPreview reads the big-endian header and which headers it refuses, and
 * that ReadPreviewFrame puts stored even and odd rows back in picture order. It also checks that a
 * missing or cut frame reports 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "preview_file.h"
#include "preview_fixture.h"

namespace {

TEST(BitExpansion, EachBitBecomesAByteMostSignificantFirst) {
  const BYTE expected[8] = {1, 0, 1, 0, 0, 1, 0, 1};
  // 0xA5 is binary 10100101, so the table gives its bits most significant first.
  EXPECT_EQ(0, memcmp(BitExpandTable[0xA5].data(), expected, 8));
  for (int value : {0x00, 0xFF, 0x80, 0x01}) {
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(BitExpandTable[value][bit], (value >> (7 - bit)) & 1);
  }

  const BYTE row[2] = {0x80, 0x01};
  BYTE pixels[16];
  ExpandBitRow(row, pixels, 16);
  const BYTE edges[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  // The top bit of the first byte becomes pixel 0, and the low bit of the second byte becomes
  // pixel 15.
  EXPECT_EQ(0, memcmp(pixels, edges, 16));
}

TEST(SwapWords, SwapsTheBytesOfEachWord) {
  WORD words[3] = {0x1234, 0xABCD, 0x00FF};
  // A count of 2 leaves the third word untouched.
  SwapWords(words, 2);
  EXPECT_EQ(words[0], 0x3412);
  EXPECT_EQ(words[1], 0xCDAB);
  EXPECT_EQ(words[2], 0x00FF);
}

TEST(OpenPreview, ReadsTheBigEndianHeader) {
  std::string path = ::testing::TempDir() + "header.lwp";
  // The words differ in their high and low bytes, so an unswapped read would show as 0x0501 rows.
  // Three bytes a row give a width of 24 pixels.
  WritePreview(path, EncodePreview(3, 0x0105, 0x0201, {}));
  PreviewFile* preview = OpenPreview(path.c_str());
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->width, 24);
  EXPECT_EQ(preview->rows, 0x0105);
  EXPECT_EQ(preview->frameCount, 0x0201);
  ClosePreview(preview);
  ClosePreview(nullptr);
}

TEST(OpenPreview, RefusesWhatIsNoUsablePreview) {
  // A valid header for 2 bytes a row, 3 rows and one frame, with no frame data; each case
  // overwrites bytes from `at`.
  std::vector<BYTE> good = EncodePreview(2, 3, 1, {});
  struct Case {
    const char* name;
    size_t at;
    std::vector<BYTE> bytes;  // replace the header from `at`
    size_t length;            // of the file, 0 for all of it
  } cases[] = {
      {"short header", 0, {}, 11},
      {"magic reversed", 0, {'F', 'W', 'W', 'L'}, 0},
      {"word at 10 not 0", 10, {0x00, 0x01}, 0},
      {"word at 10 high byte", 10, {0x01, 0x00}, 0},
      {"no bytes per row", 4, {0x00, 0x00}, 0},
      {"no rows", 6, {0x00, 0x00}, 0},
      {"too large for the AVI side", 4, {0xFF, 0xFF, 0x10, 0x01}, 0},
  };
  // The last case asks for 0xFFFF bytes a row and 0x1001 rows: 524280 x 4097 is just over 2^31
  // bytes and past the AVI limit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> bytes = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + c.at);
    if (c.length) bytes.resize(c.length);
    std::string path = ::testing::TempDir() + "bad.lwp";
    WritePreview(path, bytes);
    PreviewFile* preview = OpenPreview(path.c_str());
    EXPECT_EQ(preview, nullptr);
    // Closing a null preview is allowed.
    ClosePreview(preview);
  }
  EXPECT_EQ(OpenPreview((::testing::TempDir() + "no-such-file.lwp").c_str()), nullptr);
}

TEST(ReadPreviewFrame, PutsTheInterlacedRowsInOrder) {
  // Five rows: stored 0, 2, 4, then 1, 3.
  Frame first = {{0x80, 0x00}, {0x40, 0x00}, {0x20, 0x00}, {0x10, 0x00}, {0x08, 0x01}};
  Frame second = {{0xFF, 0xFF}, {0x00, 0x00}, {0xAA, 0x55}, {0x01, 0x80}, {0x00, 0x02}};
  std::string path = ::testing::TempDir() + "frames.lwp";
  std::vector<BYTE> bytes = EncodePreview(2, 5, 3, {first, second});
  WritePreview(path, bytes);

  PreviewFile* preview = OpenPreview(path.c_str());
  ASSERT_NE(preview, nullptr);
  for (const Frame& frame : {first, second}) {
    ASSERT_EQ(ReadPreviewFrame(preview), 1);
    for (size_t row = 0; row < 5; ++row)
      EXPECT_EQ(std::vector<BYTE>(preview->frameBuffer + 2 * row, preview->frameBuffer + 2 * row + 2), frame[row])
          << "row " << row;
  }
  // The reader checks only each row's bytes, not the end of the file, so the missing frame shows
  // as a short read.
  EXPECT_EQ(ReadPreviewFrame(preview), 0);  // the header promised a third frame
  ClosePreview(preview);

  // The last stored row of the second frame is odd row 3, so cutting one byte breaks that frame
  // and leaves the first whole.
  bytes.resize(bytes.size() - 1);  // the last row of the second frame is cut
  WritePreview(path, bytes);
  preview = OpenPreview(path.c_str());
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(ReadPreviewFrame(preview), 1);
  EXPECT_EQ(ReadPreviewFrame(preview), 0);
  ClosePreview(preview);
}

}  // namespace
