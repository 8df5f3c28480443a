// The object glow driven as the host drives it: loaded, asked for its
// descriptor, given a stored block, a frame with its object ids and a
// progress window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filtertesting.h"
#include "lumivex_testblock.h"
#include "progress.h"

namespace {

const BMM_Color_64 kOpaqueBlack = {0, 0, 0, 65535};

// A frame of one colour whose listed pixels carry object id `id`.
std::unique_ptr<Bitmap> Frame(int width, int height, BMM_Color_64 color, const std::vector<std::pair<int, int>>& marked,
                              WORD id = 49) {
  auto map = std::make_unique<Bitmap>(width, height);
  Fill(*map, color);
  auto* ids = ChannelOf<WORD>(*map, ObjectIdChannel);
  for (auto [x, y] : marked) ids[y * width + x] = id;
  return map;
}

std::vector<int> Reds(Bitmap& map, int y) {
  std::vector<int> reds;
  for (int x = 0; x < map.Width(); ++x) reds.push_back(PixelAt(map, x, y).r);
  return reds;
}

class Lumivex : public FilterModuleTest {
 protected:
  Lumivex() : FilterModuleTest("lumivex.flt") {}

  using FilterModuleTest::Configure;
  void Configure(const StoredGlowBlock& settings) { Configure(settings.Bytes()); }
};

TEST_F(Lumivex, Identity) {
  EXPECT_STREQ(module_->Description(), "Lumivex Image Filter");
  EXPECT_EQ(module_->Version(), 110u);
  EXPECT_EQ(module_->NumberClasses(), 1);
  EXPECT_EQ(module_->ClassDesc(1), nullptr);
  EXPECT_EQ(descriptor_->IsUserVisible(), 1);
  EXPECT_STREQ(descriptor_->ClassTitle(), "Lumivex");
  EXPECT_STREQ(descriptor_->CategoryName(), "Image Filter");
  EXPECT_EQ(descriptor_->SuperClassID(), ImageFilterClass);
  EXPECT_EQ(descriptor_->ClassID(), Class_ID(0x75991D2B, 0x56D71E1B));

  EXPECT_STREQ(filter_->FilterDescription(), "Lumivex");
  EXPECT_EQ(filter_->VersionNumber(), 100u);
  EXPECT_EQ(filter_->CapabilityFlags(), 6u);
  EXPECT_EQ(filter_->EvaluateConfigure(), 60u);
  EXPECT_EQ(filter_->ChannelsRequired(), ObjectIdChannel);
  EXPECT_EQ(filter_->sourceMap, nullptr);

  using EntryProc = BOOL (*)(HINSTANCE, DWORD, LPVOID);
  auto entry = reinterpret_cast<EntryProc>(reinterpret_cast<void (*)()>(GetProcAddress(module_->Handle(), "DllMain")));
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry(module_->Handle(), DLL_PROCESS_ATTACH, nullptr)) << "a second process attach is refused";
}

TEST_F(Lumivex, BlocksRoundTripAndForeignOnesAreRefused) {
  const std::vector<BYTE> defaults = StoredGlowBlock().Bytes();
  EXPECT_EQ(Saved(), defaults);

  StoredGlowBlock odd;
  odd.reserved = 0xDEADBEEF;
  odd.objectChannel = 70000;
  odd.glowIntensity = -2.5f;
  odd.coreRadius = -3;
  odd.glowColor[3] = 0x0102;
  odd.coreColor[0] = 7;
  std::vector<BYTE> block = odd.Bytes();
  EXPECT_TRUE(filter_->LoadConfigure(block.data()));
  EXPECT_EQ(Saved(), block) << "every field, the reserved word too, comes back as stored";

  delete filter_;
  filter_ = static_cast<ImageFilter*>(descriptor_->NewInstance(FALSE));
  for (DWORD version : {101u, 0u, 0x64000000u}) {
    StoredGlowBlock foreign = odd;
    foreign.version = version;
    block = foreign.Bytes();
    EXPECT_FALSE(filter_->LoadConfigure(block.data())) << version;
    EXPECT_EQ(Saved(), defaults);
  }
  EXPECT_FALSE(filter_->LoadConfigure(nullptr));
  EXPECT_FALSE(filter_->SaveConfigure(nullptr));
  block = odd.Bytes();
  block.resize(56);
  EXPECT_FALSE(RestoreFilterConfiguration(filter_, block.data(), block.size()));
  EXPECT_EQ(Saved(), defaults);
}

