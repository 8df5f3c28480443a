// Depth to grey driven as the host drives it: loaded, asked for its
// descriptor, given a stored block, a frame with its depths and a progress
// window.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "depthview_testblock.h"
#include "progress.h"

namespace {

const float kEmpty = 1.0e30f;

// A frame of one line per row of depths, every pixel (1000, 2000, 3000)
// with its own alpha (its column times 100), the depths in its channel.
std::unique_ptr<Bitmap> DepthFrame(const std::vector<std::vector<float>>& rows) {
  auto map = std::make_unique<Bitmap>(int(rows[0].size()), int(rows.size()));
  float* depths = ChannelOf<float>(*map, DepthChannel);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      BMM_Color_64 p{1000, 2000, 3000, WORD(x * 100)};
      map->PutPixels(int(x), int(y), 1, &p);
      depths[y * rows[y].size() + x] = rows[y][x];
    }
  return map;
}

class Depthview : public FilterModuleTest {
 protected:
  Depthview() : FilterModuleTest("depthview.flt") {}

  // The greys of line y after the run (r, checked equal to g and b; alpha
  // checked unchanged); -1 for a pixel left as it was.
  std::vector<int> Greys(Bitmap& map, int y) {
    std::vector<int> greys;
    for (int x = 0; x < map.Width(); ++x) {
      BMM_Color_64 p = PixelAt(map, x, y);
      EXPECT_EQ(p.a, x * 100) << "alpha is never changed";
      bool kept = p.r == 1000 && p.g == 2000 && p.b == 3000;
      EXPECT_TRUE(kept || (p.r == p.g && p.g == p.b)) << x;
      greys.push_back(kept ? -1 : p.r);
    }
    return greys;
  }
};

TEST_F(Depthview, Identity) {
  ExpectIdentity({"Depthview Image Filter", "Depthview", Class_ID(0x3FD469A4, 0x70B2507E), "Depthview", 28});
}

TEST_F(Depthview, EntryRefusesASecondAttach) { ExpectSecondAttachRefused(); }

TEST_F(Depthview, ChannelsFollowTheRegion) { ExpectChannelsFollowTheRegion<StoredBlock>({3, 5, 1, 1}); }

TEST_F(Depthview, BlocksRoundTripByteForByte) {
  EXPECT_EQ(Saved(), StoredBlock().Bytes());
  StoredBlock odd;
  odd.region = 7;
  odd.objectChannel = -7;
  odd.materialChannel = 300;
  odd.useRange = 5;
  odd.closeRange = -400.0f;
  odd.farRange = -0.0f;
  StoredBlock plain;
  plain.region = 1002;
  plain.useRange = 1;
  plain.closeRange = -200.0f;
  plain.farRange = -400.0f;
  ExpectRoundTrips({odd.Bytes(), plain.Bytes()});
}

TEST_F(Depthview, ForeignBlocksAreRefused) {
  StoredBlock changed;
  changed.region = 1003;
  changed.useRange = 1;
  changed.closeRange = -1.0f;
  ExpectForeignBlocksRefused(changed.Bytes());
}

TEST_F(Depthview, GreyFollowsTheRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    int useRange;
    float closeRange, farRange;
    std::vector<float> depths;
    std::vector<int> greys;
  } cases[] = {
      {"automatic range of an object on an empty background",
       0,
       0.0f,
       0.0f,
       {kEmpty, -100.0f, -300.0f, -500.0f, kEmpty},
       {0, 65534, 32767, 0, 0}},
      {"range from the settings",
       1,
       -200.0f,
       -400.0f,
       {-150.0f, -200.0f, -300.0f, -400.0f, -450.0f, kEmpty},
       {0, 65534, 32767, 0, 0, 0}},
      // Only the range is single precision: 4.120003 / 400 below 1 times
      // 65534 is 64858.99..., which the single-precision grey rounds up.
      {"grey computed wide", 1, -100.0f, -500.0f, {-104.12f, -116.48f}, {64858, 62833}},
      {"range switched on without values", 1, 0.0f, 0.0f, {-100.0f, -300.0f, 0.0f}, {0, 0, 0}},
      {"reversed range from a stored block", 1, -400.0f, -200.0f, {-200.0f, -300.0f, -400.0f}, {0, 0, 0}},
      {"nothing but the background", 0, 0.0f, 0.0f, {kEmpty, kEmpty}, {0, 0}},
      {"no negative depth", 0, 0.0f, 0.0f, {0.0f, 5.0f, -0.0f}, {0, 0, 0}},
      {"one depth only", 0, 0.0f, 0.0f, {-50.0f, -50.0f, kEmpty}, {0, 0, 0}},
      {"a depth that is not a number", 0, 0.0f, 0.0f, {-100.0f, nan, -200.0f}, {65534, 0, 0}},
      {"a range that is not a number", 1, nan, -400.0f, {-100.0f, -300.0f}, {0, 0}},
  };
  for (const auto& c : cases) {
    StoredBlock s;
    s.region = 1003;
    s.useRange = c.useRange;
    s.closeRange = c.closeRange;
    s.farRange = c.farRange;
    Configure(s.Bytes());
    std::unique_ptr<Bitmap> map = DepthFrame({c.depths});
    EXPECT_TRUE(Run(*map)) << c.name;
    EXPECT_EQ(Greys(*map, 0), c.greys) << c.name;
  }
}

