// The dithered alpha crop driven as the host drives it: loaded, asked for
// its descriptor, given a stored block, a frame and a progress window.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cutmatte_testblock.h"
#include "filtertesting.h"
#include "progress.h"

namespace {

// The runtime's sequence, from its starting state 1.
class Sequence {
 public:
  // Advances a linear congruential state with unsigned 32-bit wraparound and returns bits 16 to
  // 30, so results lie in 0..32767. From state 1 the first step gives 2745024, whose bits from 16
  // up are 41, the first number the tests quote.
  int Next() {
    x_ = x_ * 214013u + 2531011u;
    return int((x_ >> 16) & 0x7FFF);
  }
  // The jitter a dither-band pixel of this level takes, drawing as the
  // filter draws.
  int Jitter(int level, int randomThreshold) {
    // The first number is drawn for every pixel that asks, whatever its level. The second is drawn
    // only when the test passes, so with a random threshold of 0, or on level 0, each pixel costs
    // exactly one number.
    int r1 = Next();
    // With 41 and a threshold of 100, (32767 - 41) / 32767 * 100 is about 99.87, below 100, so a
    // second number is drawn; 18467 is not below 16383, giving +1. A threshold of 0 never passes,
    // because the left side is never negative.
    if (!((32767 - r1) / 32767.0 * 100.0 < randomThreshold && level != 0)) return 0;
    return Next() < 16383 ? -1 : 1;
  }

