// The command line of a user: render an object, then show its depth as grey
// with host3d filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depthview_testblock.h"
#include "host3drun.h"

namespace {

TEST(DepthviewHost3d, RenderedKnotInGreyByDepth) {
  std::string frame = TempPath("knot.png"), gbuffer = TempPath("knot.gbuf"), out = TempPath("knot_out.png");
  // Renders the knot with object id 5, writing both the frame and its G-buffer for the filter run
  // below.
  HostRun run = RenderKnot(frame, gbuffer, {"--object-id", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.out;

  StoredBlock object;
  object.region = 1002;
  object.objectChannel = 5;
  std::string config = SaveBlockFile("knot.blk", object.Bytes());
  // The object region with channel 5 selects the knot's pixels only.
  run = Host3d({"filter", "depthview.flt", "--config", config, "--in", frame, "--gbuffer", gbuffer, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "filter: Depthview\n"
            "ChannelsRequired: 0x5\n"
            "ProcessImage: TRUE\n"
            "lines announced: 48\n");

  std::unique_ptr<Bitmap> rendered = ReadRenderedFrame(frame, gbuffer);
  auto* ids = static_cast<WORD*>(rendered->pixelStore->ChannelData(ObjectIdChannel, nullptr));
  auto* depths = static_cast<float*>(rendered->pixelStore->ChannelData(DepthChannel, nullptr));
  // Mirrors the filter's scan over the knot's pixels: nearest takes the greatest depth and
  // farthest the smallest, starting from 0.
  float nearest = -1.0e30f, farthest = 0.0f;
  for (int i = 0; i < 64 * 48; ++i)
    if (ids[i] == 5) {
      nearest = std::max(nearest, depths[i]);
      farthest = std::min(farthest, depths[i]);
    }
  // A zero range would turn every knot pixel black.
  ASSERT_LT(farthest, nearest);
  std::vector<BMM_Color_64> before = PngPixels(frame), after = PngPixels(out);
  int brightest = 0, darkest = 0;
  for (int i = 0; i < 64 * 48; ++i) {
    // Alpha is kept everywhere, and pixels off the knot keep their colour.
    EXPECT_EQ(after[i].a, before[i].a) << i;
    if (ids[i] != 5) {
      EXPECT_EQ(after[i].r, before[i].r) << i;
      continue;
    }
    // Only the range is single precision.
    float range = nearest - farthest;
    // The nearest depth gives (1 - 0) * 65534 = 65534, and the farthest gives (1 - range / range)
    // * 65534 = 0.
    int grey = int((1.0 - (double(nearest) - depths[i]) / range) * 65534.0);
    EXPECT_EQ(after[i].r, grey) << i;
    EXPECT_EQ(after[i].b, grey) << i;
    brightest += after[i].r == 65534;
    darkest += after[i].r == 0;
  }
  // Both ends of the scale must occur, showing the scan found the knot's real nearest and farthest
  // depths.
  EXPECT_GT(brightest, 0);
  EXPECT_GT(darkest, 0);
}

TEST(DepthviewHost3d, SettingsDialogAnsweredByAScript) {
  std::string saved = TempPath("dialog.blk");
  HostRun run = RunSettingsScript("depthview.flt",
                                  "# the whole image, a fixed range typed far first\n"
                                  "click 1003\nclick 1006\ntype 1028 -1000\ntype 1029 -1\nclick 1\n",
                                  {"--save-config", saved});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "filter: Depthview\nShowControl: 1\n");
  StoredBlock expected;
  expected.region = 1003;
  expected.useRange = 1;
  expected.closeRange = -1.0f;
  expected.farRange = -1000.0f;
  EXPECT_EQ(ReadBytes(saved), expected.Bytes());

  // The same block with version 100 must be refused when loaded from a file.
  expected.version = 100;
  ExpectBlockFileRefused("depthview.flt", SaveBlockFile("v100.blk", expected.Bytes()));
}

}  // namespace
