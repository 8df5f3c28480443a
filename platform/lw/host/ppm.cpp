// Images as binary PPM files: the simplest form outside tools make and read.
#include <map>
#include <sstream>
#include <string>

#include "lwhost.h"

namespace lwhost {

namespace {

// Stops at the first byte that is neither blank nor part of a comment, so comments may sit between
// the header numbers.
void SkipBlanksAndComments(std::istream& in) {
  for (int c = in.peek(); c != EOF; c = in.peek()) {
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      in.get();
    } else {
      return;
    }
  }
}

int ReadHeaderNumber(std::istream& in, const std::string& path) {
  SkipBlanksAndComments(in);
  long value = 0;
  // A number must be 1 to 65535; a largest value of 0 would divide by zero in ReadRow.
  if (!(in >> value) || value <= 0 || value > 65535) throw HostError(path + ": a bad number in the PPM header");
  return static_cast<int>(value);
}

// A row of samples of one or two bytes (most significant first), scaled to 8 bits.
std::vector<uint8_t> ReadRow(std::istream& in, int width, int maxValue, const std::string& path) {
  int sampleBytes = maxValue > 255 ? 2 : 1;
  std::vector<uint8_t> raw(static_cast<std::size_t>(width) * 3 * sampleBytes);
  if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size())))
    throw HostError(path + ": the image ends early");
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Two-byte samples are big-endian: bytes 0x01 0x00 give 256.
    long sample = sampleBytes == 2 ? raw[2 * i] << 8 | raw[2 * i + 1] : raw[i];
    if (sample > maxValue) throw HostError(path + ": a sample above the image's largest value");
    // Rounds to the nearest 8-bit value: with maxValue 1023, sample 512 gives (130560 + 511) /
    // 1023 = 128.
    row[i] = static_cast<uint8_t>((sample * 255 + maxValue / 2) / maxValue);
  }
  return row;
}

// Numbers the colours in order of first use; at most 256.
void IndexColours(Image& image, const std::string& path) {
  // A new colour's index is the map's size before it is added, which numbers colours in order of
  // first use.
  std::map<std::array<uint8_t, 3>, uint8_t> indices;
  for (std::vector<uint8_t>& row : image.rows) {
    std::vector<uint8_t> line;
    for (std::size_t x = 0; x < row.size(); x += 3) {
      std::array<uint8_t, 3> colour = {row[x], row[x + 1], row[x + 2]};
      auto found = indices.find(colour);
      if (found == indices.end()) {
        // Checked before emplace, since a 257th colour has no uint8_t index.
        if (indices.size() == 256) throw HostError(path + ": more than 256 colours for a palette image");
        found = indices.emplace(colour, static_cast<uint8_t>(indices.size())).first;
        image.palette.push_back(colour);
      }
      line.push_back(found->second);
    }
    // The row becomes one index byte per pixel.
    row = line;
  }
}

}  // namespace

Image ReadPpm(const std::string& path, int kind) {
  std::istringstream in(ReadInputFile(path));
  std::string magic(2, '\0');
  if (!in.read(&magic[0], 2) || magic != "P6") throw HostError(path + ": not a binary PPM (P6) image");
  Image image;
  image.width = ReadHeaderNumber(in, path);
  image.height = ReadHeaderNumber(in, path);
  int maxValue = ReadHeaderNumber(in, path);
  // Only the single blank after the largest value is skipped; pixel bytes that look like blanks or
  // '#' belong to the image.
  in.get();
  for (int y = 0; y < image.height; ++y) image.rows.push_back(ReadRow(in, image.width, maxValue, path));
  if (kind == PaletteImage) IndexColours(image, path);
  image.kind = kind;
  return image;
}

void WritePpm(const Image& image, const std::string& path) {
  std::ostringstream out;
  // Always written with 255 as the largest value, since rows hold 8-bit samples.
  out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
  for (const std::vector<uint8_t>& row : image.rows) {
    if (image.kind == RgbImage) {
      out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
      continue;
    }
    for (uint8_t index : row) {
      // Any kind other than RgbImage is written through the palette; an index beyond the palette
      // is written as 0, 0, 0.
      std::array<uint8_t, 3> colour = index < image.palette.size() ? image.palette[index] : std::array<uint8_t, 3>{};
      out.write(reinterpret_cast<const char*>(colour.data()), 3);
    }
  }
  WriteOutputFile(path, out.str());
}

}  // namespace lwhost
