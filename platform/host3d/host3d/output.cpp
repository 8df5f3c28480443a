#include <cstdio>

#include "commands.h"

int Fail(const std::string& text) {
  // What the command printed so far comes before the error.
  std::fflush(stdout);
  std::fprintf(stderr, "host3d: %s\n", text.c_str());
  return kExitFailure;
}

bool WriteFileText(const std::string& path, const std::string& text, std::string* error) {
  return WriteFileBytes(path, std::vector<BYTE>(text.begin(), text.end()), error);
}
