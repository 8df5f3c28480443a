// Running programs from tests: paths that a shell would split, end or
// expand reach the program whole, as an argument, as the working folder, in
// the environment and as the file its output goes to.
#include "testtools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Each name holds a space, a quote, a dollar, a backslash, shell separators or a wildcard.
const char* const kAwkwardNames[] = {"My Projects", "it's", "say \"hi\"", "$HOME", "back\\slash", "a;b|c&d", "*"};

TEST(RunProcess, AwkwardPathsReachTheProgramWhole) {
  for (const char* name : kAwkwardNames) {
    SCOPED_TRACE(name);
    // Each pass gets a fresh scratch folder, so no two names share one.
    std::string folder = NewScratchFolder() + "/" + name;
    std::filesystem::create_directories(folder);
    std::string file = folder + "/" + name + ".txt";
    std::ofstream(file) << "inside\n";

    EXPECT_EQ(RunProcess({"cat", file}).out, "inside\n");
    RunOptions there;
    there.folder = folder;
    there.environment = {"PLACE=" + file};
    // pwd and printenv show the working folder and the variable as the child received them.
    EXPECT_EQ(RunProcess({"pwd"}, there).out, folder + "\n");
    EXPECT_EQ(RunProcess({"printenv", "PLACE"}, there).out, file + "\n");

    // The copy's name adds a space to the awkward name.
    std::string copy = folder + "/copy of " + name;
    RunOptions toCopy;
    toCopy.outputFile = copy;
    EXPECT_EQ(RunProcess({"cat", file}, toCopy).exitCode, 0);
    EXPECT_EQ(RunProcess({"cat", copy}).out, "inside\n");
  }
}

TEST(RunProcess, CollectsStandardErrorAndTheExitCodeAsAsked) {
  RunOptions apartOptions;
  apartOptions.errorsFile = TempPath("errors.txt");
  // Standard error goes to a file here, so out holds only what went to standard output.
  CommandRun apart = RunProcess({"sh", "-c", "echo out; echo err >&2; exit 3"}, apartOptions);
  EXPECT_EQ(apart.exitCode, 3);
  EXPECT_EQ(apart.out, "out\n");
  EXPECT_EQ(RunProcess({"cat", apartOptions.errorsFile}).out, "err\n");

  RunOptions togetherOptions;
  togetherOptions.errorsToo = true;
  CommandRun together = RunProcess({"sh", "-c", "echo out; echo err >&2"}, togetherOptions);
  EXPECT_EQ(together.exitCode, 0);
  EXPECT_EQ(together.out, "out\nerr\n");

  // 127 comes from the child's _exit when exec finds no program, and below when chdir fails.
  EXPECT_EQ(RunProcess({"no-such-program-here"}).exitCode, 127);
  RunOptions nowhere;
  nowhere.folder = TempPath("no such folder");
  EXPECT_EQ(RunProcess({"pwd"}, nowhere).exitCode, 127);
  // The shell kills itself, so it never exits and the code is -1.
  EXPECT_EQ(RunProcess({"sh", "-c", "kill -9 $$"}).exitCode, -1);
}

}  // namespace
