/*
 * Checks the do-nothing defaults of the base ImageFilter and the size check in
 * RestoreFilterConfiguration, using two small subclasses. PlainFilter fills only the required
 * overrides, and BlockFilter claims an 8-byte configuration block and counts how often it is
 * loaded.
 */
#include <gtest/gtest.h>

#include "filters.h"

namespace {

// A filter that fills only what the host requires, to see the defaults.
class PlainFilter : public ImageFilter {
 public:
  const char* FilterDescription() override { return "plain"; }
  const char* AuthorText() override { return ""; }
  const char* CopyrightText() override { return ""; }
  DWORD VersionNumber() override { return 100; }
  DWORD CapabilityFlags() override { return 6; }
  BOOL ProcessImage(HWND) override { return TRUE; }
};

// One with an 8-byte block, to see the host's size check.
class BlockFilter : public PlainFilter {
 public:
  // RestoreFilterConfiguration compares each stored size with this value, so only a size of
  // exactly 8 reaches LoadConfigure.
  DWORD EvaluateConfigure() override { return 8; }
  BOOL LoadConfigure(void* block) override {
    ++loads;
    return block != nullptr;
  }
  // Counts LoadConfigure calls, so the test can show that a refused size never reaches it.
  int loads = 0;
};

TEST(ImageFilter, HostDefaults) {
  PlainFilter filter;
  EXPECT_EQ(filter.sourceMap, nullptr);
  EXPECT_EQ(filter.foregroundMap, nullptr);
  EXPECT_EQ(filter.maskMap, nullptr);
  EXPECT_EQ(filter.filterInfo, nullptr);
  Bitmap source(1, 1), fore(1, 1), mask(1, 1);
  filter.SetSource(&source);
  filter.SetForeground(&fore);
  filter.SetMask(&mask);
  EXPECT_EQ(filter.sourceMap, &source);
  EXPECT_EQ(filter.foregroundMap, &fore);
  EXPECT_EQ(filter.maskMap, &mask);
  EXPECT_EQ(filter.ShowControl(nullptr), 0);
  EXPECT_EQ(filter.Max(), nullptr);
  // Float form: 10 + int((20 - 10) * 0.5) = 15. Integer form: 0 + 65535 * 32768 / 65535 = 32768,
  // and 100 + (-100 * 65535) / 65535 = 0, so t = 65535 lands exactly on b.
  EXPECT_EQ(filter.Lerp(10, 20, 0.5f), 15);
  EXPECT_EQ(filter.Lerp(0, 65535, 32768), 32768);
  EXPECT_EQ(filter.Lerp(100, 0, 65535), 0);
  EXPECT_EQ(filter.EvaluateConfigure(), 0u);
  EXPECT_TRUE(filter.SaveConfigure(nullptr));
  EXPECT_TRUE(filter.LoadConfigure(nullptr));
  EXPECT_EQ(filter.CreatePreview(nullptr, nullptr, 0, 1, 1, 1.0f, nullptr, 0), 0);
  EXPECT_EQ(filter.ChannelsRequired(), 0u);
}

TEST(ImageFilter, StoredBlockOfAnotherSizeIsRefused) {
  BlockFilter filter;
  BYTE block[9] = {};
  // Sizes on either side of 8 fail the size check before LoadConfigure runs, which loads == 0
  // confirms.
  EXPECT_FALSE(RestoreFilterConfiguration(&filter, block, 7));
  EXPECT_FALSE(RestoreFilterConfiguration(&filter, block, 9));
  EXPECT_EQ(filter.loads, 0);
  EXPECT_TRUE(RestoreFilterConfiguration(&filter, block, 8));
  EXPECT_EQ(filter.loads, 1);
  EXPECT_FALSE(RestoreFilterConfiguration(nullptr, block, 8));

  PlainFilter plain;
  // A filter with no block reports size 0, so a null block of size 0 passes the check and reaches
  // the default LoadConfigure, which accepts it.
  EXPECT_TRUE(RestoreFilterConfiguration(&plain, nullptr, 0));
}

}  // namespace
