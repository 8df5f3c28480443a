// The cartoon filter from the command line: a rendered knot shaded with its
// normal and depth channels, and the options dialog answered by a script
// with the trace file landing in the folder host3d was started in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "filtertesting.h"
#include "host3drun.h"
#include "negative_testframe.h"

namespace {

TEST(NegativeHost3d, ShadesARenderedKnot) {
  std::string frame = TempPath("knot.png"), gbuffer = TempPath("knot.gbuf"), out = TempPath("knot_out.png");
  HostRun run = RenderKnot(frame, gbuffer);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  run = Host3d({"filter", "negative.flt", "--in", frame, "--gbuffer", gbuffer, "--out", out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out,
            "filter: Cartoon\n"
            "ChannelsRequired: 0x11\n"
            "ProcessImage: TRUE\n"
            "lines announced: 48\n");
  std::unique_ptr<Bitmap> before = ReadPngFile(frame), after = ReadPngFile(out);
  int darkened = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      BMM_Color_64 a = PixelAt(*before, x, y), b = PixelAt(*after, x, y);
      // Posterised to a multiple of 16383, then kept, quartered or cut to a
      // sixteenth.
      int posterised = a.r / 16383 * 16383;
      EXPECT_TRUE(b.r == posterised || b.r == posterised >> 2 || b.r == posterised >> 4) << x << "," << y;
      EXPECT_EQ(b.a, a.a);
      darkened += b.r < posterised;
    }
  EXPECT_GT(darkened, 20) << "the knot's outline is darkened";

  // Aborted on line 10: the host hears FALSE.
  run = Host3d({"filter", "negative.flt", "--in", frame, "--gbuffer", gbuffer, "--abort-at", "10"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("ProcessImage: FALSE\nlines announced: 11\naborted at line 10\n"), std::string::npos)
      << run.out;
}

TEST(NegativeHost3d, OptionsTraceLandsInTheStartingFolder) {
  std::string folder = TempPath("start");
  mkdir(folder.c_str(), 0755);
  std::string script = folder + "/options.ui";
  std::ofstream(script) << "# colour complexity 2\ntype 1012 2\nclick 1\n";
  HostRun run = RunHost3d(folder, {"filter", std::string(MODULE_DIR) + "/negative.flt", "--ui-script", script});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "filter: Cartoon\nShowControl: 1\n");
  std::ifstream trace(folder + "/debug.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(trace), std::istreambuf_iterator<char>()),
            "ShowControl Loaded\nShowControl Exited with code 1\n");
}

}  // namespace
