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
