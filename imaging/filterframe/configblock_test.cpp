/*
 * Checks that one Transfer list drives the size count, the writer and the reader alike. The
 * sample's four fields size to 20 bytes, are written little-endian in list order, and read back to
 * the values they started from.
 */
#include "configblock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SampleBlock {
  DWORD version = 7;
  int count = -2;
  float scale = 0.65f;
  BMM_Color_64 color = {0x1234, 0xFFFF, 0, 0x00FF};
  template <class Io>
  constexpr void Transfer(Io& io) {
    io(version);
    io(count);
    io(scale);
    io(color);
  }
};
static_assert(BlockSize<SampleBlock>() == 20, "four fields of 4, 4, 4 and 8 bytes");

TEST(ConfigBlock, FieldsAreLittleEndianInOrder) {
  SampleBlock block;
  // Every byte starts as 0xEE, so any byte the writer skipped would stand out against the expected
  // table.
  std::vector<BYTE> bytes(20, 0xEE);
  BlockWriter writer(bytes.data());
  block.Transfer(writer);
  // 0.65f is 0x3F266666.
  const std::vector<BYTE> expected = {7,    0,    0,    0,    0xFE, 0xFF, 0xFF, 0xFF, 0x66, 0x66,
                                      0x26, 0x3F, 0x34, 0x12, 0xFF, 0xFF, 0,    0,    0xFF, 0};
  EXPECT_EQ(bytes, expected);

  SampleBlock back{0, 0, 0.0f, {0, 0, 0, 0}};
  BlockReader reader(bytes.data());
  back.Transfer(reader);
  EXPECT_EQ(back.version, 7u);
  EXPECT_EQ(back.count, -2);
  EXPECT_EQ(back.scale, 0.65f);
  EXPECT_EQ(back.color.r, 0x1234);
  EXPECT_EQ(back.color.g, 0xFFFF);
  EXPECT_EQ(back.color.b, 0);
  EXPECT_EQ(back.color.a, 0x00FF);
}

}  // namespace
