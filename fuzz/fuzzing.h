// What the fuzz harnesses share: where the built modules are, a scratch file
// for readers that take a path, and the seed corpus each harness writes with
// the project's own writers when FUZZ_SEEDS names a folder.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzzing {

using Bytes = std::vector<uint8_t>;

// Every module lands beside the harnesses, in the build's bin folder.
inline std::string ModulePath(const std::string& file) { return std::string(MODULE_DIR) + "/" + file; }

// A folder of this process's own under the system's temporary folder, made
// on first use and removed at exit.
class ScratchFolder {
 public:
  static const std::string& Path() {
    static ScratchFolder folder;
    return folder.path_;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  std::string path_;
};

inline std::string ScratchFile(const std::string& name) { return ScratchFolder::Path() + "/" + name; }

inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The input as the file the reader is given.
inline std::string InputFile(const uint8_t* data, size_t size, const std::string& name = "input") {
  std::string path = ScratchFile(name);
  WriteBytes(path, data, size);
  return path;
}

// A host's record of what a module did against its rules: any entry is a
// fault, reported as a crash so that the fuzzer keeps the input.
inline void RequireNoProblems(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  fprintf(stderr, "host problem: %s\n", problems.front().c_str());
  abort();
}

// One seed of the corpus being written.
inline void Seed(const std::string& folder, const std::string& name, const Bytes& bytes) {
  WriteBytes(folder + "/" + name, bytes.data(), bytes.size());
}
inline void Seed(const std::string& folder, const std::string& name, const std::string& text) {
  Seed(folder, name, Bytes(text.begin(), text.end()));
}

// With FUZZ_SEEDS set, writes the harness's seed corpus into that folder
// and ends the process; otherwise returns for fuzzing.
inline int WriteSeedsWhenAsked(void (*writeSeeds)(const std::string& folder)) {
  const char* folder = getenv("FUZZ_SEEDS");
  if (!folder) return 0;
  std::filesystem::create_directories(folder);
  writeSeeds(folder);
  exit(0);
}

}  // namespace fuzzing

// Each harness defines its seed writer and its one input's run.
#define FUZZ_HARNESS(writeSeeds) \
  extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzzing::WriteSeedsWhenAsked(writeSeeds); }
