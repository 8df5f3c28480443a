// The tests' own writer of Vistapro DEMs: the 2048-byte header with its
// big-endian longs, plain little-endian samples, and packed rows (delta
// coding, then PackBits, each row after its big-endian length).
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;
using Row = std::vector<int16_t>;

inline void PutBigEndian(Bytes& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
}

// The ignored parts of the header are filled with 0xA5, so a reader that
// looked at them would be noticed.
inline Bytes EncodeDemHeader(int32_t packed, int32_t columns, int32_t rows,
                             const std::string& title = std::string("Vista DEM File", 15)) {
  Bytes bytes(2048, 0xA5);
  std::fill(bytes.begin(), bytes.begin() + 32, 0);
  std::copy(title.begin(), title.end(), bytes.begin());
  PutBigEndian(bytes, 128, static_cast<uint32_t>(packed), 4);
  PutBigEndian(bytes, 136, static_cast<uint32_t>(columns), 4);
  PutBigEndian(bytes, 140, static_cast<uint32_t>(rows), 4);
  return bytes;
}

inline Bytes PlainSamples(const std::vector<Row>& rows) {
  Bytes bytes;
  for (const Row& row : rows)
    for (int16_t sample : row) {
      bytes.push_back(static_cast<unsigned char>(sample & 0xFF));
      bytes.push_back(static_cast<unsigned char>(static_cast<uint16_t>(sample) >> 8));
    }
  return bytes;
}

// The first sample big-endian; then a signed byte for a step that fits in
// -127..127, else 0x80 and the sample big-endian.
inline Bytes DeltaCode(const Row& row) {
  Bytes bytes = {static_cast<unsigned char>(static_cast<uint16_t>(row[0]) >> 8),
                 static_cast<unsigned char>(row[0] & 0xFF)};
  for (size_t i = 1; i < row.size(); ++i) {
    int step = row[i] - row[i - 1];
    if (step >= -127 && step <= 127) {
      bytes.push_back(static_cast<unsigned char>(step & 0xFF));
    } else {
      bytes.push_back(0x80);
      bytes.push_back(static_cast<unsigned char>(static_cast<uint16_t>(row[i]) >> 8));
      bytes.push_back(static_cast<unsigned char>(row[i] & 0xFF));
    }
  }
  return bytes;
}

// Runs of two or more equal bytes become repeat runs (257 - count), the rest
// literal runs (count - 1), each at most 128 bytes.
inline Bytes PackBits(const Bytes& bytes) {
  Bytes packed;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t run = 1;
    while (i + run < bytes.size() && run < 128 && bytes[i + run] == bytes[i]) ++run;
    if (run >= 2) {
      packed.push_back(static_cast<unsigned char>(257 - run));
      packed.push_back(bytes[i]);
      i += run;
      continue;
    }
    size_t literal = 1;
    while (i + literal < bytes.size() && literal < 128 &&
           !(i + literal + 1 < bytes.size() && bytes[i + literal] == bytes[i + literal + 1]))
      ++literal;
    packed.push_back(static_cast<unsigned char>(literal - 1));
    packed.insert(packed.end(), bytes.begin() + i, bytes.begin() + i + literal);
    i += literal;
  }
  return packed;
}

// One packed row as stored: its length, then its bytes.
inline Bytes StoredRow(const Bytes& packed) {
  Bytes bytes(2);
  PutBigEndian(bytes, 0, static_cast<uint32_t>(packed.size()), 2);
  bytes.insert(bytes.end(), packed.begin(), packed.end());
  return bytes;
}

inline Bytes PackedSamples(const std::vector<Row>& rows) {
  Bytes bytes;
  for (const Row& row : rows) {
    Bytes stored = StoredRow(PackBits(DeltaCode(row)));
    bytes.insert(bytes.end(), stored.begin(), stored.end());
  }
  return bytes;
}

inline Bytes Concat(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