 private:
  uint32_t x_ = 1;
};

// Holds each value from 0 to 15 once, so any aligned 4 by 4 tile has exactly `level` entries below
// a given level.
const int kDither[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
// x picks the group of four and y the place in it: pixel (3, 0) reads entry 12, which is 15, and
// pixel (5, 2) reads entry 6, which is 14.
int DitherAt(int x, int y) { return kDither[(x % 4) * 4 + (y % 4)]; }

// An alpha whose level between thresholds 0 and 1 is exactly `level`.
WORD AlphaOfLevel(int level) { return WORD(level * 4096 + 1); }

// Object id 1 on the listed pixels, 0 elsewhere.
void MarkObject(Bitmap& map, const std::vector<std::pair<int, int>>& pixels) {
  // Row-major, so pixel (x, y) is at y * width + x.
  auto* ids = ChannelOf<WORD>(map, ObjectIdChannel);
  for (auto [x, y] : pixels) ids[y * map.Width() + x] = 1;
}

class Cutmatte : public FilterModuleTest {
 protected:
  Cutmatte() : FilterModuleTest("cutmatte.flt") {}

  using FilterModuleTest::Configure;
  // The using declaration keeps the byte-vector Configure visible, since this overload would
  // otherwise hide it; this one only turns a StoredBlock into its bytes.
  void Configure(const StoredBlock& settings) { Configure(settings.Bytes()); }
};

TEST_F(Cutmatte, Identity) {
  EXPECT_STREQ(module_->Description(), "Cutmatte Image Filter");
  EXPECT_EQ(module_->Version(), 100u);
  EXPECT_EQ(module_->NumberClasses(), 1);
  EXPECT_EQ(module_->ClassDesc(1), nullptr);
  EXPECT_EQ(module_->ClassDesc(-1), nullptr);
  EXPECT_EQ(descriptor_->IsUserVisible(), 1);
  EXPECT_STREQ(descriptor_->ClassTitle(), "Cutmatte");
  EXPECT_STREQ(descriptor_->CategoryName(), "Image Filter");
  EXPECT_EQ(descriptor_->SuperClassID(), ImageFilterClass);
  EXPECT_EQ(descriptor_->ClassID(), Class_ID(0x28BB03D4, 0x1EA21F99));

  ASSERT_NE(filter_, nullptr);
  EXPECT_STREQ(filter_->FilterDescription(), "Cutmatte");
  // 101 is also the version StoredBlock writes by default; blocks carrying 100 or 102 are refused
  // below.
  EXPECT_EQ(filter_->VersionNumber(), 101u);
  EXPECT_EQ(filter_->CapabilityFlags(), 6u);
  EXPECT_EQ(filter_->EvaluateConfigure(), 40u);
  EXPECT_EQ(filter_->sourceMap, nullptr);

  // Each call hands out a fresh instance owned by the caller, so it is deleted here and filter_ is
  // left alone.
  ImageFilter* other = NewFilter();
  EXPECT_NE(other, filter_);
  delete other;
}

// The filters keep one process attach: a second one is refused and leaves
// the module as it was; thread attaches change nothing.
TEST_F(Cutmatte, EntryRefusesASecondAttach) {
  using EntryProc = BOOL (*)(HINSTANCE, DWORD, LPVOID);
  // DllMain is looked up by name and cast through a plain function pointer type before it takes
  // its real signature.
  auto entry = reinterpret_cast<EntryProc>(reinterpret_cast<void (*)()>(GetProcAddress(module_->Handle(), "DllMain")));
  ASSERT_NE(entry, nullptr);
  // The fixture has already attached the module once, so this second process attach must fail.
  EXPECT_FALSE(entry(module_->Handle(), DLL_PROCESS_ATTACH, nullptr));
  EXPECT_TRUE(entry(module_->Handle(), DLL_THREAD_ATTACH, nullptr));
  EXPECT_TRUE(entry(module_->Handle(), DLL_THREAD_DETACH, nullptr));
  // The descriptor still answers after the refused attach, so the refusal changed nothing it
  // depends on.
  EXPECT_STREQ(descriptor_->ClassTitle(), "Cutmatte");
}

TEST_F(Cutmatte, ChannelsFollowTheRegion) { ExpectChannelsFollowTheRegion<StoredBlock>({2, 4, 4, 4}); }

TEST_F(Cutmatte, BlocksRoundTripByteForByte) {
  // A fresh filter saves exactly the default StoredBlock, so the defaults on both sides agree.
  EXPECT_EQ(Saved(), StoredBlock().Bytes());

  // Values such as a negative channel and a random threshold of 1000 must come back unchanged, so
  // loading neither clamps nor normalises; -0.0f must keep its sign bit in the saved bytes.
  StoredBlock odd;
  odd.region = 1002;
  odd.objectChannel = -7;
  odd.materialChannel = 300;
  odd.useReplaceColor = 5;
  odd.minThreshold = 0.8f;
  odd.maxThreshold = -0.0f;
  odd.randomThreshold = 1000;
  odd.color[0] = 0x1234;
  odd.color[3] = 0;
  StoredBlock plain;
  plain.region = 1003;
  plain.minThreshold = 0.25f;
  plain.maxThreshold = 0.75f;
  plain.randomThreshold = 0;
  // The second load also shows that the first block leaves nothing behind.
  for (const StoredBlock& s : {odd, plain}) {
    std::vector<BYTE> block = s.Bytes();
    EXPECT_TRUE(filter_->LoadConfigure(block.data()));
    EXPECT_EQ(Saved(), block);
  }
}

TEST_F(Cutmatte, ForeignBlocksAreRefused) {
  const std::vector<BYTE> defaults = StoredBlock().Bytes();
  // Each version is tried both through the filter's own load and through the host's restore path.
  for (DWORD version : {100u, 102u, 0u, 0x65000000u}) {
    StoredBlock s;
    s.version = version;
    s.region = 1003;
    std::vector<BYTE> block = s.Bytes();
    EXPECT_FALSE(filter_->LoadConfigure(block.data())) << version;
    EXPECT_FALSE(RestoreFilterConfiguration(filter_, block.data(), block.size())) << version;
    // A refused block leaves the filter on its defaults rather than partly loaded.
    EXPECT_EQ(Saved(), defaults);
  }
  EXPECT_FALSE(filter_->LoadConfigure(nullptr));
  EXPECT_FALSE(filter_->SaveConfigure(nullptr));

  // A stored block of the right version but the wrong size never reaches
  // the filter, so nothing reads past its end.
  StoredBlock changed;
  changed.region = 1003;
  std::vector<BYTE> block = changed.Bytes();
  // Sizes around the 40-byte block: 4 holds only the version, 39 is one byte short and 41 one byte
  // long.
  for (size_t size : {size_t(4), size_t(39), size_t(41)}) {
    // Truncates or zero-pads to the size under test; for 41, all 40 bytes are copied and one zero
    // byte is added.
    std::vector<BYTE> stored(block.begin(), block.begin() + std::min(size, block.size()));
    stored.resize(size);
    EXPECT_FALSE(RestoreFilterConfiguration(filter_, stored.data(), stored.size())) << size;
    EXPECT_EQ(Saved(), defaults);
  }
}

TEST_F(Cutmatte, EqualThresholdsDecideWithoutRandomNumbers) {
  StoredBlock halves;
  halves.region = 1003;
  halves.minThreshold = 0.5f;
  halves.maxThreshold = 0.5f;
  Configure(halves);
  const WORD alphas[] = {0, 1, 32767, 32768, 32769, 65534, 65535};
  const WORD results[] = {0, 0, 0, 0, 65535, 65535, 65535};
  Bitmap map(7, 1);
  for (int x = 0; x < 7; ++x) {
    BMM_Color_64 p{100, 200, 300, alphas[x]};
    map.PutPixels(x, 0, 1, &p);
  }
  map.pixelStore->CreateChannels(ObjectIdChannel);
  EXPECT_TRUE(Run(map));
  for (int x = 0; x < 7; ++x) {
    BMM_Color_64 p = PixelAt(map, x, 0);
    EXPECT_EQ(p.a, results[x]) << x;
    // Cleared pixels take the default replace colour, whose red is 65535, while kept ones keep
    // their red of 100.
    EXPECT_EQ(p.r, results[x] ? 100 : 65535) << x;
  }

  // The sequence is where it started: the jitter below takes its first
  // numbers (41 and 18467, so +1).
  StoredBlock band;
  band.region = 1003;
  Configure(band);
  Bitmap one(4, 1);
  // Level 15 at pixel (3, 0) reads dither entry 15. Without jitter, 15 < 15 fails and the pixel is
  // cleared; with +1 it is kept, so an opaque result shows the first run drew nothing.
  BMM_Color_64 level15{0, 0, 0, AlphaOfLevel(15)};
  one.PutPixels(3, 0, 1, &level15);
  one.pixelStore->CreateChannels(ObjectIdChannel);
  BMM_Color_64 opaque{0, 0, 0, 65535};
  // The expectation rests on these opaque pixels drawing no numbers before pixel 3.
  for (int x = 0; x < 3; ++x) one.PutPixels(x, 0, 1, &opaque);
  EXPECT_TRUE(Run(one));
  EXPECT_EQ(PixelAt(one, 3, 0).a, 65535);
}

// Pixels (3, 0), (4, 0) and (8, 0) of a line: dither entries 15, 0 and 0,
// levels 15, 1 and 1. With the sequence from its start the jitters are +1
// (41, 18467), +1 (6334, 26500) and -1 (19169, 15724).
TEST_F(Cutmatte, JitterMovesTheLevelOneStep) {
  StoredBlock s;
  s.region = 1002;
  s.objectChannel = 1;
  Configure(s);
  Bitmap map(9, 1);
  Fill(map, {10, 20, 30, 0x8000});
  // The traced numbers assume only these three pixels draw from the sequence, in storage order.
  MarkObject(map, {{3, 0}, {4, 0}, {8, 0}});
  BMM_Color_64 level15{10, 20, 30, AlphaOfLevel(15)}, level1{10, 20, 30, AlphaOfLevel(1)};
  map.PutPixels(3, 0, 1, &level15);
  map.PutPixels(4, 0, 1, &level1);
  map.PutPixels(8, 0, 1, &level1);
  EXPECT_TRUE(Run(map));
  EXPECT_EQ(PixelAt(map, 3, 0).a, 65535) << "level 15 with +1 is kept on entry 15";
  // Level 1 on entry 0 is kept with its +1 jitter, since 0 < 2.
  EXPECT_EQ(PixelAt(map, 4, 0).a, 65535);
  EXPECT_EQ(PixelAt(map, 8, 0).a, 0) << "level 1 with -1 is cleared even on entry 0";
  // A cleared pixel takes the default white replace colour.
  EXPECT_EQ(PixelAt(map, 8, 0).r, 65535);
  EXPECT_EQ(PixelAt(map, 0, 0).a, 0x8000) << "pixels outside the region keep their soft alpha";
}

TEST_F(Cutmatte, PureOrderedDitherKeepsLevelPositionsPerTile) {
  StoredBlock s;
  s.region = 1003;
  // A random threshold of 0 turns jitter off, leaving the pure ordered dither.
  s.randomThreshold = 0;
  Configure(s);
  Sequence sequence;
  for (int level = 0; level < 16; ++level) {
    // Eight by eight covers four whole tiles, and each tile must end with exactly `level` opaque
    // pixels.
    Bitmap map(8, 8);
    Fill(map, {1, 2, 3, AlphaOfLevel(level)});
    map.pixelStore->CreateChannels(ObjectIdChannel);
    EXPECT_TRUE(Run(map));
    int opaque[4] = {};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        BMM_Color_64 p = PixelAt(map, x, y);
        // A pixel is kept exactly when its dither entry is below the level: level 0 clears
        // everything, and level 15 keeps all but entry 15.
        bool kept = DitherAt(x, y) < level;
        EXPECT_EQ(p.a, kept ? 65535 : 0) << level << " at " << x << "," << y;
        // Tile index (y / 4) * 2 + x / 4, so pixel (5, 2) counts toward tile 1.
        opaque[(y / 4) * 2 + x / 4] += kept;
        // Draws as the filter does, one number per pixel at threshold 0, keeping the local
        // sequence in step with the filter's.
        sequence.Jitter(level, 0);
      }
    for (int tile : opaque) EXPECT_EQ(tile, level);
  }

  // One number was drawn per pixel: a jitter now takes the numbers after
  // 16 x 64 draws.
  StoredBlock jitter;
  jitter.region = 1003;
  Configure(jitter);
  Bitmap one(4, 1);
  Fill(one, {0, 0, 0, 65535});
  BMM_Color_64 level15{0, 0, 0, AlphaOfLevel(15)};
  one.PutPixels(3, 0, 1, &level15);
  one.pixelStore->CreateChannels(ObjectIdChannel);
  EXPECT_TRUE(Run(one));
  // Applies the jitter the local sequence now yields to level 15 on entry 15, with the default
  // random threshold of 100.
  EXPECT_EQ(PixelAt(one, 3, 0).a, 15 < 15 + sequence.Jitter(15, 100) ? 65535 : 0);
}

// Thresholds no dialog gives, from a stored block, decide the pixels as
// the nearest ends of the dialog's range do: below 0 (or not a number) as
// 0, above 1 as 1. None of them reaches an undefined conversion.
TEST_F(Cutmatte, ThresholdsBeyondTheDialogActAsTheNearestEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float minThreshold, maxThreshold;
    float asMin, asMax;
  } cases[] = {{nan, 1.0f, 0.0f, 1.0f},    {-inf, inf, 0.0f, 1.0f},   {-3e33f, 3e33f, 0.0f, 1.0f},
               {-3e33f, 0.5f, 0.0f, 0.5f}, {0.25f, nan, 0.25f, 0.0f}, {0.25f, 3e33f, 0.25f, 1.0f},
               {-inf, 0.5f, 0.0f, 0.5f}};
  // Each call configures and runs a fresh 8 by 4 map. With the random threshold at 0 the result
  // does not depend on where the sequence stands, so the two calls per case compare fairly.
  auto alphas = [&](float minThreshold, float maxThreshold) {
    StoredBlock s;
    s.region = 1003;
    s.randomThreshold = 0;
    s.minThreshold = minThreshold;
    s.maxThreshold = maxThreshold;
    Configure(s);
    Bitmap map(8, 4);
    for (int i = 0; i < 32; ++i) {
      // Alphas run from 1 up to 31 * 2047 + 1 = 63458 in steps of 2047, spreading over the whole
      // range.
      BMM_Color_64 p{1, 2, 3, WORD(i * 2047 + 1)};
      map.PutPixels(i % 8, i / 8, 1, &p);
    }
    map.pixelStore->CreateChannels(ObjectIdChannel);
    EXPECT_TRUE(Run(map));
    std::vector<int> result;
    for (int i = 0; i < 32; ++i) result.push_back(PixelAt(map, i % 8, i / 8).a);
    return result;
  };
  for (const auto& c : cases)
    EXPECT_EQ(alphas(c.minThreshold, c.maxThreshold), alphas(c.asMin, c.asMax))
        << c.minThreshold << " to " << c.maxThreshold;
}

