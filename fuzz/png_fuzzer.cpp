// The command-line host's frame reader: a PNG read as the frame a filter or
// the printer is given.
#include "bitmapfile.h"
#include "fuzzing.h"
#include "gbuffer.h"

namespace {

// Frames written by the host's own PNG writer: 16-bit RGBA, with clear,
// half and full alpha.
void WriteSeeds(const std::string& folder) {
  for (int size : {1, 5, 16}) {
    Bitmap frame(size, size + 1);
    for (int y = 0; y < size + 1; ++y)
      for (int x = 0; x < size; ++x) {
        BMM_Color_64 pixel = {WORD(x * 4099), WORD(y * 3001), WORD(x * y * 257), WORD((x % 3) * 0x7FFF)};
        frame.PutPixels(x, y, 1, &pixel);
      }
    WritePngFile(folder + "/frame" + std::to_string(size) + ".png", frame);
  }
  // A chunk after the header that claims 1.8 GB and ends with the file.
  std::string small = folder + "/frame1.png";
  fuzzing::Bytes claim = fuzzing::ReadBytes(small);
  const uint8_t chunk[] = {0x70, 0x49, 0x65, 0x45, 's', 'P', 'L', 'T', 'p', 'a', 'l', 0};
  claim.insert(claim.begin() + 33, chunk, chunk + sizeof chunk);
  fuzzing::Seed(folder, "claim.png", claim);
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    ReadPngFile(fuzzing::InputFile(data, size, "input.png"));
  } catch (const FrameFileError&) {
  }
  return 0;
}