// The first numbers after seed 10 are 71, 16899, 3272 and 13694: glow
// radius 15 and core radius 2, no intensity drop. At the direct neighbours
// the glow adds 393 of 0x9999 (655 of 0xFFFF) and the core 7464; at the
// diagonal ones 393 (655) and 2621; at distance 2 the core adds nothing.
TEST_F(Lumivex, OnePixelWithTheDefaults) {
  struct Case {
    const char* name;
    float glowIntensity;
    int direct[2], diagonal[2], two[2];  // red and blue added
  } cases[] = {
      {"glow and core", 1.0f, {393 + 7464, 655 + 7464}, {393 + 2621, 655 + 2621}, {392, 654}},
      {"core alone", 0.0f, {7464, 7464}, {2621, 2621}, {0, 0}},
  };
  for (const auto& c : cases) {
    StoredGlowBlock s;
    s.glowIntensity = c.glowIntensity;
    Configure(s);
    auto map = Frame(7, 7, kOpaqueBlack, {{3, 3}});
    EXPECT_TRUE(Run(*map));
    auto expect = [&](int x, int y, const int added[2]) {
      BMM_Color_64 p = PixelAt(*map, x, y);
      EXPECT_EQ(p.r, added[0]) << c.name << " at " << x << "," << y;
      EXPECT_EQ(p.g, added[0]) << c.name << " at " << x << "," << y;
      EXPECT_EQ(p.b, added[1]) << c.name << " at " << x << "," << y;
      EXPECT_EQ(p.a, 65535) << c.name << " at " << x << "," << y;
    };
    const int none[2] = {0, 0};
    expect(3, 3, none);
    for (auto [x, y] : {std::pair{4, 3}, {2, 3}, {3, 2}, {3, 4}}) expect(x, y, c.direct);
    for (auto [x, y] : {std::pair{2, 2}, {4, 2}, {2, 4}, {4, 4}}) expect(x, y, c.diagonal);
    for (auto [x, y] : {std::pair{5, 3}, {1, 3}, {3, 1}, {3, 5}}) expect(x, y, c.two);
  }
}

// Strength and falloff are each rounded to single precision once, as
// whole values: core intensity 6.35 at radius 4 gives the pixels at d² = 5
// 15589, where rounding every product gives 15588.
TEST_F(Lumivex, StrengthAndFalloffAreRoundedOnlyAsWholes) {
  StoredGlowBlock s;
  s.glowIntensity = 0.0f;
  s.coreIntensity = 6.35f;
  s.coreRadius = 4;
  s.coreRadiusNoise = 0;
  Configure(s);
  auto map = Frame(9, 9, kOpaqueBlack, {{4, 4}});
  EXPECT_TRUE(Run(*map));
  for (auto [dx, dy] : {std::pair{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}}) {
    BMM_Color_64 p = PixelAt(*map, 4 + dx, 4 + dy);
    EXPECT_TRUE(p.r == 15589 && p.g == 15589 && p.b == 15589) << dx << "," << dy << ": " << p.r;
  }
}

TEST_F(Lumivex, AFrameWithoutTheObjectIsUnchanged) {
  for (WORD id : {WORD(0), WORD(48), WORD(50)}) {
    auto map = Frame(5, 3, {100, 200, 300, 400}, {{1, 1}, {2, 2}}, id);
    EXPECT_TRUE(Run(*map));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        BMM_Color_64 p = PixelAt(*map, x, y);
        EXPECT_TRUE(p.r == 100 && p.g == 200 && p.b == 300 && p.a == 400) << id << " at " << x << "," << y;
      }
  }
  // An object channel beyond the 16-bit ids, from a loaded block, matches
  // nothing.
  StoredGlowBlock s;
  s.objectChannel = 65536 + 49;
  Configure(s);
  auto map = Frame(3, 3, kOpaqueBlack, {{1, 1}});
  EXPECT_TRUE(Run(*map));
  EXPECT_EQ(PixelAt(*map, 0, 1).r, 0);
}

