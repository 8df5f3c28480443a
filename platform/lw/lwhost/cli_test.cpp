/*
 * Drives RunCommandLine in process against the lwprobe module, with string streams in place of
 * standard output and error. The tests cover the text `info` prints for the module record and
 * servers, and the result and messages `run` prints. They also cover an OBJ mesh read and written,
 * folders refused as input, outputs written whole or not at all, and the exit code and first
 * message of each misuse.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "lwhost.h"
#include "testtools.h"

namespace lwhost {
namespace {

// Every test loads this one module from the build's module folder; its servers cover the cases
// below, including two servers both named "Probe".
const std::string kProbe = std::string(MODULE_DIR) + "/lwprobe.p";

struct Output {
  int code;
  std::string out, err;
};

// Calling RunCommandLine directly, with no child process, keeps the captured text exactly what the
// command wrote.
Output RunLwhost(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  int code = RunCommandLine(arguments, out, err);
  return {code, out.str(), err.str()};
}

// Reads the whole file as text; a file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Servers are listed in the module's order, each as class then name; "Probe" appears once as
// CommandSequence and once as MeshDataEdit.
TEST(LwhostCommandLine, InfoPrintsTheModuleRecordAndServers) {
  Output output = RunLwhost({"info", kProbe});
  EXPECT_EQ(output.code, 0);
  EXPECT_EQ(output.out, kProbe +
                            "\n  sync code: 0x04121994\n  system version: 2\n  machine code: 0x00000300\n"
                            "  startup: 7\n"
                            "  server: \"CommandSequence\" \"Probe\"\n"
                            "  server: \"MeshDataEdit\" \"ForgetfulEdit\"\n"
                            "  server: \"CommandSequence\" \"Careless\"\n"
                            "  server: \"MeshDataEdit\" \"Probe\"\n"
                            "  server: \"ObjectLoader\" \"Unhosted\"\n");
}

// The class picks one of the two "Probe" servers. Without --version the MeshDataEdit case prints
// version 1, and marking "Info Messages" missing leaves only the result line.
TEST(LwhostCommandLine, RunPrintsTheResultAndMessages) {
  const struct {
    std::vector<std::string> arguments;
    int code;
    const char* out;
  } cases[] = {
      {{"run", kProbe, "Probe", "--class", "CommandSequence", "--version", "3"},
       0,
       "result: 0\ninfo: version 3\ninfo: local\n"},
      {{"run", kProbe, "Probe", "--class", "MeshDataEdit"}, 0, "result: 0\ninfo: version 1\ninfo: local\n"},
      {{"run", kProbe, "Probe", "--class", "CommandSequence", "--missing", "Info Messages"}, 0, "result: 2\n"},
  };
  for (const auto& c : cases) {
    Output output = RunLwhost(c.arguments);
    EXPECT_EQ(output.code, c.code) << output.err;
    EXPECT_EQ(output.out, c.out);
  }
}

TEST(LwhostCommandLine, MeshGoesInAndOutAsObj) {
  std::string in = TempPath("lwhost_in.obj"), out = TempPath("lwhost_out.obj");
  std::ofstream(in) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  // Points 1 and 3 of the input triangle are selected. ForgetfulEdit leaves its edit open, which
  // makes the exit code 1, yet the mesh is still written.
  Output output = RunLwhost({"run", kProbe, "ForgetfulEdit", "--mesh", in, "--out", out, "--select-points", "1,3"});
  EXPECT_EQ(output.code, 1);
  EXPECT_EQ(output.err, "lwhost: a mesh edit was started and not ended\n");
  // The written mesh holds the three input points plus a fourth at (1,2,3), and its face gains a
  // "Default" material line.
  EXPECT_EQ(Slurp(out), "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 2 3\nusemtl Default\nf 1 2 3\n");
  std::remove(in.c_str());
  std::remove(out.c_str());
}

// A folder given to --mesh or --send fails with exit 1 before anything reaches standard output;
// SCOPED_TRACE marks which option a failure belongs to.
TEST(LwhostCommandLine, AFolderIsNoInput) {
  std::string folder = NewScratchFolder();
  for (const char* option : {"--mesh", "--send"}) {
    SCOPED_TRACE(option);
    Output output = RunLwhost({"run", kProbe, "Probe", "--class", "MeshDataEdit", option, folder});
    EXPECT_EQ(output.code, 1);
    EXPECT_EQ(output.err, "lwhost: " + folder + ": is a folder, not a file\n");
    EXPECT_EQ(output.out, "");
  }
}

// The mesh and the received image are written whole or not at all.
TEST(LwhostCommandLine, AnOutputThatCannotBeWrittenWholeLeavesNoFile) {
  std::string folder = NewScratchFolder();
  std::string in = folder + "/in.obj", out = folder + "/out.obj", image = folder + "/image.ppm";
  std::ofstream(in) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  // A 40 by 2 image whose rows hold 120 bytes each, three per pixel, all set to 7.
  Image received;
  received.width = 40;
  received.height = 2;
  received.rows.assign(2, std::vector<uint8_t>(120, 7));
  // Made after in.obj is written, so only the two outputs below meet the failure the test expects.
  DiskFullAfter full(20);
  Output output = RunLwhost({"run", kProbe, "Probe", "--class", "MeshDataEdit", "--mesh", in, "--out", out});
  EXPECT_EQ(output.code, 1);
  EXPECT_EQ(output.err, "lwhost: " + out + ": cannot write: File too large\n");
  EXPECT_THROW(WritePpm(received, image), HostError);
  // Neither out.obj nor image.ppm is left behind, not even in part.
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"in.obj"});
}

// Usage mistakes exit 2; failures found while running, such as a missing file or a forbidden
// module action, exit 1. A module given with no server name gets the usage text.
TEST(LwhostCommandLine, MistakesAreReported) {
  const struct {
    std::vector<std::string> arguments;
    int code;
    const char* err;
  } cases[] = {
      {{}, 2, "usage: lwhost info MODULE...\n"},
      {{"run", kProbe}, 2, "usage: lwhost info MODULE...\n"},
      {{"run", kProbe, "Probe", "--version"}, 2, "lwhost: --version needs a value\n"},
      {{"run", kProbe, "Probe", "--version", "x"}, 2, "lwhost: version \"x\" is not a number\n"},
      {{"run", kProbe, "Probe", "--bogus"}, 2, "lwhost: unknown option \"--bogus\"\n"},
      {{"run", kProbe, "Probe", "--fail", "point"}, 2, "lwhost: unknown failure \"point\"\n"},
      {{"run", kProbe, "Probe", "--fail", "line"}, 2, "lwhost: unknown failure \"line\"\n"},
      {{"run", kProbe, "Probe", "--send-kind", "grey"}, 2, "lwhost: --send-kind rgb or palette, not \"grey\"\n"},
      {{"run", kProbe, "Probe", "--class", "MeshDataEdit", "--received", "/tmp/x.ppm"},
       1,
       "lwhost: /tmp/x.ppm: no image was received to write\n"},
      {{"run", kProbe, "Probe", "--class", "MeshDataEdit", "--send", "/no/such.ppm"},
       1,
       "lwhost: /no/such.ppm: cannot open: No such file or directory\n"},
      {{"run", kProbe, "Probe", "--select-points", "1"}, 2, "lwhost: there is no point 1 in the mesh\n"},
      {{"run", kProbe, "Probe"}, 1, "lwhost: more than one server is named \"Probe\"; give its class\n"},
      {{"run", kProbe, "Unhosted"}, 1, "lwhost: this host does not run servers of class \"ObjectLoader\"\n"},
      {{"run", kProbe, "Careless", "--cancel"},
       1,
       "lwhost: the module called slot 2 of \"LWM: State Query\"\n"
       "lwhost: the panel \"Left open\" was not destroyed\n"
       "lwhost: a panel answer was left over\n"},
      {{"run", kProbe, "Probe", "--class", "MeshDataEdit", "--mesh", "/no/such.obj"},
       1,
       "lwhost: /no/such.obj: cannot open: No such file or directory\n"},
      {{"info", "/no/such.p"}, 1, "lwhost: /no/such.p: cannot load the module\n"},
      {{"run", kProbe, "Probe", "--camera", "1,2,3,4"}, 2, "lwhost: --camera T:ZOOM,LENS,FOCUS,FSTOP\n"},
      {{"run", kProbe, "Probe", "--camera", "0:1,2,x,4"}, 2, "lwhost: --camera value \"x\" is not a number\n"},
      {{"run", kProbe, "Probe", "--scene", "1,60"}, 2, "lwhost: --scene FIRST,LAST,RATE\n"},
      {{"run", kProbe, "Probe", "--scene", "1,60,fast"}, 2, "lwhost: frame rate \"fast\" is not a number\n"},
  };
  for (const auto& c : cases) {
    Output output = RunLwhost(c.arguments);
    EXPECT_EQ(output.code, c.code);
    // Only the start of standard error is compared, so later lines, such as the rest of the usage
    // text, may follow.
    EXPECT_EQ(output.err.substr(0, std::string(c.err).size()), c.err);
  }
}

}  // namespace
}  // namespace lwhost
