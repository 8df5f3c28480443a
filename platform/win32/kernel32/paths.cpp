// File names: the modules name files the Windows way; the stand-in's files
// are this machine's, so GetFullPathNameA turns a Windows name into the
// path the C runtime opens here.
#include <unistd.h>

#include <cstring>
#include <string>

#include "windows.h"

namespace {

// The stand-in has no drives. The root of the current drive is the current
// directory: a name from the drive root ("\debug.txt") lands in the folder
// the program was started in, a place its user chose, and never in this
// machine's own root folder. A name starting with '/' is already a path of
// this machine and stays as it is.
std::string FullPath(const std::string& name) {
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (!name.empty() && name[0] == '/') return path;
  char current[4096];
  if (!getcwd(current, sizeof current)) return std::string();
  std::string root = current;
  if (path.empty() || path[0] != '/') root += '/';
  return root + path;
}

}  // namespace

extern "C" DWORD WINAPI GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string path = FullPath(fileName);
  if (path.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  // Too small a buffer: the size needed, terminating zero included.
  if (!buffer || path.size() >= bufferLength) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  if (filePart) {
    char* lastSeparator = std::strrchr(buffer, '/');
    *filePart = lastSeparator && lastSeparator[1] ? lastSeparator + 1 : nullptr;
  }
  return static_cast<DWORD>(path.size());
}
