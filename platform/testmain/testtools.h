// What test programs share: files in the test process's own temporary
// folder, and command lines run with what they print.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <algorithm>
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

// While it lives, a write that would take any file past `bytes` fails, as
// on a full disk (the write gives EFBIG instead of killing the writer with
// SIGXFSZ), in this process and in the commands it runs. Make the inputs
// before it.
class DiskFullAfter {
 public:
  explicit DiskFullAfter(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFullAfter() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  DiskFullAfter(const DiskFullAfter&) = delete;
  DiskFullAfter& operator=(const DiskFullAfter&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

// The names in the folder, sorted: to show that a failed write left nothing
// behind.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
