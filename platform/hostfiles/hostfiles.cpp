/*
 * Reads and writes whole files for the host. Every failure returns false or null and leaves "PATH:
 * reason" in *error. OpenInput refuses folders and other non-regular files before opening in
 * binary mode, and ReadInput reads through it to the end into a string or byte vector. WriteOutput
 * has the caller's callback write a temporary file beside the target, then renames it over the
 * path, so a failed write leaves any existing file untouched. A path that exists but is not a
 * regular file is written in place instead.
 */
#include "hostfiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <process.h>
// Maps the POSIX name onto the Windows runtime's.
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace hostfiles {

namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, const std::string& path, const std::string& why) {
  *error = path + ": " + why;
  return false;
}

// Uses strerror only when an errno was recorded, otherwise the fallback text.
std::string SystemError(int number, const char* fallback) { return number ? std::strerror(number) : fallback; }

// Empty when the path names a regular file, else what it names instead.
std::string NotAFile(const fs::file_status& status) {
  if (fs::is_directory(status)) return "is a folder, not a file";
  // A missing path gives the empty string, so fopen reports that error instead.
  if (fs::exists(status) && !fs::is_regular_file(status)) return "is not a regular file";
  return "";
}

// Unique to this process, so two hosts writing one path do not share it.
std::string TemporaryBeside(const std::string& path) { return path + ".~" + std::to_string(getpid()); }

template <class Bytes>
bool ReadWhole(const std::string& path, Bytes* bytes, std::string* error) {
  std::FILE* file = OpenInput(path, error);
  if (!file) return false;
  bytes->clear();
  char buffer[65536];
  // Reads 64 KiB at a time until fread returns 0, at end of file or on error.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes->insert(bytes->end(), buffer, buffer + n);
  bool failed = std::ferror(file) != 0;
  // errno is kept before fclose can change it.
  int number = errno;
  std::fclose(file);
  return !failed || Fail(error, path, "cannot read: " + SystemError(number, "read error"));
}

}  // namespace

std::FILE* OpenInput(const std::string& path, std::string* error) {
  std::error_code code;
  // The error_code form does not throw. A missing path's status passes NotAFile, and fopen
  // supplies the message.
  std::string notAFile = NotAFile(fs::status(path, code));
  if (!notAFile.empty()) {
    Fail(error, path, notAFile);
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) Fail(error, path, "cannot open: " + SystemError(errno, "unknown error"));
  return file;
}

bool ReadInput(const std::string& path, std::string* bytes, std::string* error) {
  return ReadWhole(path, bytes, error);
}

bool ReadInput(const std::string& path, std::vector<unsigned char>* bytes, std::string* error) {
  return ReadWhole(path, bytes, error);
}

bool WriteOutput(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string* error) {
  std::error_code code;
  fs::file_status status = fs::status(path, code);
  if (fs::is_directory(status)) return Fail(error, path, NotAFile(status));
  // A path that exists but is not a regular file is written directly rather than replaced by a
  // rename.
  bool inPlace = !NotAFile(status).empty();
  std::string target = inPlace ? path : TemporaryBeside(path);
  std::FILE* file = std::fopen(target.c_str(), "wb");
  if (!file) return Fail(error, path, "cannot write: " + SystemError(errno, "unknown error"));
  // Cleared first, so any errno left afterwards comes from the callback's writes.
  errno = 0;
  bool written = write(file);
  int number = errno;
  bool closed = std::fclose(file) == 0;
  // A failing fclose supplies the reason when the callback left none.
  if (!closed && !number) number = errno;
  std::string why = SystemError(number, "write error");
  bool ok = written && closed;
  if (ok && !inPlace) {
    fs::rename(target, path, code);
    ok = !code;
    // A failed rename reports the rename's own message.
    if (code) why = code.message();
  }
  if (ok) return true;
  // The temporary is removed after any failure, and the original path is left as it was.
  if (!inPlace) std::remove(target.c_str());
  return Fail(error, path, "cannot write: " + why);
}

bool WriteOutputBytes(const std::string& path, const void* data, size_t size, std::string* error) {
  // The callback succeeds only when fwrite takes every byte.
  return WriteOutput(
      path, [&](std::FILE* file) { return std::fwrite(data, 1, size, file) == size; }, error);
}

}  // namespace hostfiles
