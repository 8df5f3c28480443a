// The alpha threshold crop driven as the host drives it: loaded, asked for
// its descriptor, given a stored block, a frame and a progress window.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "clipmatte_testblock.h"
#include "progress.h"

namespace {

class Clipmatte : public FilterModuleTest {
 protected:
  Clipmatte() : FilterModuleTest("clipmatte.flt") {}

  // One line of pixels (100, 200, 300, alpha) over the whole image, run
  // through the filter with the settings; the pixels after the run.
  std::vector<BMM_Color_64> CropLine(const StoredBlock& settings, const std::vector<WORD>& alphas) {
    Configure(settings.Bytes());
    Bitmap map(int(alphas.size()), 1);
    for (size_t x = 0; x < alphas.size(); ++x) {
      BMM_Color_64 p{100, 200, 300, alphas[x]};
      map.PutPixels(int(x), 0, 1, &p);
    }
    map.pixelStore->CreateChannels(ObjectIdChannel);
    EXPECT_TRUE(Run(map));
    std::vector<BMM_Color_64> out;
    for (size_t x = 0; x < alphas.size(); ++x) out.push_back(PixelAt(map, int(x), 0));
    return out;
  }
};

TEST_F(Clipmatte, Identity) {
  // The stored block size of 32 matches the struct's static assertion.
  ExpectIdentity({"Clipmatte Image Filter", "Clipmatte", Class_ID(0x13476A0F, 0x1C692E78), "Clipmatte", 32});
}

TEST_F(Clipmatte, EntryRefusesASecondAttach) { ExpectSecondAttachRefused(); }

// The masks follow the region; the default block's mask of 0x2 also appears in the host's output.
TEST_F(Clipmatte, ChannelsFollowTheRegion) { ExpectChannelsFollowTheRegion<StoredBlock>({2, 4, 4, 4}); }

TEST_F(Clipmatte, BlocksRoundTripByteForByte) {
  // A fresh filter saves exactly the default block.
  EXPECT_EQ(Saved(), StoredBlock().Bytes());
  StoredBlock odd;
  odd.region = 1002;
  odd.objectChannel = -7;
  odd.materialChannel = 300;
  odd.useReplaceColor = 5;
  odd.threshold = -0.0f;
  odd.color[0] = 0x1234;
  odd.color[3] = 0;
  StoredBlock plain;
  plain.region = 1003;
  plain.threshold = 0.25f;
  // Odd values such as a negative channel, a check box of 5 and -0.0 must come back unchanged, so
  // loading and saving never normalise a field.
  ExpectRoundTrips({odd.Bytes(), plain.Bytes()});
}

TEST_F(Clipmatte, ForeignBlocksAreRefused) {
  StoredBlock changed;
  changed.region = 1003;
  changed.threshold = 0.1f;
  ExpectForeignBlocksRefused(changed.Bytes());
}

TEST_F(Clipmatte, ThresholdSplitsTheAlphas) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float threshold;
    std::vector<WORD> alphas, results;
  } cases[] = {
      {0.65f, {0, 42597, 42598, 42599, 65535}, {0, 0, 65535, 65535, 65535}},
      {0.0f, {0, 1, 30000, 65535}, {65535, 65535, 65535, 65535}},
      {1.0f, {0, 30000, 65534, 65535}, {0, 0, 0, 0}},
      {0.5f, {32767, 32768}, {0, 65535}},
      // Thresholds no dialog gives, from stored blocks: compared at full
      // width, as far as they reach.
      {-2.0f, {0, 65535}, {65535, 65535}},
      {1.5f, {0, 65535}, {0, 0}},
      {1.0e9f, {0, 65535}, {0, 0}},
      {-1.0e9f, {0, 65535}, {65535, 65535}},
      {nan, {0, 65535}, {65535, 65535}},
  };
  for (const auto& c : cases) {
    StoredBlock s;
    s.region = 1003;
    s.useReplaceColor = 0;
    s.threshold = c.threshold;
    std::vector<BMM_Color_64> out = CropLine(s, c.alphas);
    for (size_t x = 0; x < out.size(); ++x) {
      EXPECT_EQ(out[x].a, c.results[x]) << c.threshold << " alpha " << c.alphas[x];
      // With useReplaceColor 0 the colour never changes, cleared or not.
      EXPECT_EQ(out[x].r, 100) << "colours stay without the replace colour";
    }
  }
}

