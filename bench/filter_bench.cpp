// Speed of the image filters' ProcessImage on a 640 x 480 frame as the
// renderer leaves it: two shaded spheres over a background, with every
// G-buffer channel filled. Each filter is made through its module's class
// descriptor as the host makes it, keeps the settings a new filter has, and
// runs with the host's progress window; the frame's pixels are put back
// before each run, outside the measured time.
//
// Run: build/native/bin/filter_bench --benchmark_filter=lumivex
//      (names are ProcessImage/<filter>)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "bitmap.h"
#include "filters.h"
#include "plugapi.h"
#include "progress.h"

namespace {

const int kWidth = 640;
const int kHeight = 480;

// A sphere as the renderer saw it: its place on the frame, the camera-space
// depth of its centre (negative, in front of the camera) and its ids.
struct Sphere {
  int centreX, centreY, radius;
  float centreDepth;
  WORD objectId;
  BYTE material;
  BMM_Color_64 colour;
};

// A large sphere, and a small one in front of it with the object id the
// glow filter lights by default (49). The background keeps material 0,
// which the alpha crop works on by default.
const Sphere spheres[] = {
    {290, 250, 170, -500.0f, 1, 1, {0xC000, 0x7000, 0x3000, 0xFFFF}},
    {480, 140, 45, -250.0f, 49, 2, {0xFFFF, 0xF000, 0x9000, 0xFFFF}},
};

class RenderedFrame {
 public:
  RenderedFrame() : bitmap(kWidth, kHeight), pixels_(size_t(kWidth) * kHeight) {
    bitmap.pixelStore->CreateChannels(AllGBufferChannels);
    PaintBackground();
    for (const Sphere& sphere : spheres) PaintSphere(sphere);
    Restore();
  }

  // Puts the rendered pixels back, as they were before any filter ran.
  void Restore() {
    for (int y = 0; y < kHeight; ++y) bitmap.PutPixels(0, y, kWidth, &pixels_[size_t(y) * kWidth]);
  }

  Bitmap bitmap;

 private:
  template <class Element>
  Element* Channel(DWORD channel) {
    return static_cast<Element*>(bitmap.pixelStore->ChannelData(channel, nullptr));
  }

  // A colour ramp whose alpha runs from 0 at the left edge to full at the
  // right, so that a crop meets every level between its thresholds.
  void PaintBackground() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        pixels_[size_t(y) * kWidth + x] = {WORD(x * 65535 / (kWidth - 1)), WORD(y * 65535 / (kHeight - 1)), 0x4000,
                                           WORD(x * 65535 / (kWidth - 1))};
  }

  // Covers every pixel where the sphere is nearer than what is there.
  void PaintSphere(const Sphere& sphere) {
    float* depths = Channel<float>(DepthChannel);
    int top = std::max(0, sphere.centreY - sphere.radius), bottom = std::min(kHeight, sphere.centreY + sphere.radius);
    int left = std::max(0, sphere.centreX - sphere.radius), right = std::min(kWidth, sphere.centreX + sphere.radius);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        float dx = float(x - sphere.centreX) / sphere.radius, dy = float(sphere.centreY - y) / sphere.radius;
        float nz2 = 1.0f - dx * dx - dy * dy;
        if (nz2 <= 0.0f) continue;
        float nz = std::sqrt(nz2), depth = sphere.centreDepth + nz * sphere.radius;
        size_t i = size_t(y) * kWidth + x;
        if (depths[i] != NoObjectDepth && depths[i] >= depth) continue;
        depths[i] = depth;
        Channel<DWORD>(NormalChannel)[i] = CompressNormal(Point3(dx, dy, nz));
        Channel<WORD>(ObjectIdChannel)[i] = sphere.objectId;
        Channel<BYTE>(MaterialEffectsChannel)[i] = sphere.material;
        const BMM_Color_64& c = sphere.colour;
        pixels_[i] = {WORD(c.r * nz), WORD(c.g * nz), WORD(c.b * nz), c.a};
      }
  }

  std::vector<BMM_Color_64> pixels_;
};

void ProcessImage(benchmark::State& state, const char* file) {
  std::string error;
  std::unique_ptr<PluginModule> module = PluginModule::Load(ModulePath(file), &error);
  if (!module) return state.SkipWithError(error.c_str());
  PluginClassDescriptor* descriptor = module->ClassDesc(0);
  if (descriptor->SuperClassID() != ImageFilterClass) return state.SkipWithError("class 0 is no image filter");
  // Image filter classes hand out their instances as ImageFilter pointers.
  std::unique_ptr<ImageFilter> filter(static_cast<ImageFilter*>(descriptor->NewInstance(FALSE)));
  RenderedFrame frame;
  for (auto _ : state) {
    state.PauseTiming();
    frame.Restore();
    ProgressWindow progress;
    state.ResumeTiming();
    filter->SetSource(&frame.bitmap);
    BOOL done = filter->ProcessImage(progress.Handle());
    filter->SetSource(nullptr);
    if (!done) {
      state.SkipWithError("ProcessImage gave FALSE");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

BENCHMARK_CAPTURE(ProcessImage, cutmatte, "cutmatte.flt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProcessImage, lumivex_glow, "lumivex.flt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProcessImage, negative_cartoon, "negative.flt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProcessImage, hueglass, "hueglass.flt")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
