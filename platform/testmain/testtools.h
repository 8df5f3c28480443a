// What test programs share: files in the test process's own temporary
// folder, and command lines run with what they print.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A file named name in the process's temporary folder; testmain.cpp gives
// each test process a folder of its own, so names need no prefix to stay
// apart.
inline std::string TempPath(const std::string& name) { return ::testing::TempDir() + name; }

// A new empty folder inside the process's temporary folder (so it goes with
// that folder when the process ends), for a test that works on several files.
inline std::string NewScratchFolder() {
  static int made = 0;
  std::string folder = TempPath("scratch" + std::to_string(++made));
  std::filesystem::create_directories(folder);
  return folder;
}

// The lines of a text file, without their line ends; none when it cannot be
// read.
inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct CommandRun {
  int exitCode;     // -1 when the command could not be run or did not exit
  std::string out;  // its standard output
};

// Runs the command line through the shell (append 2>&1 to collect standard
// error as well) and waits for it.
inline CommandRun RunCommand(const std::string& command) {
  CommandRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
