// Runs maxhost from the tests: the command line, and what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct HostRun {
  int exitCode;
  std::string out;  // standard output, then standard error
};

// Runs "maxhost ARGS" in folder (with environment assignments before it)
// and collects what it prints.
inline HostRun RunMaxhost(const std::string& folder, const std::string& args, const std::string& environment = "") {
  std::string command = "cd " + folder + " && " + environment + " " + MODULE_DIR + "/maxhost " + args + " 2>&1";
  HostRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