// Glow radius 3 with noise 10: the second pixel draws 13697 for its glow,
// o = 4, so it gets no glow; its core still takes the next numbers (6722,
// o = 2 with noise 10, radius 4), as only happens when the glow drew its two.
TEST_F(Lumivex, ANegativeGlowRadiusStillDrawsItsNumbers) {
  StoredGlowBlock s;
  s.glowRadius = 3;
  s.glowRadiusNoise = 10;
  s.coreRadiusNoise = 10;
  Configure(s);
  auto map = Frame(30, 1, kOpaqueBlack, {{2, 0}, {20, 0}});
  EXPECT_TRUE(Run(*map));
  std::vector<int> reds = Reds(*map, 0);
  const std::vector<int> first = {133, 366 + 7464, 0, 366 + 7464, 133, 0};
  const std::vector<int> second = {0, 1734, 7464, 10251, 0, 10251, 7464, 1734, 0};
  EXPECT_EQ(std::vector<int>(reds.begin(), reds.begin() + 6), first);
  EXPECT_EQ(std::vector<int>(reds.begin() + 16, reds.begin() + 25), second);
  for (int x : {6, 7, 15, 25, 29}) EXPECT_EQ(reds[x], 0) << x;
  EXPECT_EQ(PixelAt(*map, 1, 0).b, 611 + 7464);
}

// A glow radius far below zero does nothing at all, as any negative one:
// the second pixel's glow (o = 897670000 of noise 2147483647) reaches
// -3045153648, whose square leaves the 64-bit range. The frame comes out as
// with no glow strength.
TEST_F(Lumivex, AHugeNegativeGlowRadiusDoesNothing) {
  StoredGlowBlock s;
  s.glowRadius = -2147483647 - 1;
  s.glowRadiusNoise = 2147483647;
  Configure(s);
  auto map = Frame(30, 1, kOpaqueBlack, {{2, 0}, {20, 0}});
  EXPECT_TRUE(Run(*map));
  s.glowIntensity = 0.0f;
  Configure(s);
  auto without = Frame(30, 1, kOpaqueBlack, {{2, 0}, {20, 0}});
  EXPECT_TRUE(Run(*without));
  EXPECT_EQ(Reds(*map, 0), Reds(*without, 0));
  EXPECT_EQ(PixelAt(*map, 21, 0).r, 7464);
}

TEST_F(Lumivex, CornersSpreadOnlyInsideTheImage) {
  StoredGlowBlock s;
  s.glowIntensity = 0.0f;
  Configure(s);
  auto map = Frame(4, 4, kOpaqueBlack, {{0, 0}, {3, 3}});
  EXPECT_TRUE(Run(*map));
  EXPECT_EQ(Reds(*map, 0), (std::vector<int>{0, 7464, 0, 0}));
  EXPECT_EQ(Reds(*map, 1), (std::vector<int>{7464, 2621, 0, 0}));
  EXPECT_EQ(Reds(*map, 2), (std::vector<int>{0, 0, 2621, 7464}));
  EXPECT_EQ(Reds(*map, 3), (std::vector<int>{0, 0, 7464, 0}));
}

TEST_F(Lumivex, ChannelsSaturateAndNeverWrap) {
  // Strength 20 adds 186621 at the direct neighbours; a loaded block's
  // strength of 1e30 adds more than any channel holds.
  for (float intensity : {20.0f, 1.0e30f}) {
    StoredGlowBlock s;
    s.glowIntensity = 0.0f;
    s.coreIntensity = intensity;
    Configure(s);
    auto map = Frame(3, 1, {60000, 100, 0, 65535}, {{1, 0}});
    EXPECT_TRUE(Run(*map));
    for (int x : {0, 2}) {
      BMM_Color_64 p = PixelAt(*map, x, 0);
      EXPECT_TRUE(p.r == 65535 && p.g == 65535 && p.b == 65535 && p.a == 65535) << intensity << " at " << x;
    }
  }
}

// A loaded block's radius far beyond the image costs no more than the
// image: f rounds to 1 everywhere, so every pixel takes 0.01 of the colour.
TEST_F(Lumivex, AHugeRadiusCoversTheImage) {
  // The core radius grows by its noise past the 32-bit range.
  StoredGlowBlock s;
  s.glowRadius = 2000000000;
  s.glowRadiusNoise = 0;
  s.coreRadius = 2147483647;
  s.coreRadiusNoise = 2147483647;
  s.coreIntensity = 1.0f;
  s.coreColor[0] = s.coreColor[1] = s.coreColor[2] = 0;
  Configure(s);
  auto map = Frame(5, 5, kOpaqueBlack, {{2, 2}});
  EXPECT_TRUE(Run(*map));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      BMM_Color_64 p = PixelAt(*map, x, y);
      bool self = x == 2 && y == 2;
      EXPECT_EQ(p.r, self ? 0 : 393) << x << "," << y;
      EXPECT_EQ(p.b, self ? 0 : 655) << x << "," << y;
    }
}

