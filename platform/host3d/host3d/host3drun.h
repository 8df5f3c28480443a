// Runs host3d from the tests: its arguments, and what it printed.
#pragma once

#include <string>
#include <vector>

#include "testtools.h"

// The exit code, and standard output with standard error.
using HostRun = CommandRun;

// Runs "host3d ARGS" in folder, with the NAME=VALUE assignments added to
// its environment, and collects what it prints.
inline HostRun RunHost3d(const std::string& folder, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {}) {
  RunOptions options;
  options.folder = folder;
  options.environment = environment;
  options.errorsToo = true;
  return RunProcess(Concat({std::string(MODULE_DIR) + "/host3d"}, args), options);
}

// Runs "host3d ARGS" in the folder of the modules, so modules are named by
// their file names.
inline HostRun Host3d(const std::vector<std::string>& args) { return RunHost3d(MODULE_DIR, args); }
