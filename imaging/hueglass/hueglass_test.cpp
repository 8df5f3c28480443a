// Depth to colour ramp driven as the host drives it: loaded, asked for its
// descriptor, given a stored block, a frame with depths and normals and a
// progress window.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gbuffer.h"
#include "hueglass_testblock.h"
#include "progress.h"

namespace {

const float kEmpty = 1.0e30f;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A frame of one line per row of depths, every pixel (1000, 2000, 3000,
// 500) facing the camera unless a normal is given.
std::unique_ptr<Bitmap> DepthFrame(const std::vector<std::vector<float>>& rows,
                                   const std::vector<Point3>& normals = {}) {
  auto map = std::make_unique<Bitmap>(int(rows[0].size()), int(rows.size()));
  Fill(*map, {1000, 2000, 3000, 500});
  float* depths = ChannelOf<float>(*map, DepthChannel);
  DWORD* words = ChannelOf<DWORD>(*map, NormalChannel);
  size_t i = 0;
  for (const auto& row : rows)
    for (float z : row) {
      depths[i] = z;
      words[i] = CompressNormal(i < normals.size() ? normals[i] : Point3(0, 0, 1));
      ++i;
    }
  return map;
}

// The colours of line y; every pixel is checked opaque.
std::vector<Rgb> Colours(Bitmap& map, int y) {
  std::vector<Rgb> colours;
  for (int x = 0; x < map.Width(); ++x) {
    BMM_Color_64 p = PixelAt(map, x, y);
    EXPECT_EQ(p.a, 65535) << "every pixel becomes opaque, " << x;
    colours.push_back({p.r, p.g, p.b});
  }
  return colours;
}

const Rgb kBlack{0, 0, 0};
const Rgb kUntouched{1000, 2000, 3000};

class Hueglass : public FilterModuleTest {
 protected:
  Hueglass() : FilterModuleTest("hueglass.flt") {}
};

TEST_F(Hueglass, Identity) {
  ExpectIdentity({"Hueglass Image Filter", "HUEGLASS", Class_ID(0x265E3BD9, 0x7A024070), "Hueglass", 32});
}

TEST_F(Hueglass, EntryRefusesASecondAttach) { ExpectSecondAttachRefused(); }

TEST_F(Hueglass, ChannelsAreDepthAndNormalWhateverTheSettings) {
  EXPECT_EQ(filter_->ChannelsRequired(), 17u);
  StoredBlock s;
  s.region = 1002;
  s.colorMode = 1004;
  Configure(s.Bytes());
  EXPECT_EQ(filter_->ChannelsRequired(), 17u);
}

TEST_F(Hueglass, BlocksRoundTripByteForByte) {
  EXPECT_EQ(Saved(), StoredBlock().Bytes());
  StoredBlock odd;
  odd.region = 1003;
  odd.objectChannel = -7;
  odd.materialChannel = 300;
  odd.size = 0;
  odd.color[0] = 0x1234;
  odd.color[3] = 0;
  odd.colorMode = 99;
  StoredBlock plain;
  plain.region = 1002;
  plain.objectChannel = 4;
  plain.size = 100;
  plain.colorMode = 1004;
  ExpectRoundTrips({odd.Bytes(), plain.Bytes()});
}

TEST_F(Hueglass, ForeignBlocksAreRefused) {
  StoredBlock changed;
  changed.size = 50;
  ExpectForeignBlocksRefused(changed.Bytes());
}

// Depths from -100 (nearest, t = 1) to -500 (farthest, t = 0), facing the
// camera: out = c x (0.1 + 0.8), with the ramp's red clamped near t = 1 and
// its blue near t = 0.
TEST_F(Hueglass, RampColoursTheFrameByDepth) {
  struct Case {
    const char* name;
    std::vector<float> depths;
    std::vector<Rgb> colours;
  } cases[] = {
      {"nearest, middle, farthest and no object",
       {-100.0f, -300.0f, -500.0f, kEmpty},
       {{58981, 0, 0}, {40798, 58981, 0}, {0, 0, 58981}, kBlack}},
      {"a quarter in from either end, and the clamped ends of the ramp",
       {-100.0f, -200.0f, -120.0f, -480.0f, -500.0f},
       {{58981, 0, 0}, {58578, 23592, 0}, {58981, 3774, 0}, {0, 1650, 58981}, {0, 0, 58981}}},
      {"one depth for every object pixel", {-42.0f, kEmpty, -42.0f}, {{58981, 0, 0}, kBlack, {58981, 0, 0}}},
      {"no object at all", {kEmpty, kEmpty}, {kBlack, kBlack}},
      {"positive depths only, taken as nearest", {5.0f, kEmpty}, {{58981, 0, 0}, kBlack}},
      {"a positive depth before the range starts",
       {10.0f, -100.0f, -500.0f},
       {{58981, 0, 0}, {58981, 0, 0}, {0, 0, 58981}}},
      {"a depth that is not a number",
       {-100.0f, std::numeric_limits<float>::quiet_NaN(), -500.0f},
       {{58981, 0, 0}, kBlack, {0, 0, 58981}}},
      // Ramp values scaled without a second rounding: green 9293 (not
      // 9294) at -0.8429 and blue 64342 (not 64343) at -0.884, on a range
      // from -1 to 0.
      {"ramp values truncated from the exact product",
       {-1.0f, 0.0f, -0.8429f, -0.884f},
       {{0, 0, 58981}, {58981, 0, 0}, {0, 8363, 55700}, {0, 5275, 57907}}},
      // A depth of minus infinity makes the range infinite and every ramp
      // position not a number; such a ramp colour is black.
      {"an infinite range", {-std::numeric_limits<float>::infinity(), -5.0f, kEmpty}, {kBlack, kBlack, kBlack}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Bitmap> map = DepthFrame({c.depths});
    EXPECT_TRUE(Run(*map)) << c.name;
    EXPECT_EQ(Colours(*map, 0), c.colours) << c.name;
  }
}

TEST_F(Hueglass, NormalsShadeTheRamp) {
  // Every pixel lies at the nearest depth, ramp colour (65535, 0, 0).
  struct Case {
    const char* name;
    Point3 normal;
    int red;
  } cases[] = {
      {"facing the camera", Point3(0, 0, 1), 58981},
      {"edge on, along x", Point3(1, 0, 0), 58981},
      {"edge on, along y", Point3(0, -1, 0), 58981},
      {"facing away", Point3(0, 0, -1), 65535},
      {"turned a little away", Point3(0.8f, 0.0f, -0.6f), 65535},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Bitmap> map = DepthFrame({{-100.0f, kEmpty}}, {c.normal, c.normal});
    EXPECT_TRUE(Run(*map));
    EXPECT_EQ(Colours(*map, 0), (std::vector<Rgb>{{c.red, 0, 0}, kBlack})) << c.name;
  }

  // Tilted: S = (R.z / |R|)^6, about 0.6128 for (0.6, 0, 0.8); 0.512 at
  // N.z^2 = 0.5 (the compressed normals are near, not exact).
  struct Tilt {
    Point3 normal;
    double highlight;
  } tilts[] = {{Point3(0.6f, 0.0f, 0.8f), 0.61285}, {Point3(0.70710678f, 0.0f, 0.70710678f), 0.512}};
  for (const auto& t : tilts) {
    std::unique_ptr<Bitmap> map = DepthFrame({{-100.0f}}, {t.normal});
    EXPECT_TRUE(Run(*map));
    EXPECT_NEAR(PixelAt(*map, 0, 0).r, 65535 * (0.1 + 0.8 * t.highlight), 8) << t.highlight;
  }
}

TEST_F(Hueglass, SettingsDoNotChangeTheColours) {
  std::unique_ptr<Bitmap> first = DepthFrame({{-100.0f, -300.0f, kEmpty}});
  EXPECT_TRUE(Run(*first));
  StoredBlock other;
  other.region = 1002;
  other.objectChannel = 3;
  other.size = 1;
  other.colorMode = 1004;
  other.color[0] = 0;
  Configure(other.Bytes());
  std::unique_ptr<Bitmap> second = DepthFrame({{-100.0f, -300.0f, kEmpty}});
  EXPECT_TRUE(Run(*second));
  EXPECT_EQ(Colours(*second, 0), Colours(*first, 0));
  EXPECT_EQ(Saved(), other.Bytes());
}

TEST_F(Hueglass, StopsAsTheFrameSays) {
  // Three lines, two passes: queries 0 to 2 in the range pass, 3 to 5 in
  // the colour pass.
  struct Case {
    const char* name;
    int abortQuery;
    DWORD channels;
    int failReadLine;
    int colouredLines;
    size_t lines;
  } cases[] = {
      {"abort at the first query", 0, 0x11, -1, 0, 1},
      {"abort in the range pass", 2, 0x11, -1, 0, 3},
      {"abort at the first colour line", 3, 0x11, -1, 0, 4},
      {"abort at colour line 2", 5, 0x11, -1, 2, 6},
      {"never", -1, 0x11, -1, 3, 6},
      {"failed read of line 1", -1, 0x11, 1, 0, 2},
      {"no depth channel", -1, 0x10, -1, 0, 0},
      {"no normal channel", -1, 0x01, -1, 0, 0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Bitmap> map = DepthFrame({{-100.0f}, {-300.0f}, {-500.0f}});
    map->pixelStore->RemoveChannels(AllGBufferChannels & ~c.channels);
    map->pixelStore->FailReadsAtLine(c.failReadLine);
    ProgressWindow progress;
    progress.AbortAtQuery(c.abortQuery);
    EXPECT_TRUE(Run(*map, progress.Handle())) << c.name;
    map->pixelStore->FailReadsAtLine(-1);
    const Rgb coloured[] = {{58981, 0, 0}, {40798, 58981, 0}, {0, 0, 58981}};
    for (int y = 0; y < 3; ++y) {
      BMM_Color_64 p = PixelAt(*map, 0, y);
      Rgb got{p.r, p.g, p.b};
      EXPECT_EQ(got, y < c.colouredLines ? coloured[y] : kUntouched) << c.name << " line " << y;
      EXPECT_EQ(p.a, y < c.colouredLines ? 65535 : 500) << c.name << " line " << y;
    }
    std::vector<int> expected;
    for (size_t i = 0; i < c.lines; ++i) expected.push_back(int(i % 3));
    EXPECT_EQ(progress.AnnouncedLines(), expected) << c.name;
    EXPECT_EQ(progress.Reports().size(), 2 * c.lines) << c.name;
  }

  Bitmap flat(4, 0);
  ChannelOf<float>(flat, DepthChannel);
  ChannelOf<DWORD>(flat, NormalChannel);
  ProgressWindow progress;
  EXPECT_TRUE(Run(flat, progress.Handle()));
  EXPECT_TRUE(progress.Reports().empty());
  Bitmap bare;
  EXPECT_TRUE(Run(bare));
  filter_->SetSource(nullptr);
  EXPECT_FALSE(filter_->ProcessImage(nullptr));
}

}  // namespace
