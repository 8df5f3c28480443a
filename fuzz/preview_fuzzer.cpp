// The preview converter's reader on a wireframe preview file: the header
// opened, then every frame the header promises read and each row expanded to
// a byte a pixel, as the converter reads it before each frame goes to the
// AVI file.
#include "fuzzing.h"
#include "preview_file.h"
#include "preview_fixture.h"

namespace {

// A frame of a diagonal that moves on by one pixel a frame.
Frame DiagonalFrame(int bytesPerRow, int rows, int shift) {
  Frame frame(rows, std::vector<unsigned char>(bytesPerRow));
  for (int y = 0; y < rows; ++y) {
    int x = (y + shift) % (8 * bytesPerRow);
    frame[y][x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
  }
  return frame;
}

// Previews of the tests' own writing: several frames, an odd row count, a
// single row.
void WriteSeeds(const std::string& folder) {
  struct {
    const char* name;
    int bytesPerRow, rows, frames;
  } previews[] = {{"three.lwp", 2, 5, 3}, {"wide.lwp", 5, 4, 2}, {"line.lwp", 1, 1, 1}};
  for (const auto& preview : previews) {
    std::vector<Frame> frames;
    for (int f = 0; f < preview.frames; ++f) frames.push_back(DiagonalFrame(preview.bytesPerRow, preview.rows, f));
    fuzzing::Seed(folder, preview.name, EncodePreview(preview.bytesPerRow, preview.rows, preview.frames, frames));
  }
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PreviewFile* preview = OpenPreview(fuzzing::InputFile(data, size, "input.lwp").c_str());
  if (!preview) return 0;
  std::vector<BYTE> row(preview->width);
  for (LONG frame = 0; frame < preview->frameCount && ReadPreviewFrame(preview); ++frame)
    for (LONG y = 0; y < preview->rows; ++y)
      ExpandBitRow(preview->frameBuffer + size_t(y) * (preview->width / 8), row.data(), preview->width);
  ClosePreview(preview);
  return 0;
}
