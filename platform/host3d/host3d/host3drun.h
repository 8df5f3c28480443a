// Runs host3d from the tests: the command line, and what it printed.
#pragma once

#include <string>

#include "testtools.h"

// The exit code, and standard output with standard error.
using HostRun = CommandRun;

// Runs "host3d ARGS" in folder (with environment assignments before it)
// and collects what it prints.
inline HostRun RunHost3d(const std::string& folder, const std::string& args, const std::string& environment = "") {
  return RunCommand("cd " + folder + " && " + environment + " " + MODULE_DIR + "/host3d " + args + " 2>&1");
}

// Runs "host3d ARGS" in the folder of the modules, so modules are named by
// their file names.
inline HostRun Host3d(const std::string& args) { return RunHost3d(MODULE_DIR, args); }
