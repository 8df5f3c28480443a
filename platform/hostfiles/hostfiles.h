// Files the stand-in hosts read from and write for outside callers.
//
// An input must name a readable regular file: a folder, a device or a pipe
// opens on some systems and then reads as nothing, or not at all, so it is
// refused up front with a text that says what the path names.
//
// An output is written under a temporary name beside it and renamed over the
// path only when every byte went out, so a failed write (a full disk) leaves
// no partial file and whatever the path held before. A path that names a
// device (/dev/stdout) is written in place: there is nothing to rename.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace hostfiles {

// Opens the file for binary reading; null with "PATH: why" in *error when
// path is not a readable regular file.
std::FILE* OpenInput(const std::string& path, std::string* error);

// The whole file's bytes into *bytes; false with "PATH: why" in *error.
bool ReadInput(const std::string& path, std::string* bytes, std::string* error);
bool ReadInput(const std::string& path, std::vector<unsigned char>* bytes, std::string* error);

// Writes the output through write, which gets the open file and gives false
// when it could not write everything; false with "PATH: why" in *error when
// any step failed, and then nothing is left under the temporary name.
bool WriteOutput(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string* error);

// Writes size bytes as the whole output.
bool WriteOutputBytes(const std::string& path, const void* data, size_t size, std::string* error);

}  // namespace hostfiles
