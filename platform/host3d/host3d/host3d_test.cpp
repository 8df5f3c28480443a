/*
 * Runs the host3d binary against the test modules and checks its printed text and exit codes. It
 * covers the info listing for each module, usage and load failures with their codes 2 and 1, and a
 * UI_SCRIPT whose leftover actions fail an otherwise good run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host3drun.h"

namespace {

// Runs host3d in the folder of the test modules with the arguments and
// collects what it prints.
HostRun OnTestModules(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
  // Modules under MODULE_DIR/testmodules can then be named by bare file name, as each case does.
  return RunHost3d(std::string(MODULE_DIR) + "/testmodules", args, environment);
}

TEST(Host3dInfo, PrintsWhatTheHostReadsForEachModule) {
  HostRun run = OnTestModules({"info", "frametest1.dlo", "frametest5.flt"});
  EXPECT_EQ(run.exitCode, 0);
  // Compared whole, so the blank line between modules and the eight-digit hex of ClassID are
  // checked too.
  EXPECT_EQ(run.out,
            "module: frametest1.dlo\n"
            "LibDescription: Frame test module\n"
            "LibVersion: 100\n"
            "LibNumberClasses: 1\n"
            "ClassTitle: Frame Test\n"
            "CategoryName: Frame Tests\n"
            "SuperClassID: 0x10\n"
            "ClassID: (0x1234ABCD, 0x00000064)\n"
            "\n"
            "module: frametest5.flt\n"
            "LibDescription: Frame test filter module\n"
            "LibVersion: 100\n"
            "LibNumberClasses: 1\n"
            "ClassTitle: Frame Test Filter\n"
            "CategoryName: Image Filter\n"
            "SuperClassID: 0x10\n"
            "ClassID: (0x1234ABCD, 0x00000064)\n");
}

struct FailureCase {
  std::vector<std::string> args;
  int exitCode;
  const char* message;
};

// The arguments as the command line would show them, which names each case.
void PrintTo(const FailureCase& c, std::ostream* out) {
  // No leading space: the separator is skipped only for i = 0.
  for (size_t i = 0; i < c.args.size(); ++i) *out << (i ? " " : "") << c.args[i];
}

class Host3dFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Host3dFailures, ExitNonZeroWithAClearMessage) {
  HostRun run = OnTestModules(GetParam().args);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  // The message may appear anywhere in the collected output.
  EXPECT_NE(run.out.find(GetParam().message), std::string::npos) << run.out;
}

// Exit code 2 is kept for command lines not understood, and 1 for modules that fail to load.
INSTANTIATE_TEST_SUITE_P(
    Cases, Host3dFailures,
    ::testing::Values(FailureCase{{}, 2, "usage: host3d COMMAND"},
                      FailureCase{{"explode"}, 2, "unknown command \"explode\""},
                      FailureCase{{"info"}, 2, "usage: host3d info MODULE..."},
                      FailureCase{{"info", "no-such.dlo"}, 1, "host3d: no-such.dlo: cannot load: not found"},
                      FailureCase{{"info", "nolibclassdesc.dlo"},
                                  1,
                                  "nolibclassdesc.dlo: not a plug-in module: missing export LibClassDesc"},
                      // The good module is still shown after the bad one.
                      FailureCase{{"info", "no-such.dlo", "frametestany.dlu"}, 1, "LibVersion: 110"}));

TEST(Host3dScript, ActionsLeftOverFailTheRun) {
  std::string script = TempPath("host3d_leftover.txt");
  FILE* file = std::fopen(script.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("# nothing asks for this\nclick 1\n", file);
  std::fclose(file);
  HostRun run = OnTestModules({"info", "frametest1.dlo"}, {"UI_SCRIPT=" + script});
  EXPECT_EQ(run.exitCode, 1);
  // The leftover action fails the run only after info has printed its listing.
  EXPECT_NE(run.out.find("LibVersion: 100"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("line 2"), std::string::npos) << run.out;

  // An unreadable script also gives exit code 1, with cannot open.
  run = OnTestModules({"info", "frametest1.dlo"}, {"UI_SCRIPT=" + script + ".missing"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("cannot open"), std::string::npos) << run.out;
  std::remove(script.c_str());
}

}  // namespace
