/*
 * Forwards whole-file byte writes to hostfiles::WriteOutputBytes, passing its error through.
 */
#include "commands.h"
#include "hostfiles.h"

bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes, std::string* error) {
  return hostfiles::WriteOutputBytes(path, bytes.data(), bytes.size(), error);
}
