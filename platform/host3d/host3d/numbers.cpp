/*
 * Parses a whole decimal int within [low, high]; trailing text or out-of-range values fail.
 */
#include <stdexcept>

#include "commands.h"

bool ParseNumber(const std::string& text, int low, int high, int* value) {
  size_t used = 0;
  try {
    *value = std::stoi(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size() && *value >= low && *value <= high;
}
