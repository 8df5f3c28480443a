// The run-length compressor for 8-bit frames ('MRLE'). Every frame is coded
// whole, so each one is a key frame: per row, repeats as runs (count, value),
// other stretches of three or more pixels in absolute mode (0, count, the
// pixels, padded to a word), then end of line (0, 0); the last row ends with
// end of bitmap (0, 1) instead.
//
// Decoders take a frame whose size is exactly that of the uncompressed
// frame for an uncompressed one, so a coded frame of that size starts with
// a move by nothing (0, 2, 0, 0), four bytes longer.
#include "avi_file.h"

namespace standin::avi {

namespace {

constexpr LONG kMaxCount = 255;

LONG RunLength(const BYTE* row, LONG at, LONG width) {
  LONG end = at + 1;
  while (end < width && end - at < kMaxCount && row[end] == row[at]) ++end;
  return end - at;
}

// Pixels from `at` up to where a run of three begins.
LONG LiteralLength(const BYTE* row, LONG at, LONG width) {
  LONG end = at;
  while (end < width && end - at < kMaxCount) {
    if (end + 2 < width && row[end] == row[end + 1] && row[end] == row[end + 2]) break;
    ++end;
  }
  return end - at;
}

void EncodeRow(const BYTE* row, LONG width, std::vector<BYTE>& out) {
  LONG x = 0;
  while (x < width) {
    LONG run = RunLength(row, x, width);
    if (run >= 2) {
      out.push_back(static_cast<BYTE>(run));
      out.push_back(row[x]);
      x += run;
      continue;
    }
    LONG literal = LiteralLength(row, x, width);
    if (literal < 3) {
      out.push_back(1);
      out.push_back(row[x]);
      ++x;
      continue;
    }
    out.push_back(0);
    out.push_back(static_cast<BYTE>(literal));
    out.insert(out.end(), row + x, row + x + literal);
    if (literal & 1) out.push_back(0);
    x += literal;
  }
}

}  // namespace

std::vector<BYTE> EncodeRle8(const BYTE* bits, LONG width, LONG height, LONG stride) {
  std::vector<BYTE> out;
  for (LONG y = 0; y < height; ++y) {
    EncodeRow(bits + static_cast<size_t>(y) * stride, width, out);
    out.push_back(0);
    out.push_back(y + 1 < height ? 0 : 1);
  }
  if (out.size() == static_cast<size_t>(stride) * height) out.insert(out.begin(), {0, 2, 0, 0});
  return out;
}

}  // namespace standin::avi
