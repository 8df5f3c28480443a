// The command line of a user: render an object, then crop the frame's alpha
// at a threshold with maxhost filter.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "clipmatte_testblock.h"
#include "maxhostrun.h"

namespace {

// The bytes are cut or padded with zeros to size; 32 is the stored block's length.
std::string SaveBlock(const std::string& name, const StoredBlock& block, size_t size = 32) {
  std::vector<BYTE> out = block.Bytes();
  out.resize(size);
  std::string path = TempPath(name);
  WriteBytes(path, out);
  return path;
}

TEST(ClipmatteMaxhost, CropsAFrameAtTheDefaultThreshold) {
  Bitmap frame(3, 1);
  // Two alphas straddle the default level of 42598; the third lies well below it.
  const WORD alphas[3] = {42597, 42598, 20000};
  for (int x = 0; x < 3; ++x) {
    BMM_Color_64 p{1000, 2000, 3000, alphas[x]};
    frame.PutPixels(x, 0, 1, &p);
  }
  std::string in = TempPath("frame.png"), out = TempPath("out.png");
  WritePngFile(in, frame);
  // Without a side file the material effects channel is the background, id
  // 0, which the default block selects.
  HostRun run = Maxhost("filter clipmatte.flt --in " + in + " --out " + out);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "filter: Clipmatte\n"
            "ChannelsRequired: 0x2\n"
            "ProcessImage: TRUE\n"
            "lines announced: 1\n");
  std::vector<BMM_Color_64> pixels = PngPixels(out);
  ASSERT_EQ(pixels.size(), 3u);
  // Pixel 0 is cleared and painted in the default white; pixel 1, at the level, becomes opaque and
  // keeps red 1000.
  EXPECT_EQ(pixels[0].a, 0);
  EXPECT_EQ(pixels[0].r, 65535);
  EXPECT_EQ(pixels[1].a, 65535);
  EXPECT_EQ(pixels[1].r, 1000);
  EXPECT_EQ(pixels[2].a, 0);
}

TEST(ClipmatteMaxhost, BlocksRoundTripAndForeignOnesAreRefused) {
  StoredBlock custom;
  custom.region = 1002;
  custom.objectChannel = 9;
  custom.threshold = 0.25f;
  std::string block = SaveBlock("custom.blk", custom), saved = TempPath("saved.blk");
  HostRun run = Maxhost("filter clipmatte.flt --config " + block + " --save-config " + saved);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // Loading and saving again reproduces the file exactly.
  EXPECT_EQ(ReadBytes(saved), ReadBytes(block));

  StoredBlock old = custom;
  old.version = 100;
  for (const std::string& path :
       {SaveBlock("v100.blk", old), SaveBlock("short.blk", custom, 28), SaveBlock("long.blk", custom, 40)}) {
    run = Maxhost("filter clipmatte.flt --config " + path);
    // A refused block ends the run with exit code 1 and the host's refusal message.
    EXPECT_EQ(run.exitCode, 1) << path;
    EXPECT_NE(run.out.find("the filter refuses this configuration block"), std::string::npos) << run.out;
  }
}

TEST(ClipmatteMaxhost, SettingsDialogAnsweredByAScript) {
  std::string script = TempPath("settings.ui"), saved = TempPath("dialog.blk");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // maxhost reads it.
  std::ofstream(script) << "# all image at threshold 0.5\nclick 1003\ntype 1028 0.5\nclick 1\n";
  HostRun run = Maxhost("filter clipmatte.flt --ui-script " + script + " --save-config " + saved);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "filter: Clipmatte\nShowControl: 1\n");
  StoredBlock expected;
  expected.region = 1003;
  expected.threshold = 0.5f;
  // The script changed only the region and the threshold from the defaults.
  EXPECT_EQ(ReadBytes(saved), expected.Bytes());
}

TEST(ClipmatteMaxhost, RenderedKnotThenCroppedByObject) {
  std::string frame = TempPath("knot.png"), gbuffer = TempPath("knot.gbuf"), out = TempPath("knot_out.png");
  // The knot is rendered at 64 x 48 with object id 5, writing the frame and its side file of
  // channels.
  HostRun run = Maxhost("render knot.dlo Radius=40 Radius2=10 --size 64x48 --object-id 5 --out " + frame +
                        " --gbuffer " + gbuffer);
  ASSERT_EQ(run.exitCode, 0) << run.out;

  StoredBlock object;
  object.region = 1002;
  object.objectChannel = 5;
  object.useReplaceColor = 0;
  run = Maxhost("filter clipmatte.flt --config " + SaveBlock("knot.blk", object) + " --in " + frame + " --gbuffer " +
                gbuffer + " --out " + out);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::unique_ptr<Bitmap> rendered = ReadPngFile(frame);
  // The side file's channels are attached to the frame so the object ids can be read per pixel.
  ReadGBufferFile(gbuffer, *rendered);
  auto* ids = static_cast<WORD*>(rendered->pixelStore->ChannelData(ObjectIdChannel, nullptr));
  std::vector<BMM_Color_64> before = PngPixels(frame), after = PngPixels(out);
  int soft = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    if (ids[i] != 5) {
      EXPECT_EQ(after[i].a, before[i].a) << i;
      continue;
    }
    // Soft alphas must exist, or the crop would have nothing to decide.
    soft += before[i].a != 0 && before[i].a != 65535;
    // At the default 0.65 threshold the level is 42598; red stays since the replace colour is off.
    EXPECT_EQ(after[i].a, before[i].a >= 42598 ? 65535 : 0) << i;
    EXPECT_EQ(after[i].r, before[i].r) << i;
  }
  EXPECT_GT(soft, 0) << "the knot's edges are soft before the crop";
}

}  // namespace
