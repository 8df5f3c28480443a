// What the benchmark programs share: where the built modules are, and a
// scratch folder for the files a benchmark writes and reads back.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// Every module lands beside the benchmark programs, in the build's bin
// folder.
inline std::string ModulePath(const std::string& file) { return std::string(MODULE_DIR) + "/" + file; }

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes; Path() is empty when it could not
// be made.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
