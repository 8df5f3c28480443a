// An image filter's stored configuration block restored as the host restores
// it, then a rendered frame processed with it. FILTER_MODULE names the
// module; each filter is its own harness.
#include <memory>

#include "bitmap.h"
#include "filters.h"
#include "host3dmodule.h"
#include "gbuffer.h"
#include "progress.h"

namespace {

const int kWidth = 12;
const int kHeight = 8;

ImageFilter* NewFilter() {
  // Image filter classes hand out their instances as ImageFilter pointers.
  return static_cast<ImageFilter*>(fuzzing::ModuleClass(FILTER_MODULE)->NewInstance(FALSE));
}

// A small frame as the renderer leaves it: a ramp with alpha from clear to
// full, and every channel filled with objects at several depths, ids (49
// among them) and materials, some pixels left as background.
void Render(Bitmap& frame) {
  frame.pixelStore->CreateChannels(AllGBufferChannels);
  auto* depths = static_cast<float*>(frame.pixelStore->ChannelData(DepthChannel, nullptr));
  auto* ids = static_cast<WORD*>(frame.pixelStore->ChannelData(ObjectIdChannel, nullptr));
  auto* materials = static_cast<BYTE*>(frame.pixelStore->ChannelData(MaterialEffectsChannel, nullptr));
  auto* normals = static_cast<DWORD*>(frame.pixelStore->ChannelData(NormalChannel, nullptr));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      size_t i = size_t(y) * kWidth + x;
      bool background = (x + y) % 5 == 0;
      depths[i] = background ? NoObjectDepth : -100.0f * float(1 + x);
      ids[i] = background ? 0 : WORD(x % 2 ? 49 : y);
      materials[i] = background ? 0 : BYTE(y % 3);
      normals[i] = CompressNormal(Normalize(Point3(float(x - 6) / 8, float(y - 4) / 8, 0.5f)));
      BMM_Color_64 pixel = {WORD(x * 5000), WORD(y * 8000), 0x4000, WORD(x * 65535 / (kWidth - 1))};
      frame.PutPixels(x, y, 1, &pixel);
    }
}

// The block a new filter keeps, saved by the filter itself.
void WriteSeeds(const std::string& folder) {
  std::unique_ptr<ImageFilter> filter(NewFilter());
  fuzzing::Bytes block(filter->EvaluateConfigure());
  if (filter->SaveConfigure(block.data())) fuzzing::Seed(folder, "default.cfg", block);
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<ImageFilter> filter(NewFilter());
  if (!RestoreFilterConfiguration(filter.get(), data, size)) return 0;
  Bitmap frame(kWidth, kHeight);
  Render(frame);
  frame.pixelStore->RemoveChannels(AllGBufferChannels & ~filter->ChannelsRequired());
  ProgressWindow progress;
  filter->SetSource(&frame);
  filter->ProcessImage(progress.Handle());
  filter->SetSource(nullptr);
  return 0;
}
