// The command line of a user who prints rendered frames: host3d print.
#include <string>
#include <vector>

#include "bitmapfile.h"
#include "inkwell_testing.h"
#include "host3drun.h"

namespace inkwell_test {
namespace {

// Fixture for the host3d print command. It writes one-colour PNG frames into the test folder and
// runs the command with its pages and ini directory pointed at that same folder, so every output
// file lands where the checks look for it.
class PrintCommand : public PrinterDevice {
 protected:
  // A frame of w x h pixels, every one of this colour (16-bit channels).
  std::string SaveFrame(const std::string& name, int w, int h, BMM_Color_64 colour) {
    Bitmap frame(w, h);
    // One shared row of w pixels is put on every line, so the frame is a single colour; for 4 x 3
    // that is three PutPixels calls of four pixels each.
    std::vector<BMM_Color_64> line(w, colour);
    for (int y = 0; y < h; ++y) frame.PutPixels(0, y, w, line.data());
    std::string path = folder_ + "/" + name;
    WritePngFile(path, frame);
    return path;
  }

  HostRun Print(const std::vector<std::string>& options) {
    // Caller options are appended after the fixed ones, so a test only adds --in, --page, --config
    // and the like; the folder is both the run directory and the --pages and --ini-dir target.
    return RunHost3d(folder_, Concat({"print", kModule, "--pages", folder_, "--ini-dir", folder_}, options));
  }
};

TEST_F(PrintCommand, PrintsEachFrameAsAPageOutsideToolsOpen) {
  std::string red = SaveFrame("red.png", 4, 3, {65535, 0, 0, 65535});
  std::string blue = SaveFrame("blue.png", 4, 3, {0, 0, 65535, 65535});
  // Each --in becomes its own page, page1.bmp after Write 0 and page2.bmp after Write 1;
  // "300x400,30x40" gives the page in pixels and then its physical size, which the next test
  // counts as 100 pixels per cm.
  HostRun run = Print({"--in", red, "--in", blue, "--page", "300x400,30x40"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("device: Windows Printer Driver"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("SysLog 2: InitPrinterData: OK"), std::string::npos);
  EXPECT_NE(run.out.find("Write 0: 0\npage: " + folder_ + "/page1.bmp"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Write 1: 0\npage: " + folder_ + "/page2.bmp"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("CloseOutput: 1"), std::string::npos);
  // The page file takes the page size, not the 4 x 3 frame size.
  EXPECT_EQ(RunTool({"identify", "-format", "%wx%h", folder_ + "/page1.bmp"}).out, "300x400");
  EXPECT_EQ(RunTool({"convert", folder_ + "/page1.bmp", "-format", "%[pixel:p{1,1}]", "info:"}).out, "srgb(255,0,0)");
  EXPECT_EQ(RunTool({"convert", folder_ + "/page2.bmp", "-format", "%[pixel:p{3,2}]", "info:"}).out, "srgb(0,0,255)");
  // (3,2) is the frame's last pixel and (4,2) lies just past its width, on white paper: with no
  // ini file here the frame is printed one page pixel per image pixel, without stretching.
  EXPECT_EQ(RunTool({"convert", folder_ + "/page2.bmp", "-format", "%[pixel:p{4,2}]", "info:"}).out,
            "srgb(255,255,255)");
}

TEST_F(PrintCommand, StoredBlockAndIniFileLayOutThePage) {
  StoredBlock block;
  block.top = 1.0f;
  block.left = 1.0f;
  // A raw block with 1 cm top and left margins is written to inkwell.cfg and handed over with
  // --config.
  std::vector<BYTE> bytes = block.Bytes();
  std::string config = folder_ + "/inkwell.cfg";
  std::ofstream(config, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // stretchtofit=1 scales the frame to the width left between the margins.
  WriteIni("[defaults]\r\nstretchtofit=1\r\n");
  std::string green = SaveFrame("green.png", 2, 2, {0, 65535, 0, 65535});
  HostRun run =
      Print({"--in", green, "--page", "300x400,30x40", "--config", config, "--save-config", folder_ + "/saved.cfg"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // 1 cm is 100 pixels here; the 2 x 2 frame fills the remaining 200 pixels
  // of width.
  std::string page = folder_ + "/page1.bmp";
  // With a 100-pixel left margin and a scale of 200 / 2 = 100, the image covers columns and rows
  // 100 to 299; (99,100) and (299,300) fall just outside it on paper.
  EXPECT_EQ(RunTool({"convert", page, "-format", "%[pixel:p{99,100}]", "info:"}).out, "srgb(255,255,255)");
  EXPECT_EQ(RunTool({"convert", page, "-format", "%[pixel:p{100,100}]", "info:"}).out, "srgb(0,255,0)");
  EXPECT_EQ(RunTool({"convert", page, "-format", "%[pixel:p{299,299}]", "info:"}).out, "srgb(0,255,0)");
  EXPECT_EQ(RunTool({"convert", page, "-format", "%[pixel:p{299,300}]", "info:"}).out, "srgb(255,255,255)");
  // cmp prints nothing when the files match, so --save-config writes back the loaded block byte
  // for byte.
  EXPECT_EQ(RunTool({"cmp", config, folder_ + "/saved.cfg"}).out, "");
}

TEST_F(PrintCommand, RefusesBadInput) {
  std::string small = SaveFrame("small.png", 2, 2, {0, 0, 0, 65535});
  std::string large = SaveFrame("large.png", 3, 2, {0, 0, 0, 65535});
  // The second frame is 3 x 2 against the first's 2 x 2, and the run ends with exit code 1.
  HostRun run = Print({"--in", small, "--in", large});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("is not of the first frame's size"), std::string::npos) << run.out;
  std::string shortBlock = folder_ + "/short.cfg";
  // Five text bytes are too short for a configuration block.
  std::ofstream(shortBlock) << "short";
  run = Print({"--config", shortBlock});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("refuses this configuration block"), std::string::npos) << run.out;
  // A page without WxH and an --in without a value are malformed options, which exit with 2 rather
  // than the 1 of a refused run.
  EXPECT_EQ(Print({"--page", "12,3"}).exitCode, 2);
  EXPECT_EQ(Print({"--in"}).exitCode, 2);
}

TEST_F(PrintCommand, TheSetupDialogRunsFromAScriptFile) {
  std::string script = folder_ + "/setup.txt";
  // Text typed into control 1023 becomes the header, as the expected block shows; "click 1"
  // presses OK.
  std::ofstream(script) << "type 1023 Take 1\nclick 1019\nclick 1\n";
  HostRun run = Print({"--ui-script", script, "--save-config", folder_ + "/saved.cfg"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("ShowControl: 1"), std::string::npos);
  StoredBlock expected;
  expected.header = "Take 1";
  std::vector<BYTE> saved;
  std::ifstream in(folder_ + "/saved.cfg", std::ios::binary);
  saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The saved block equals a default block with only the header set.
  EXPECT_EQ(saved, expected.Bytes());
  // The dialog run writes the ini file itself, with stretchtofit=1 and CRLF line ends.
  EXPECT_EQ(RunTool({"cat", folder_ + "/inkwell.ini"}).out, "[defaults]\r\nstretchtofit=1\r\n");
}

// The spooler's list from the command line: the default "Laser", "Laser 2"
// and "Plotter", which cannot be opened. OK in the chooser without a choice
// keeps "Laser" itself; choosing "Plotter" keeps "Laser" with the landscape
// settings its driver dialog gave.
TEST_F(PrintCommand, ThePrinterListComesFromTheCommandLine) {
  std::string script = folder_ + "/choose.txt";
  std::ofstream(script) << "click 1020\nclick 1\nclick 1015\ndriver ok landscape\n"
                           "click 1020\nchoose 1021 Plotter\tFILE:\tHOST3D\t\nclick 1\nclick 1\n";
  std::string frame = SaveFrame("frame.png", 2, 2, {0, 0, 0, 65535});
  HostRun run = Print({"--printer", "Laser", "--other-printer", "Laser 2", "--unopenable-printer", "Plotter", "--page",
                       "300x400,30x40", "--ui-script", script, "--in", frame});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // Plotter cannot be opened, so level 1 logs that the printer was left unchanged.
  EXPECT_NE(run.out.find("SysLog 1: Other Printer: no settings from Plotter, the printer stays as it was"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Write 0: 0\npage: " + folder_ + "/page1.bmp\nprinter: Laser\n"), std::string::npos)
      << run.out;
  // The landscape setting from the driver dialog turns the 300x400 page into 400x300.
  EXPECT_EQ(RunTool({"identify", "-format", "%wx%h", folder_ + "/page1.bmp"}).out, "400x300");
  // print with no further options prints its usage text, which has to list both printer options.
  HostRun usage = RunHost3d(folder_, {"print"});
  EXPECT_NE(usage.out.find("--other-printer NAME"), std::string::npos) << usage.out;
  EXPECT_NE(usage.out.find("--unopenable-printer NAME"), std::string::npos) << usage.out;
}

}  // namespace
}  // namespace inkwell_test
