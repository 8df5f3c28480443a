/*
 * Checks the pixel store through Bitmap and PixelStore: reads see earlier writes, runs that leave
 * a row are refused, the failure hooks hit only their row and direction, a storeless Bitmap writes
 * nothing, sides must fit 16 bits, and G-buffer channels appear, keep their contents and vanish as
 * asked.
 */
#include "bitmap.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

bool Same(const BMM_Color_64& a, const BMM_Color_64& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(Bitmap, WritesAreSeenByTheNextRead) {
  Bitmap map(4, 3);
  ASSERT_NE(map.pixelStore, nullptr);
  EXPECT_EQ(map.pixelStore->imageInfo.width, 4);
  EXPECT_EQ(map.pixelStore->imageInfo.height, 3);
  BMM_Color_64 line[4];
  // A fresh store reads back as all-zero pixels.
  ASSERT_EQ(map.pixelStore->ReadPixels(0, 2, 4, line), 1);
  for (const auto& p : line) EXPECT_TRUE(Same(p, {0, 0, 0, 0}));

  // Components near 65535 show that all 16 bits of each sample are kept.
  BMM_Color_64 pixel{1, 2, 65535, 40000};
  EXPECT_EQ(map.PutPixels(3, 2, 1, &pixel), 1);
  ASSERT_EQ(map.pixelStore->ReadPixels(0, 2, 4, line), 1);
  EXPECT_TRUE(Same(line[3], pixel));
  EXPECT_TRUE(Same(line[2], {0, 0, 0, 0}));
  ASSERT_EQ(map.pixelStore->ReadPixels(0, 1, 4, line), 1);
  EXPECT_TRUE(Same(line[3], {0, 0, 0, 0}));
}

TEST(Bitmap, RequestsOutsideOneLineFail) {
  Bitmap map(4, 3);
  BMM_Color_64 line[8] = {};
  struct Case {
    int x, y, count, result;
  } cases[] = {
      {0, 0, 4, 1},  {3, 2, 1, 1}, {4, 0, 0, 1}, {1, 0, 4, 0},  {-1, 0, 1, 0},
      {0, -1, 1, 0}, {0, 3, 1, 0}, {0, 0, 5, 0}, {0, 0, -1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map.pixelStore->ReadPixels(c.x, c.y, c.count, line), c.result) << c.x << "," << c.y << "," << c.count;
    EXPECT_EQ(map.PutPixels(c.x, c.y, c.count, line), c.result) << c.x << "," << c.y << "," << c.count;
  }
}

TEST(Bitmap, FailureHooksHitOneLine) {
  Bitmap map(2, 3);
  BMM_Color_64 line[2] = {};
  // Row 1 fails only for reads and row 2 only for writes, as the next four checks show.
  map.pixelStore->FailReadsAtLine(1);
  map.pixelStore->FailWritesAtLine(2);
  EXPECT_EQ(map.pixelStore->ReadPixels(0, 0, 2, line), 1);
  EXPECT_EQ(map.pixelStore->ReadPixels(0, 1, 2, line), 0);
  EXPECT_EQ(map.PutPixels(0, 1, 2, line), 1);
  EXPECT_EQ(map.PutPixels(0, 2, 2, line), 0);
  // -1 names no row, so it switches the read failure off again.
  map.pixelStore->FailReadsAtLine(-1);
  EXPECT_EQ(map.pixelStore->ReadPixels(0, 1, 2, line), 1);
}

TEST(Bitmap, WithoutStorageNothingIsWritten) {
  Bitmap map;
  BMM_Color_64 pixel{};
  EXPECT_EQ(map.pixelStore, nullptr);
  EXPECT_EQ(map.Width(), 0);
  EXPECT_EQ(map.PutPixels(0, 0, 1, &pixel), 0);
}

TEST(Bitmap, SidesAreSixteenBitValues) {
  // 65536 exceeds a 16-bit side and -1 is below zero; a side of 0 is allowed and the other side is
  // kept.
  EXPECT_THROW(Bitmap(65536, 1), std::length_error);
  EXPECT_THROW(Bitmap(1, -1), std::length_error);
  Bitmap empty(0, 5);
  EXPECT_EQ(empty.Height(), 5);
  EXPECT_EQ(empty.Width(), 0);
}

TEST(Bitmap, ChannelsStartAsEmptyBackground) {
  Bitmap map(3, 2);
  PixelStore& store = *map.pixelStore;
  DWORD type = 99;
  for (DWORD bit : {DepthChannel, MaterialEffectsChannel, ObjectIdChannel, NormalChannel})
    EXPECT_EQ(store.ChannelData(bit, &type), nullptr);
  // No channel answered, so the type was never written.
  EXPECT_EQ(type, 99u);

  store.CreateChannels(AllGBufferChannels);
  EXPECT_EQ(store.Channels(), AllGBufferChannels);
  struct Case {
    DWORD bit, size;
  } cases[] = {{DepthChannel, 4}, {MaterialEffectsChannel, 1}, {ObjectIdChannel, 2}, {NormalChannel, 4}};
  for (const auto& c : cases) {
    EXPECT_NE(store.ChannelData(c.bit, &type), nullptr);
    EXPECT_EQ(type, c.size);
  }
  // Two bits together match no channel and give null.
  EXPECT_EQ(store.ChannelData(DepthChannel | ObjectIdChannel, &type), nullptr);
  EXPECT_NE(store.ChannelData(DepthChannel, nullptr), nullptr);

  auto* depth = static_cast<float*>(store.ChannelData(DepthChannel, nullptr));
  auto* ids = static_cast<WORD*>(store.ChannelData(ObjectIdChannel, nullptr));
  auto* effects = static_cast<BYTE*>(store.ChannelData(MaterialEffectsChannel, nullptr));
  auto* normals = static_cast<DWORD*>(store.ChannelData(NormalChannel, nullptr));
  for (int i = 0; i < 6; ++i) {
    // Depth starts at 1.0e30 and every other channel at 0.
    EXPECT_EQ(depth[i], 1.0e30f);
    EXPECT_EQ(ids[i], 0);
    EXPECT_EQ(effects[i], 0);
    EXPECT_EQ(normals[i], 0u);
  }

  ids[5] = 7;
  // Creating a channel that exists keeps the value written into it.
  store.CreateChannels(ObjectIdChannel);
  EXPECT_EQ(static_cast<WORD*>(store.ChannelData(ObjectIdChannel, nullptr))[5], 7);
  store.RemoveChannels(ObjectIdChannel | DepthChannel);
  EXPECT_EQ(store.Channels(), MaterialEffectsChannel | NormalChannel);
  EXPECT_EQ(store.ChannelData(ObjectIdChannel, &type), nullptr);
}

}  // namespace