TEST_F(Cutmatte, DitherEntryOfPixelFiveTwo) {
  StoredBlock s;
  s.region = 1002;
  s.objectChannel = 1;
  s.randomThreshold = 0;
  Configure(s);
  struct Case {
    int level;
    WORD alpha;
  } cases[] = {{13, 0}, {14, 0}, {15, 65535}};
  for (const auto& c : cases) {
    // The whole map has the level's alpha, but only (5, 2), on dither entry 14, is in the region:
    // levels 13 and 14 clear it, and level 15 keeps it.
    Bitmap map(6, 3);
    Fill(map, {5, 5, 5, AlphaOfLevel(c.level)});
    MarkObject(map, {{5, 2}});
    EXPECT_TRUE(Run(map));
    EXPECT_EQ(PixelAt(map, 5, 2).a, c.alpha) << c.level;
    // Its neighbour lies outside the object and keeps its soft alpha.
    EXPECT_EQ(PixelAt(map, 4, 2).a, AlphaOfLevel(c.level));
  }
}

TEST_F(Cutmatte, ClearedPixelsTakeTheReplaceColourWhenAsked) {
  struct Case {
    int useReplaceColor;
    float minThreshold, maxThreshold;
    WORD alpha;
    BMM_Color_64 result;
  } cases[] = {
      {1, 0.0f, 1.0f, 0, {7, 8, 9, 0}},
      {0, 0.0f, 1.0f, 0, {100, 200, 300, 0}},
      {1, 0.5f, 1.0f, 32768, {7, 8, 9, 0}},
      {1, 0.0f, 1.0f, 65535, {100, 200, 300, 65535}},
      {1, 0.0f, 0.5f, 32768, {100, 200, 300, 65535}},
      {1, 1.0f, 1.0f, 65535, {7, 8, 9, 0}},
      {0, 0.8f, 0.2f, 40000, {100, 200, 300, 0}},
      {0, 0.8f, 0.2f, 60000, {100, 200, 300, 65535}},
  };
  for (const auto& c : cases) {
    StoredBlock s;
    s.region = 1003;
    s.useReplaceColor = c.useReplaceColor;
    // Min above max, as in the last two cases, comes only from a stored block, since the dialog
    // swaps the two.
    s.minThreshold = c.minThreshold;
    s.maxThreshold = c.maxThreshold;
    s.color[0] = 7;
    s.color[1] = 8;
    s.color[2] = 9;
    // The replace colour's alpha of 1 never shows: a cleared pixel keeps alpha 0 and takes only
    // red, green and blue.
    s.color[3] = 1;
    Configure(s);
    Bitmap map(1, 1);
    Fill(map, {100, 200, 300, c.alpha});
    map.pixelStore->CreateChannels(ObjectIdChannel);
    EXPECT_TRUE(Run(map));
    BMM_Color_64 p = PixelAt(map, 0, 0);
    EXPECT_EQ(p.r, c.result.r) << c.alpha;
    EXPECT_EQ(p.g, c.result.g) << c.alpha;
    EXPECT_EQ(p.b, c.result.b) << c.alpha;
    EXPECT_EQ(p.a, c.result.a) << c.alpha;
  }
}

