// The command line of a user: render an object, then recolour the frame by
// depth with host3d filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hueglass_testblock.h"
#include "host3drun.h"

namespace {

TEST(HueglassHost3d, RenderedKnotColouredByDepth) {
  std::string frame = TempPath("knot.png"), gbuffer = TempPath("knot.gbuf"), out = TempPath("knot_out.png");
  HostRun run = RenderKnot(frame, gbuffer);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The filter takes the rendered frame together with its depth and normal channels from the
  // gbuffer file.
  run = Host3d({"filter", "hueglass.flt", "--in", frame, "--gbuffer", gbuffer, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "filter: Hueglass\n"
            "ChannelsRequired: 0x11\n"
            "ProcessImage: TRUE\n"
            "lines announced: 96\n");

  std::unique_ptr<Bitmap> rendered = ReadRenderedFrame(frame, gbuffer);
  auto* depths = static_cast<float*>(rendered->pixelStore->ChannelData(DepthChannel, nullptr));
  int nearest = -1, farthest = -1;
  for (int i = 0; i < 64 * 48; ++i) {
    if (depths[i] >= 1.0e30f) continue;
    // Depths lie at or below zero, so the greatest depth is the nearest. It takes ramp position 1,
    // so s = 0: red 1, green 0, blue 0. The farthest takes s = 1, so u = 1.11 leaves red 0, green
    // 3.2 - 6.8 + 3.6 = 0 and blue 9.2 - 4.8 - 3.4 = 1.
    if (nearest < 0 || depths[i] > depths[nearest]) nearest = i;
    if (farthest < 0 || depths[i] < depths[farthest]) farthest = i;
  }
  ASSERT_GE(nearest, 0);
  std::vector<BMM_Color_64> pixels = PngPixels(out);
  for (int i = 0; i < 64 * 48; ++i) {
    EXPECT_EQ(pixels[i].a, 65535) << i;
    if (depths[i] >= 1.0e30f) {
      // Pixels without an object come out black.
      EXPECT_EQ(pixels[i].r + pixels[i].g + pixels[i].b, 0) << i;
    }
  }
  EXPECT_GT(pixels[nearest].r, 0);
  EXPECT_EQ(pixels[nearest].g, 0);
  EXPECT_EQ(pixels[nearest].b, 0);
  EXPECT_EQ(pixels[farthest].r, 0);
  EXPECT_EQ(pixels[farthest].g, 0);
  EXPECT_GT(pixels[farthest].b, 0);

  run = Host3d({"filter", "hueglass.flt", "--in", frame, "--gbuffer", gbuffer, "--out", out, "--abort-at", "40"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("lines announced: 41\naborted at line 40\n"), std::string::npos) << run.out;
  std::vector<BMM_Color_64> before = PngPixels(frame), after = PngPixels(out);
  for (int i = 0; i < 64 * 48; ++i) EXPECT_EQ(after[i].a, before[i].a) << "aborted in the range pass: untouched";
}

TEST(HueglassHost3d, SettingsDialogAnsweredByAScriptAndKept) {
  std::string saved = TempPath("dialog.blk");
  HostRun run = RunSettingsScript("hueglass.flt",
                                  "# object source 3, user colour\nclick 1002\ntype 1027 3\nclick 1004\n"
                                  "click 1029\ncolor 255 0 0\nclick 1\n",
                                  {"--save-config", saved});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "filter: Hueglass\nShowControl: 1\n");
  StoredBlock expected;
  expected.region = 1002;
  expected.objectChannel = 3;
  expected.colorMode = 1004;
  // The swatch colour 255 0 0 stores 255 * 256 + 255 = 65535 in red, which is the default, and 255
  // in green and blue.
  expected.color[1] = 255;
  expected.color[2] = 255;
  EXPECT_EQ(ReadBytes(saved), expected.Bytes());

  std::string copy = TempPath("copy.blk");
  run = Host3d({"filter", "hueglass.flt", "--config", saved, "--save-config", copy});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // Loading the saved block and saving it again gives the same bytes.
  EXPECT_EQ(ReadBytes(copy), expected.Bytes());
  // A 28-byte file is shorter than the 32-byte block and is refused.
  ExpectBlockFileRefused("hueglass.flt", SaveBlockFile("copy.blk", expected.Bytes(), 28));
}

}  // namespace
