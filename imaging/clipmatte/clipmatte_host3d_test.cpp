// The command line of a user: render an object, then crop the frame's alpha
// at a threshold with host3d filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipmatte_testblock.h"
#include "host3drun.h"

namespace {

// Two alphas sit either side of the default threshold's level of 42598, and one lies far below it.
TEST(ClipmatteHost3d, CropsAFrameAtTheDefaultThreshold) {
  Bitmap frame(3, 1);
  const WORD alphas[3] = {42597, 42598, 20000};
  for (int x = 0; x < 3; ++x) {
    BMM_Color_64 p{1000, 2000, 3000, alphas[x]};
    frame.PutPixels(x, 0, 1, &p);
  }
  std::string in = TempPath("frame.png"), out = TempPath("out.png");
  WritePngFile(in, frame);
  // Without a side file the material effects channel is the background, id
  // 0, which the default block selects.
  HostRun run = Host3d({"filter", "clipmatte.flt", "--in", in, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The default block asks for channel mask 0x2; one line of height is announced.
  EXPECT_EQ(run.out,
            "filter: Clipmatte\n"
            "ChannelsRequired: 0x2\n"
            "ProcessImage: TRUE\n"
            "lines announced: 1\n");
  std::vector<BMM_Color_64> pixels = PngPixels(out);
  ASSERT_EQ(pixels.size(), 3u);
  // Pixel 0 is cleared and painted white by the default replace colour; pixel 1, exactly at the
  // level, turns opaque and keeps its red of 1000.
  EXPECT_EQ(pixels[0].a, 0);
  EXPECT_EQ(pixels[0].r, 65535);
  EXPECT_EQ(pixels[1].a, 65535);
  EXPECT_EQ(pixels[1].r, 1000);
  EXPECT_EQ(pixels[2].a, 0);
}

// The saved block must match the loaded one byte for byte; version 100, a 28-byte cut and a
// 40-byte pad are each refused.
TEST(ClipmatteHost3d, BlocksRoundTripAndForeignOnesAreRefused) {
  StoredBlock custom;
  custom.region = 1002;
  custom.objectChannel = 9;
  custom.threshold = 0.25f;
  std::string block = SaveBlockFile("custom.blk", custom.Bytes()), saved = TempPath("saved.blk");
  HostRun run = Host3d({"filter", "clipmatte.flt", "--config", block, "--save-config", saved});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(ReadBytes(saved), ReadBytes(block));

  StoredBlock old = custom;
  old.version = 100;
  for (const std::string& path :
       {SaveBlockFile("v100.blk", old.Bytes()), SaveBlockFile("short.blk", custom.Bytes(), 28),
        SaveBlockFile("long.blk", custom.Bytes(), 40)})
    ExpectBlockFileRefused("clipmatte.flt", path);
}

TEST(ClipmatteHost3d, SettingsDialogAnsweredByAScript) {
  std::string saved = TempPath("dialog.blk");
  // The script's file form has a comment line, a click on the all image choice, the typed
  // threshold, and OK.
  HostRun run = RunSettingsScript("clipmatte.flt", "# all image at threshold 0.5\nclick 1003\ntype 1028 0.5\nclick 1\n",
                                  {"--save-config", saved});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "filter: Clipmatte\nShowControl: 1\n");
  StoredBlock expected;
  expected.region = 1003;
  expected.threshold = 0.5f;
  // Only the region and the threshold differ from a default block.
  EXPECT_EQ(ReadBytes(saved), expected.Bytes());
}

TEST(ClipmatteHost3d, RenderedKnotThenCroppedByObject) {
  std::string frame = TempPath("knot.png"), gbuffer = TempPath("knot.gbuf"), out = TempPath("knot_out.png");
  HostRun run = RenderKnot(frame, gbuffer, {"--object-id", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.out;

  StoredBlock object;
  object.region = 1002;
  object.objectChannel = 5;
  object.useReplaceColor = 0;
  // The object region with channel 5 and no replace colour, so only the alphas of the knot's
  // pixels may change.
  run = Host3d({"filter", "clipmatte.flt", "--config", SaveBlockFile("knot.blk", object.Bytes()), "--in", frame,
                "--gbuffer", gbuffer, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::unique_ptr<Bitmap> rendered = ReadRenderedFrame(frame, gbuffer);
  auto* ids = static_cast<WORD*>(rendered->pixelStore->ChannelData(ObjectIdChannel, nullptr));
  std::vector<BMM_Color_64> before = PngPixels(frame), after = PngPixels(out);
  int soft = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    if (ids[i] != 5) {
      // Pixels outside object 5 must come out with the alpha they had.
      EXPECT_EQ(after[i].a, before[i].a) << i;
      continue;
    }
    // Counting partial alphas guards against a render whose edges had nothing to threshold.
    soft += before[i].a != 0 && before[i].a != 65535;
    // 42598 is the level of the default 0.65 threshold; the colour stays because the replace
    // colour is off.
    EXPECT_EQ(after[i].a, before[i].a >= 42598 ? 65535 : 0) << i;
    EXPECT_EQ(after[i].r, before[i].r) << i;
  }
  EXPECT_GT(soft, 0) << "the knot's edges are soft before the crop";
}

}  // namespace
