/*
 * Runs the entry_probe program as its own process and checks its exit code, its standard output
 * and what it writes to standard error. ScriptFile writes UI script text to a temporary file and
 * returns the UI_SCRIPT environment line that names it. Probe runs the program with that
 * environment and arguments, sends its standard error to a file and gathers all three results into
 * a ProbeRun.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testtools.h"

namespace {

struct ProbeRun {
  int exitCode;
  std::string out;
  std::string errors;
};

// The environment that names a script file holding text.
std::vector<std::string> ScriptFile(const std::string& name, const std::string& text) {
  std::string path = TempPath(name);
  std::ofstream(path) << text;
  return {"UI_SCRIPT=" + path};
}

// Runs the probe program with the environment and arguments.
ProbeRun Probe(const std::vector<std::string>& environment, const std::vector<std::string>& arguments) {
  RunOptions options;
  options.environment = environment;
  options.errorsFile = TempPath("probe.err");
  CommandRun command = RunProcess(Concat({std::string(MODULE_DIR) + "/entry_probe"}, arguments), options);
  ProbeRun run{command.exitCode, command.out, ""};
  std::ifstream errors(options.errorsFile);
  // Reading up to a NUL takes the whole file at once; the string stays empty if the file is empty
  // or missing.
  std::getline(errors, run.errors, '\0');
  return run;
}

TEST(ProgramEntry, WinMainGetsTheCommandLineAndGivesTheExitCode) {
  ProbeRun run = Probe({}, {"7", "two words"});
  EXPECT_EQ(run.exitCode, 7);
  // The second argument is quoted because it holds a blank; the 1s say there was no previous
  // instance and that instance is the module handle, and 10 is SW_SHOWDEFAULT.
  EXPECT_EQ(run.out, "7 \"two words\"|1|1|10\n");
  EXPECT_EQ(run.errors, "");
}

TEST(ProgramEntry, TheScriptFileAnswersTheProgram) {
  ProbeRun run = Probe(ScriptFile("answer.ui", "# answer the question\nmessage yes Go on?\n"), {"ask"});
  EXPECT_EQ(run.exitCode, 6);  // IDYES
  EXPECT_EQ(run.errors, "");
}

TEST(ProgramEntry, AScriptErrorFailsTheProgramWithAMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    const char* arguments;
  } cases[] = {
      {"another text", ScriptFile("other.ui", "message yes Stop?\n"), "ask"},
      {"left over", ScriptFile("over.ui", "message ok\n"), "0"},
      {"malformed", ScriptFile("bad.ui", "message perhaps\n"), "0"},
      {"no such file", {"UI_SCRIPT=/no/such.ui"}, "0"},
  };
  // Each case must end with a nonzero exit code and a message on standard error; SCOPED_TRACE
  // names the case that failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeRun run = Probe(c.environment, {c.arguments});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors, "");
  }
}

}  // namespace
