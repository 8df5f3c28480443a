// Numbers read from the user's answers, OBJ files and the command line;
// the files the host reads and writes.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "hostfiles.h"
#include "lwhost.h"

namespace lwhost {

// Any read failure becomes a HostError carrying the message hostfiles wrote into error.
std::string ReadInputFile(const std::string& path) {
  std::string bytes, error;
  if (!hostfiles::ReadInput(path, &bytes, &error)) throw HostError(error);
  return bytes;
}

void WriteOutputFile(const std::string& path, const std::string& bytes) {
  std::string error;
  if (!hostfiles::WriteOutputBytes(path, bytes.data(), bytes.size(), &error)) throw HostError(error);
}

bool ParseInt(const std::string& text, int* value, int base) {
  char* end = nullptr;
  // strtol sets errno only on failure, so it is cleared first to tell a stale ERANGE from this
  // call's.
  errno = 0;
  long number = std::strtol(text.c_str(), &end, base);
  // Rejects empty text, trailing characters and anything outside 32 bits. "12x" leaves end at 'x',
  // and where long is 64 bits "3000000000" parses but exceeds INT32_MAX. On failure *value is left
  // unchanged.
  if (text.empty() || *end != '\0' || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return false;
  *value = static_cast<int>(number);
  return true;
}

bool ParseDouble(const std::string& text, double* value) {
  char* end = nullptr;
  errno = 0;
  double number = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno == ERANGE) return false;
  *value = number;
  return true;
}

std::string HexWord(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

}  // namespace lwhost
