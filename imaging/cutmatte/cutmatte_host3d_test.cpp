// The command line of the user: render an object, then crop the
// frame's alpha with host3d filter; and the filter command's own options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutmatte_testblock.h"
#include "filtertesting.h"
#include "host3drun.h"

namespace {

// A stored block in a file, cut or padded to size bytes.
std::string SaveBlock(const std::string& name, DWORD version, int region, int objectChannel, float minThreshold,
                      float maxThreshold, size_t size = 40) {
  StoredBlock block;
  block.version = version;
  block.region = region;
  block.objectChannel = objectChannel;
  block.minThreshold = minThreshold;
  block.maxThreshold = maxThreshold;
  // A random threshold of 0 is stored in every block this helper writes.
  block.randomThreshold = 0;
  // SaveBlockFile cuts the bytes or pads them up to size.
  return SaveBlockFile(name, block.Bytes(), size);
}

// Two lines of three pixels, alphas rising from 0; object id 7 on the
// middle column.
std::string SaveFrame(const std::string& name, std::string* gbuffer) {
  Bitmap frame(3, 2);
  // Row 0 holds 0, 20000, 40000 and row 1 holds 30000, 50000, 65535.
  const WORD alphas[6] = {0, 20000, 40000, 30000, 50000, 65535};
  for (int i = 0; i < 6; ++i) {
    BMM_Color_64 p{1000, 2000, 3000, alphas[i]};
    frame.PutPixels(i % 3, i / 3, 1, &p);
  }
  // Only object id and depth go into the side file, with no material effects channel.
  frame.pixelStore->CreateChannels(ObjectIdChannel | DepthChannel);
  auto* ids = static_cast<WORD*>(frame.pixelStore->ChannelData(ObjectIdChannel, nullptr));
  ids[1] = ids[4] = 7;
  std::string path = TempPath(name + ".png");
  WritePngFile(path, frame);
  *gbuffer = TempPath(name + ".gbuf");
  WriteGBufferFile(*gbuffer, frame);
  return path;
}

std::vector<WORD> Alphas(const std::string& path) {
  std::vector<WORD> alphas;
  for (const BMM_Color_64& p : PngPixels(path)) alphas.push_back(p.a);
  return alphas;
}

TEST(CutmatteHost3d, FiltersAFrameWithAStoredBlock) {
  std::string gbuffer, in = SaveFrame("frame", &gbuffer), out = TempPath("out.png");
  // Equal thresholds of 0.5 over the whole image leave no dither band: each alpha is cleared at or
  // below the level and kept above it.
  std::string halves = SaveBlock("halves.blk", 101, 1003, 0, 0.5f, 0.5f);
  HostRun run = Host3d({"filter", "cutmatte.flt", "--config", halves, "--in", in, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "filter: Cutmatte\n"
            "ChannelsRequired: 0x4\n"
            "ProcessImage: TRUE\n"
            "lines announced: 2\n");
  // 20000 and 30000 fall below the 0.5 level and are cleared; 40000 and 50000 lie above it and
  // become opaque.
  EXPECT_EQ(Alphas(out), (std::vector<WORD>{0, 0, 65535, 0, 65535, 65535}));

  std::string object = SaveBlock("object.blk", 101, 1002, 7, 0.5f, 0.5f);
  run = Host3d({"filter", "cutmatte.flt", "--config", object, "--in", in, "--gbuffer", gbuffer, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // Only the middle column, with object id 7, changes: 20000 becomes 0 and 50000 becomes 65535,
  // while the others keep their alphas.
  EXPECT_EQ(Alphas(out), (std::vector<WORD>{0, 0, 40000, 30000, 65535, 65535}));

  run = Host3d({"filter", "cutmatte.flt", "--config", halves, "--in", in, "--out", out, "--abort-at", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("lines announced: 2\naborted at line 1\n"), std::string::npos) << run.out;
  EXPECT_EQ(Alphas(out), (std::vector<WORD>{0, 0, 65535, 30000, 50000, 65535}));
}

TEST(CutmatteHost3d, AChannelTheSideFileLacksStopsTheFilter) {
  std::string gbuffer, in = SaveFrame("nomaterial", &gbuffer), out = TempPath("nomaterial_out.png");
  HostRun run = Host3d({"filter", "cutmatte.flt", "--in", in, "--gbuffer", gbuffer, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The default region asks for mask 0x2, which the side file written by SaveFrame lacks, so no
  // line is processed and the frame comes out unchanged.
  EXPECT_NE(run.out.find("lacks channels 0x2 that the filter asks for"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("ProcessImage: TRUE\nlines announced: 0\n"), std::string::npos) << run.out;
  EXPECT_EQ(Alphas(out), (std::vector<WORD>{0, 20000, 40000, 30000, 50000, 65535}));
}

TEST(CutmatteHost3d, BlocksRoundTripAndForeignOnesAreRefused) {
  std::string block = SaveBlock("custom.blk", 101, 1002, 9, 0.25f, 0.75f), saved = TempPath("saved.blk");
  HostRun run = Host3d({"filter", "cutmatte.flt", "--config", block, "--save-config", saved});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(ReadBytes(saved), ReadBytes(block));

  for (const std::string& path :
       {SaveBlock("v100.blk", 100, 1002, 9, 0.25f, 0.75f), SaveBlock("short.blk", 101, 1002, 9, 0.25f, 0.75f, 36),
        SaveBlock("long.blk", 101, 1002, 9, 0.25f, 0.75f, 44)})
    ExpectBlockFileRefused("cutmatte.flt", path);
}

TEST(CutmatteHost3d, SettingsDialogAnsweredByAScript) {
  std::string saved = TempPath("dialog.blk");
  // 1003 picks all image, 1005 clears the replace colour check box, and 1 is OK.
  HostRun run = RunSettingsScript("cutmatte.flt", "# all image, no replace colour\nclick 1003\nclick 1005\nclick 1\n",
                                  {"--save-config", saved});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "filter: Cutmatte\nShowControl: 1\n");
  std::vector<BYTE> bytes = ReadBytes(saved);
  ASSERT_EQ(bytes.size(), 40u);
  // Bytes 4 and 5 are the low bytes of region; byte 16 is the low byte of useReplaceColor, after
  // four 4-byte fields.
  EXPECT_EQ(BYTE(bytes[4]) | BYTE(bytes[5]) << 8, 1003);
  EXPECT_EQ(bytes[16], 0);

  // The second click is left over once OK has closed the dialog, so the host ends with exit code 1
  // and names the UI script.
  run = RunSettingsScript("cutmatte.flt", "click 1\nclick 1\n");
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("UI script"), std::string::npos) << run.out;
}

TEST(CutmatteHost3d, RenderedKnotThenCroppedByObject) {
  std::string frame = TempPath("knot.png"), gbuffer = TempPath("knot.gbuf"), out = TempPath("knot_out.png");
  HostRun run = RenderKnot(frame, gbuffer, {"--object-id", "5", "--material-id", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "rendered 64 x 48, verts 1573 faces 2880\n");
  // The side file is 20 bytes plus 11 for each of the 3072 pixels.
  EXPECT_EQ(ReadBytes(gbuffer).size(), 20u + 64 * 48 * (4 + 1 + 2 + 4));

  std::unique_ptr<Bitmap> rendered = ReadRenderedFrame(frame, gbuffer);
  auto* ids = static_cast<WORD*>(rendered->pixelStore->ChannelData(ObjectIdChannel, nullptr));
  auto* effects = static_cast<BYTE*>(rendered->pixelStore->ChannelData(MaterialEffectsChannel, nullptr));
  int covered = 0;
  for (int i = 0; i < 64 * 48; ++i) {
    covered += ids[i] == 5;
    // Every pixel of object 5 carries material 2 and every other pixel 0, so the side file keeps
    // both channels aligned.
    EXPECT_EQ(effects[i], ids[i] == 5 ? 2 : 0);
  }
  EXPECT_GT(covered, 100);
  // More than 100 pixels belong to the knot, and the corner pixel shows the background.
  EXPECT_EQ(ids[0], 0);

  // With thresholds 0 and 1 every soft alpha of object 5 falls in the dither band.
  std::string object = SaveBlock("knot.blk", 101, 1002, 5, 0.0f, 1.0f);
  run = Host3d({"filter", "cutmatte.flt", "--config", object, "--in", frame, "--gbuffer", gbuffer, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::vector<WORD> alphas = Alphas(out);
  for (int i = 0; i < 64 * 48; ++i) {
    if (ids[i] != 5) continue;
    // Each pixel of the object ends fully cleared or fully opaque.
    EXPECT_TRUE(alphas[i] == 0 || alphas[i] == 65535) << i;
  }
}

TEST(CutmatteHost3d, CommandLineMistakes) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"filter"}, 2, "usage: host3d filter"},
      {{"filter", "cutmatte.flt", "--out", "x.png"}, 2, "usage: host3d filter"},
      {{"filter", "cutmatte.flt", "--abort-at", "-1", "--in", "x.png"}, 2, "usage: host3d filter"},
      {{"filter", "knot.dlo"}, 1, "class 0 is no image filter"},
      {{"filter", "cutmatte.flt", "--in", TempPath("missing.png")}, 1, "cannot open"},
      {{"render", "cutmatte.flt"}, 1, "class 0 is no procedural object"},
      {{"render", "knot.dlo", "--size", "0x5"}, 2, "usage: host3d render"},
      {{"render", "knot.dlo", "--size", "64"}, 2, "usage: host3d render"},
      {{"render", "knot.dlo", "NoSuch=1"}, 1, "the object has no parameter \"NoSuch\""},
  };
  for (const auto& c : cases) {
    HostRun run = Host3d(c.args);
    const std::string args = ::testing::PrintToString(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << args << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << args << "\n" << run.out;
  }
}

}  // namespace
