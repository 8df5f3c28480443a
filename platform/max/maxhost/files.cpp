/*
 * Wraps the hostfiles read and write calls for byte vectors; both return false on failure with the
 * message in error.
 */
#include "commands.h"
#include "hostfiles.h"

bool ReadFileBytes(const std::string& path, std::vector<BYTE>& bytes, std::string* error) {
  std::string text;
  if (!hostfiles::ReadInput(path, &text, error)) return false;
  // Copies the text's bytes one for one; bytes is changed only after a successful read.
  bytes.assign(text.begin(), text.end());
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes, std::string* error) {
  return hostfiles::WriteOutputBytes(path, bytes.data(), bytes.size(), error);
}
