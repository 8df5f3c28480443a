// Typed and stored numbers are read as decimal numbers only, where the C
// library's own parsers would also take hexadecimal, infinities and NaNs.
#include <cctype>
#include <cstdlib>
#include <string>

#include "lwframe.h"

namespace {

std::size_t DigitsAt(const char* text) {
  std::size_t count = 0;
  while (std::isdigit(static_cast<unsigned char>(text[count]))) ++count;
  return count;
}

}  // namespace

double ParseLeadingDecimal(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  std::size_t length = (*text == '-' || *text == '+') ? 1 : 0;
  std::size_t whole = DigitsAt(text + length);
  length += whole;
  std::size_t fraction = 0;
  if (text[length] == '.') {
    fraction = DigitsAt(text + length + 1);
    if (whole || fraction) length += 1 + fraction;
  }
  if (!whole && !fraction) return 0;
  if (text[length] == 'e' || text[length] == 'E') {
    std::size_t sign = (text[length + 1] == '-' || text[length + 1] == '+') ? 1 : 0;
    if (std::size_t exponent = DigitsAt(text + length + 1 + sign)) length += 1 + sign + exponent;
  }
  return std::strtod(std::string(text, length).c_str(), nullptr);
}
