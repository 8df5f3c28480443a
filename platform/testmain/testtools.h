// What test programs share: files in the test process's own temporary
// folder, and programs run with what they print.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <algorithm>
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
  int exitCode;     // 127 when the program or its folder is missing; -1 when it did not exit
  std::string out;  // its standard output (with standard error when asked)
};

// Where a program run from a test runs, and where what it prints goes.
struct RunOptions {
  std::string folder;                    // its working folder; empty: the test's own
  std::vector<std::string> environment;  // NAME=VALUE, over the test's own environment
  bool errorsToo = false;                // standard error collected with standard output
  std::string errorsFile;                // else standard error written here (empty: the test's own)
  std::string outputFile;                // standard output written here instead of collected
  rlim_t addressSpace = 0;               // bytes it may map; 0: the test's own limit
};

// Runs a program with its arguments as a list, argv[0] being the program
// (looked up in PATH when it names no folder), and waits for it. No shell
// stands in between, so no character of a path can split or end a word.
CommandRun RunProcess(const std::vector<std::string>& argv, const RunOptions& options = {});

// Runs an outside tool (a reader of the files under test) with its
// complaints collected with what it prints, so a failed check shows why.
inline CommandRun RunTool(const std::vector<std::string>& argv) {
  RunOptions options;
  options.errorsToo = true;
  return RunProcess(argv, options);
}

// The arguments of first, then those of more: for a command line put
// together from a fixed part and a test's own options.
inline std::vector<std::string> Concat(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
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
