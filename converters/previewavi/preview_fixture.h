// The tests' own writer of wireframe previews: big-endian header, each
// frame's even rows first, then its odd rows.
#pragma once

#include <fstream>
#include <string>
#include <vector>

using Frame = std::vector<std::vector<unsigned char>>;  // rows top first, each bytesPerRow bytes

inline std::vector<unsigned char> EncodePreview(int bytesPerRow, int rows, int frameCount,
                                                const std::vector<Frame>& frames) {
  std::vector<unsigned char> bytes = {'L', 'W', 'W', 'F'};
  for (int word : {bytesPerRow, rows, frameCount, 0}) {
    bytes.push_back(static_cast<unsigned char>(word >> 8));
    bytes.push_back(static_cast<unsigned char>(word));
  }
  for (const Frame& frame : frames)
    for (int parity : {0, 1})
      for (size_t row = parity; row < frame.size(); row += 2)
        bytes.insert(bytes.end(), frame[row].begin(), frame[row].end());
  return bytes;
}

inline void WritePreview(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
