// Colour values that a filter computes in floating point and stores in a
// 16-bit channel, and the alpha levels that thresholds stand for.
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

// A threshold of 0 ... 1 as an alpha level, the single-precision product
// threshold x 65536 (exact): 1.0 gives 65536, above every alpha. A stored
// block may hold any float; levels past 0 or 65536 select the same pixels
// as those ends, so the level is held there (not a number as 0), and
// nothing computed from it can leave the integer range.
inline float AlphaLevel(float threshold) {
  float level = threshold * 65536.0f;
  if (!(level > 0.0f)) return 0.0f;
  return level < 65536.0f ? level : 65536.0f;
}
