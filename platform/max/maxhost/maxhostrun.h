// Runs maxhost from the tests: the command line, and what it printed.
#pragma once

#include <string>

#include "testtools.h"

// The exit code, and standard output with standard error.
using HostRun = CommandRun;

// Runs "maxhost ARGS" in folder (with environment assignments before it)
// and collects what it prints.
inline HostRun RunMaxhost(const std::string& folder, const std::string& args, const std::string& environment = "") {
  return RunCommand("cd " + folder + " && " + environment + " " + MODULE_DIR + "/maxhost " + args + " 2>&1");
}

// Runs "maxhost ARGS" in the folder of the modules, so modules are named by
// their file names.
inline HostRun Maxhost(const std::string& args) { return RunMaxhost(MODULE_DIR, args); }
