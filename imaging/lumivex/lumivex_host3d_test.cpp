// The glow run from the command line: a frame and its object ids from
// files, a stored block or the options dialog answered by a script, and a
// rendered knot made to glow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtertesting.h"
#include "lumivex_testblock.h"
#include "host3drun.h"

namespace {

// Five by five opaque black pixels; object id 49 in the middle.
std::string SaveFrame(std::string* gbuffer) {
  Bitmap frame(5, 5);
  Fill(frame, {0, 0, 0, 65535});
  // Index 12 is (2, 2) of the five-by-five frame; the PNG carries the pixels and the side file
  // carries the object ids.
  ChannelOf<WORD>(frame, ObjectIdChannel)[12] = 49;
  std::string path = TempPath("frame.png");
  WritePngFile(path, frame);
  *gbuffer = TempPath("frame.gbuf");
  WriteGBufferFile(*gbuffer, frame);
  return path;
}

TEST(LumivexHost3d, GlowsAFrameFromItsFiles) {
  std::string gbuffer, in = SaveFrame(&gbuffer), out = TempPath("out.png");
  StoredGlowBlock coreOnly;
  // With no glow strength only the core lights the neighbours, giving the unit tests' core values:
  // 7464 at a direct neighbour, 2621 at a diagonal one, and nothing at distance 2 or on the lit
  // pixel itself.
  coreOnly.glowIntensity = 0.0f;
  std::string block = SaveBlockFile("core.blk", coreOnly.Bytes());
  HostRun run = Host3d({"filter", "lumivex.flt", "--config", block, "--in", in, "--gbuffer", gbuffer, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The host prints the filter's answers, and five lines announced is one per line of the frame.
  EXPECT_EQ(run.out,
            "filter: Lumivex\n"
            "ChannelsRequired: 0x4\n"
            "ProcessImage: TRUE\n"
            "lines announced: 5\n");
  std::unique_ptr<Bitmap> result = ReadPngFile(out);
  EXPECT_EQ(PixelAt(*result, 2, 2).r, 0);
  EXPECT_EQ(PixelAt(*result, 3, 2).r, 7464);
  EXPECT_EQ(PixelAt(*result, 1, 1).b, 2621);
  EXPECT_EQ(PixelAt(*result, 0, 2).g, 0);

  // Without the side file every id is 0 and nothing glows.
  run = Host3d({"filter", "lumivex.flt", "--in", in, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(PixelAt(*ReadPngFile(out), 3, 2).r, 0);
}

TEST(LumivexHost3d, OptionsDialogAnsweredByAScript) {
  std::string saved = TempPath("dialog.blk");
  // Ids 1027 and 1028 are the object channel and glow radius spinners, and click 1 is OK; the
  // saved glow colour comes back with its low bytes set to 0xFF, because OK rereads the swatch.
  HostRun run = RunSettingsScript("lumivex.flt", "# object 5, glow radius 30\ntype 1027 5\ntype 1028 30\nclick 1\n",
                                  {"--save-config", saved});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "filter: Lumivex\nShowControl: 1\n");
  StoredGlowBlock expected;
  expected.objectChannel = 5;
  expected.glowRadius = 30;
  expected.glowColor[0] = expected.glowColor[1] = 0x99FF;
  EXPECT_EQ(ReadBytes(saved), expected.Bytes());

  StoredGlowBlock foreign;
  foreign.version = 101;
  // Version 101 differs from the filter's 100, so the host refuses the block file.
  ExpectBlockFileRefused("lumivex.flt", SaveBlockFile("v101.blk", foreign.Bytes()));
}

TEST(LumivexHost3d, RenderedKnotGlowsAroundItself) {
  std::string frame = TempPath("knot.png"), gbuffer = TempPath("knot.gbuf"), out = TempPath("knot_out.png");
  HostRun run = RenderKnot(frame, gbuffer, {"--object-id", "49"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  run = Host3d({"filter", "lumivex.flt", "--in", frame, "--gbuffer", gbuffer, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::unique_ptr<Bitmap> before = ReadPngFile(frame), after = ReadPngFile(out);
  int brighter = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      BMM_Color_64 a = PixelAt(*before, x, y), b = PixelAt(*after, x, y);
      // The glow only adds, so no pixel's red or blue falls, and more than a quarter of the 64 by
      // 48 pixels must come out bluer.
      EXPECT_GE(b.r, a.r);
      EXPECT_GE(b.b, a.b);
      brighter += b.b > a.b;
    }
  EXPECT_GT(brighter, 64 * 48 / 4);
}

}  // namespace
