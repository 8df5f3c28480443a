// Colour values that a filter computes in floating point and stores in a
// 16-bit channel.
#pragma once

#include <windows.h>

// The value truncated toward zero and held to 0 ... maximum. The bounds are
// applied before the truncation, so a value too large for an integer (or
// not a number, taken as 0) never reaches the conversion.
inline WORD ChannelValue(long double value, WORD maximum = 65535) {
  if (!(value > 0)) return 0;
  if (value >= maximum) return maximum;
  return static_cast<WORD>(value);
}