TEST_F(Lumivex, EveryFrameRestartsTheJitter) {
  StoredGlowBlock s;
  s.glowIntensityNoise = 100;
  s.coreIntensityNoise = 100;
  s.glowRadius = 4;
  Configure(s);
  const std::vector<std::pair<int, int>> marked = {{1, 1}, {5, 1}, {3, 4}, {6, 6}};
  auto first = Frame(8, 8, {1000, 2000, 3000, 40000}, marked);
  auto second = Frame(8, 8, {1000, 2000, 3000, 40000}, marked);
  EXPECT_TRUE(Run(*first));
  EXPECT_TRUE(Run(*second));
  for (int y = 0; y < 8; ++y) EXPECT_EQ(Reds(*first, y), Reds(*second, y)) << y;
  EXPECT_NE(PixelAt(*first, 2, 1).r, PixelAt(*first, 6, 1).r) << "the strength varies from pixel to pixel";
}

// A pass adds its pixel's alpha as it stood when the line was read. A at
// (0, 0) is opaque, B at (1, 0) and D at (1, 1) are clear. A's core gives
// B 7464 of alpha in the bitmap, but B's core still adds B's read alpha 0,
// so C at (2, 0) gets only what D adds later (2621 x 0.04 = 104, not 850
// more). D, read after line 0 was done, has 2621 from A: its core gives E at
// (2, 1) 2621 x 0.1139 = 298 and B 298 more.
TEST_F(Lumivex, PassesTakeTheAlphaTheirLineWasReadWith) {
  StoredGlowBlock s;
  s.glowIntensity = 0.0f;
  s.coreRadiusNoise = 0;
  Configure(s);
  auto map = Frame(4, 2, {0, 0, 0, 0}, {{0, 0}, {1, 0}, {1, 1}});
  BMM_Color_64 opaque = kOpaqueBlack;
  map->PutPixels(0, 0, 1, &opaque);
  EXPECT_TRUE(Run(*map));
  EXPECT_EQ(PixelAt(*map, 1, 0).a, 7464 + 298);
  EXPECT_EQ(PixelAt(*map, 2, 0).a, 104);
  EXPECT_EQ(PixelAt(*map, 1, 1).a, 2621);
  EXPECT_EQ(PixelAt(*map, 2, 1).a, 298);
}

TEST_F(Lumivex, StopsAsTheFrameSays) {
  // A pixel on line 1 of four lights lines 0 to 2.
  struct Case {
    const char* name;
    int abortLine, failedRead;
    bool channel;
    int litLines[3];
    size_t announced;
  } cases[] = {
      {"never", -1, -1, true, {1, 0, 1}, 4},
      {"abort at line 0", 0, -1, true, {0, 0, 0}, 1},
      {"abort at line 2", 2, -1, true, {1, 0, 1}, 3},
      {"failed read at line 2 leaves line 2 unwritten", -1, 2, true, {1, 0, 0}, 3},
      {"missing channel", -1, -1, false, {0, 0, 0}, 0},
  };
  StoredGlowBlock s;
  s.glowIntensity = 0.0f;
  Configure(s);
  for (const auto& c : cases) {
    auto map = Frame(3, 4, kOpaqueBlack, {{1, 1}});
    if (!c.channel) map->pixelStore->RemoveChannels(ObjectIdChannel);
    map->pixelStore->FailReadsAtLine(c.failedRead);
    ProgressWindow progress;
    progress.AbortAtLine(c.abortLine);
    EXPECT_TRUE(Run(*map, progress.Handle())) << c.name;
    map->pixelStore->FailReadsAtLine(-1);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(PixelAt(*map, 1, y).r, c.litLines[y] ? 7464 : 0) << c.name << " line " << y;
    EXPECT_EQ(progress.AnnouncedLines().size(), c.announced) << c.name;
  }

  ProgressWindow progress;
  Bitmap empty(4, 0);
  empty.pixelStore->CreateChannels(ObjectIdChannel);
  EXPECT_TRUE(Run(empty, progress.Handle()));
  Bitmap noStorage;
  EXPECT_TRUE(Run(noStorage, progress.Handle()));
  EXPECT_TRUE(progress.Reports().empty());
  filter_->SetSource(nullptr);
  EXPECT_FALSE(filter_->ProcessImage(progress.Handle()));
}

}  // namespace