TEST_F(Cutmatte, MaterialRegionSelectsItsEffectsId) {
  StoredBlock s;
  // The region stays at StoredBlock's default, and pixels are picked by material effects id 3.
  s.materialChannel = 3;
  Configure(s);
  Bitmap map(4, 1);
  Fill(map, {1, 1, 1, 65535});
  map.pixelStore->CreateChannels(MaterialEffectsChannel);
  // One byte per pixel in storage order, so index x is pixel (x, 0).
  auto* effects = static_cast<BYTE*>(map.pixelStore->ChannelData(MaterialEffectsChannel, nullptr));
  effects[1] = 3;
  effects[3] = 3;
  BMM_Color_64 clear{1, 1, 1, 0};
  // Alpha 0 means every selected pixel is cleared and turns to the white replace colour.
  for (int x = 0; x < 4; ++x) map.PutPixels(x, 0, 1, &clear);
  EXPECT_TRUE(Run(map));
  EXPECT_EQ(PixelAt(map, 1, 0).r, 65535);
  EXPECT_EQ(PixelAt(map, 3, 0).r, 65535);
  EXPECT_EQ(PixelAt(map, 0, 0).r, 1);
  EXPECT_EQ(PixelAt(map, 2, 0).r, 1);

  // The default block works on material effects id 0.
  Configure(StoredBlock());
  EXPECT_TRUE(Run(map));
  EXPECT_EQ(PixelAt(map, 0, 0).r, 65535);
}

