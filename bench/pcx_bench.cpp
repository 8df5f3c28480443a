// Speed of the PCX module's encoder and decoder through the stand-in LW
// host: its "Paintbrush(.pcx)" image saver writing a 640 x 480 picture, and
// its loader reading that file back, for a true-colour (RGB) picture and a
// 256-colour (palette) one. Each run is one activation of the server by a
// new host; the host and its picture are set up outside the measured time.
//
// Run: build/native/bin/pcx_bench --benchmark_filter=Load
//      (names are SavePcx/<kind> and LoadPcx/<kind>)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "lwhost.h"

namespace {

const int kWidth = 640;
const int kHeight = 480;
const char kServer[] = "Paintbrush(.pcx)";

// A picture with both what codes well and what codes poorly: flat bands in
// the top half, ramps in the bottom half.
uint8_t Shade(int x, int y, int channel) {
  if (y < kHeight / 2) return uint8_t((x / 80 + channel) * 37);
  return uint8_t(x * (channel + 1) + y);
}

lwhost::Image Picture(int kind) {
  lwhost::Image image;
  image.kind = kind;
  image.width = kWidth;
  image.height = kHeight;
  if (kind == PaletteImage)
    for (int i = 0; i < 256; ++i) image.palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
  for (int y = 0; y < kHeight; ++y) {
    std::vector<uint8_t>& row = image.rows.emplace_back();
    for (int x = 0; x < kWidth; ++x)
      if (kind == RgbImage)
        row.insert(row.end(), {Shade(x, y, 0), Shade(x, y, 1), Shade(x, y, 2)});
      else
        row.push_back(Shade(x, y, 0));
  }
  return image;
}

// One activation of the server by a new host: the saver is given the
// picture, the loader the file. An empty text when the server did its work,
// else the reason. With timed given, only the activation itself is measured.
std::string Activate(const lwhost::Module& module, const char* serverClass, const std::string& path,
                     const lwhost::Image* picture, benchmark::State* timed) {
  if (timed) timed->PauseTiming();
  lwhost::Host host;
  host.imageFile = path;
  if (picture) host.image = *picture;
  if (timed) timed->ResumeTiming();
  host.Activate(module, serverClass, kServer, 1);
  if (!host.problems.empty()) return host.problems.front();
  return host.imageResult == ImageOk ? "" : "the server failed with " + std::to_string(host.imageResult);
}

// Saves the picture in every iteration, or, when loading, saves it once and
// loads the file in every iteration.
void RunServer(benchmark::State& state, const char* serverClass, int kind) {
  ScratchFolder folder;
  if (folder.Path().empty()) return state.SkipWithError("no scratch folder");
  const std::string path = folder.File("picture.pcx");
  const lwhost::Image picture = Picture(kind);
  const bool saving = std::string(serverClass) == "ImageSaver";
  try {
    lwhost::Module module(ModulePath("pcxio.p"));
    std::string problem = saving ? "" : Activate(module, "ImageSaver", path, &picture, nullptr);
    for (auto _ : state) {
      if (!problem.empty()) break;
      problem = Activate(module, serverClass, path, saving ? &picture : nullptr, &state);
    }
    if (!problem.empty()) return state.SkipWithError(problem.c_str());
  } catch (const std::exception& error) {
    return state.SkipWithError(error.what());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(std::filesystem::file_size(path)));
}

void SavePcx(benchmark::State& state, int kind) { RunServer(state, "ImageSaver", kind); }
void LoadPcx(benchmark::State& state, int kind) { RunServer(state, "ImageLoader", kind); }

BENCHMARK_CAPTURE(SavePcx, rgb, RgbImage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SavePcx, palette, PaletteImage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPcx, rgb, RgbImage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPcx, palette, PaletteImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
