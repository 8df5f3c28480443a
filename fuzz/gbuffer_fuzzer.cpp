// The command-line host's G-buffer side file read into a frame's storage, as
// `host3d filter --gbuffer` reads it beside the frame's PNG (a frame of 6 x 4
// pixels here, the size of the seeds).
#include "bitmapfile.h"
#include "fuzzing.h"
#include "gbuffer.h"

namespace {

const int kWidth = 6;
const int kHeight = 4;

// Side files written by the host's own writer: every channel, one channel,
// none.
void WriteSeeds(const std::string& folder) {
  const std::pair<const char*, DWORD> files[] = {
      {"all.gbuf", AllGBufferChannels}, {"depth.gbuf", DepthChannel}, {"none.gbuf", 0}};
  for (const auto& file : files) {
    Bitmap frame(kWidth, kHeight);
    frame.pixelStore->CreateChannels(file.second);
    if (file.second & DepthChannel) {
      auto* depths = static_cast<float*>(frame.pixelStore->ChannelData(DepthChannel, nullptr));
      for (int i = 0; i < kWidth * kHeight; ++i) depths[i] = i % 3 ? -10.0f * i : NoObjectDepth;
    }
    WriteGBufferFile(folder + "/" + file.first, frame);
  }
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bitmap frame(kWidth, kHeight);
  try {
    ReadGBufferFile(fuzzing::InputFile(data, size, "input.gbuf"), frame);
  } catch (const FrameFileError&) {
  }
  return 0;
}