TEST_F(Cutmatte, StopsAsTheFrameSays) {
  struct Case {
    const char* name;
    int abortLine;
    bool channel;
    int height, changedLines;
    size_t messages;
  } cases[] = {
      {"abort at line 0", 0, true, 4, 0, 2},   {"abort at line 2", 2, true, 4, 2, 6}, {"never", -1, true, 4, 4, 8},
      {"missing channel", -1, false, 4, 0, 0}, {"height 0", -1, true, 0, 0, 0},
  };
  StoredBlock s;
  s.region = 1002;
  Configure(s);
  for (const auto& c : cases) {
    // Alpha 0 everywhere means each pixel the filter reaches turns white, so the white lines in
    // column 1 show how far it got.
    Bitmap map(3, c.height);
    Fill(map, {0, 0, 0, 0});
    if (c.channel) map.pixelStore->CreateChannels(ObjectIdChannel);
    ProgressWindow progress;
    progress.AbortAtLine(c.abortLine);
    // The run reports TRUE when aborted, when the channel is missing and at height 0 alike; only
    // the painted lines and the report count tell these apart.
    EXPECT_TRUE(Run(map, progress.Handle())) << c.name;
    for (int y = 0; y < c.height; ++y)
      EXPECT_EQ(PixelAt(map, 1, y).r, y < c.changedLines ? 65535 : 0) << c.name << " line " << y;
    EXPECT_EQ(progress.Reports().size(), c.messages) << c.name;
  }
  filter_->SetSource(nullptr);
  // Without a source map ProcessImage returns FALSE, the only failing result here.
  EXPECT_FALSE(filter_->ProcessImage(nullptr));
}

}  // namespace