TEST_F(Depthview, RangeIsScannedOverTheSelectionOnly) {
  // Object 3 spans -200 to -400; the other objects lie nearer and farther.
  struct Case {
    int region, objectChannel, materialChannel;
    std::vector<int> greys;
  } cases[] = {
      {1002, 3, 0, {-1, 65534, 32767, 0, -1, -1}},
      {1001, 0, 4, {65534, -1, -1, 0, -1, -1}},
      {1003, 0, 0, {65534, 52427, 39320, 26213, 0, 0}},
  };
  const WORD objectIds[] = {1, 3, 3, 3, 2, 0};
  const BYTE effectIds[] = {4, 0, 0, 4, 0, 0};
  for (const auto& c : cases) {
    StoredBlock s;
    s.region = c.region;
    s.objectChannel = c.objectChannel;
    s.materialChannel = c.materialChannel;
    Configure(s.Bytes());
    std::unique_ptr<Bitmap> map = DepthFrame({{-100.0f, -200.0f, -300.0f, -400.0f, -600.0f, kEmpty}});
    WORD* ids = ChannelOf<WORD>(*map, ObjectIdChannel);
    BYTE* effects = ChannelOf<BYTE>(*map, MaterialEffectsChannel);
    for (int i = 0; i < 6; ++i) {
      ids[i] = objectIds[i];
      effects[i] = effectIds[i];
    }
    EXPECT_TRUE(Run(*map));
    EXPECT_EQ(Greys(*map, 0), c.greys) << c.region;
  }
}

TEST_F(Depthview, StopsAsTheFrameSays) {
  // The range is scanned over every line before the first is painted: the
  // lines painted before an abort already have the greys of the whole
  // frame's range (-100 to -500).
  struct Case {
    const char* name;
    int abortLine;
    DWORD channels;
    int failReadLine;
    int paintedLines;
    size_t messages;
  } cases[] = {
      {"abort at line 0", 0, 5, -1, 0, 2},
      {"abort at line 1", 1, 5, -1, 1, 4},
      {"never", -1, 5, -1, 3, 6},
      {"failed read at line 2", -1, 5, 2, 2, 6},
      {"no depth channel", -1, 4, -1, 0, 0},
      {"no object channel", -1, 1, -1, 0, 0},
  };
  StoredBlock s;
  s.region = 1002;
  Configure(s.Bytes());
  for (const auto& c : cases) {
    std::unique_ptr<Bitmap> map = DepthFrame({{-100.0f, -300.0f}, {-200.0f, -300.0f}, {-400.0f, -500.0f}});
    map->pixelStore->CreateChannels(ObjectIdChannel);
    map->pixelStore->RemoveChannels(AllGBufferChannels & ~c.channels);
    map->pixelStore->FailReadsAtLine(c.failReadLine);
    ProgressWindow progress;
    progress.AbortAtLine(c.abortLine);
    EXPECT_TRUE(Run(*map, progress.Handle())) << c.name;
    map->pixelStore->FailReadsAtLine(-1);
    const std::vector<int> painted[] = {{65534, 32767}, {49150, 32767}, {16383, 0}};
    for (int y = 0; y < 3; ++y)
      EXPECT_EQ(Greys(*map, y), y < c.paintedLines ? painted[y] : std::vector<int>(2, -1)) << c.name << " line " << y;
    EXPECT_EQ(progress.Reports().size(), c.messages) << c.name;
  }

  // A bitmap without pixel storage has no depth channel, whatever the
  // region.
  Bitmap bare;
  for (int region : {1001, 1002, 1003}) {
    s.region = region;
    Configure(s.Bytes());
    EXPECT_TRUE(Run(bare)) << region;
  }
  filter_->SetSource(nullptr);
  EXPECT_FALSE(filter_->ProcessImage(nullptr));
}

}  // namespace