TEST_F(Clipmatte, ClearedPixelsTakeTheReplaceColourWhenAsked) {
  StoredBlock s;
  s.region = 1003;
  std::vector<BMM_Color_64> out = CropLine(s, {10, 50000});
  EXPECT_EQ(out[0].r, 65535) << "the default block paints cleared pixels white";
  EXPECT_EQ(out[0].g, 65535);
  EXPECT_EQ(out[0].b, 65535);
  EXPECT_EQ(out[1].r, 100);

  s.color[0] = 7;
  s.color[1] = 8;
  s.color[2] = 9;
  s.color[3] = 1;
  out = CropLine(s, {10, 50000});
  EXPECT_EQ(out[0].r, 7);
  EXPECT_EQ(out[0].g, 8);
  EXPECT_EQ(out[0].b, 9);
  // The custom colour's fourth value of 1 leaves the cleared alpha at 0.
  EXPECT_EQ(out[0].a, 0) << "the colour's fourth channel is not used";
  EXPECT_EQ(out[1].g, 200);
  EXPECT_EQ(out[1].a, 65535);
}

TEST_F(Clipmatte, RegionsSelectTheirPixels) {
  // Pixels 0 to 3 of a line: object ids 7, 0, 7, 3 and material effects
  // ids 0, 2, 2, 0; every alpha soft.
  struct Case {
    int region, objectChannel, materialChannel;
    bool selected[4];
  } cases[] = {
      {1002, 7, 0, {true, false, true, false}},
      {1001, 0, 2, {false, true, true, false}},
      {1001, 0, 0, {true, false, false, true}},
      {1003, 0, 0, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    StoredBlock s;
    s.region = c.region;
    s.objectChannel = c.objectChannel;
    s.materialChannel = c.materialChannel;
    Configure(s.Bytes());
    Bitmap map(4, 1);
    Fill(map, {1, 1, 1, 20000});
    WORD* ids = ChannelOf<WORD>(map, ObjectIdChannel);
    BYTE* effects = ChannelOf<BYTE>(map, MaterialEffectsChannel);
    const WORD objectIds[] = {7, 0, 7, 3};
    const BYTE effectIds[] = {0, 2, 2, 0};
    for (int i = 0; i < 4; ++i) {
      ids[i] = objectIds[i];
      effects[i] = effectIds[i];
    }
    EXPECT_TRUE(Run(map));
    for (int x = 0; x < 4; ++x) {
      BMM_Color_64 p = PixelAt(map, x, 0);
      // Selected pixels have alpha 20000, below the default level, so they are cleared and painted
      // white; unselected ones keep alpha 20000 and red 1.
      EXPECT_EQ(p.a, c.selected[x] ? 0 : 20000) << c.region << " pixel " << x;
      EXPECT_EQ(p.r, c.selected[x] ? 65535 : 1) << c.region << " pixel " << x;
    }
  }
}

TEST_F(Clipmatte, StopsAsTheFrameSays) {
  struct Case {
    const char* name;
    int abortLine;
    bool channel;
    int failReadLine;
    int height, changedLines;
    size_t messages;
  } cases[] = {
      {"abort at line 0", 0, true, -1, 4, 0, 2},
      {"abort at line 2", 2, true, -1, 4, 2, 6},
      {"never", -1, true, -1, 4, 4, 8},
      {"missing channel", -1, false, -1, 4, 0, 0},
      {"failed read at line 1", -1, true, 1, 4, 1, 4},
      {"height 0", -1, true, -1, 0, 0, 0},
  };
  StoredBlock s;
  s.region = 1002;
  Configure(s.Bytes());
  for (const auto& c : cases) {
    Bitmap map(3, c.height);
    // Alpha 0 is below the default level, so each processed pixel is cleared and painted white,
    // which makes changed lines visible by their red.
    Fill(map, {0, 0, 0, 0});
    if (c.channel) map.pixelStore->CreateChannels(ObjectIdChannel);
    map.pixelStore->FailReadsAtLine(c.failReadLine);
    ProgressWindow progress;
    progress.AbortAtLine(c.abortLine);
    EXPECT_TRUE(Run(map, progress.Handle())) << c.name;
    // Reads are restored so that PixelAt can inspect every line.
    map.pixelStore->FailReadsAtLine(-1);
    for (int y = 0; y < c.height; ++y)
      EXPECT_EQ(PixelAt(map, 1, y).r, y < c.changedLines ? 65535 : 0) << c.name << " line " << y;
    EXPECT_EQ(progress.Reports().size(), c.messages) << c.name;
  }
  Bitmap bare;
  // A bitmap with no channels still runs to TRUE for regions 1001 and 1003.
  for (int region : {1001, 1003}) {
    s.region = region;
    Configure(s.Bytes());
    EXPECT_TRUE(Run(bare)) << region;
  }
  filter_->SetSource(nullptr);
  // Without a source map ProcessImage returns FALSE.
  EXPECT_FALSE(filter_->ProcessImage(nullptr));
}

}  // namespace
