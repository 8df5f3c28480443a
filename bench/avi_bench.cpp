// Speed of the preview converter's AVI writer through the stand-in AVI file
// services: one short wireframe preview (30 frames of 320 x 240, lines on a
// background, as the converter expands them) written as a whole file, with
// each compressor the user can choose: uncompressed (DIB) and RLE8 (MRLE).
// The frames are drawn before the measured time.
//
// Run: build/native/bin/avi_bench --benchmark_filter=MRLE
//      (names are WritePreviewAvi/<compressor>)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "avi_writer.h"
#include "benchsupport.h"
#include "standin/avifil32.h"
#include "standin/uiscript.h"

namespace {

const LONG kWidth = 320;
const LONG kHeight = 240;
const int kFrames = 30;
const LONG kFrameRate = 30;
const double kFullTurn = 6.283185307179586;

// One byte a pixel, rows top first: 0 the background, 1 a line.
using PreviewFrame = std::vector<BYTE>;

void DrawLine(PreviewFrame& frame, int x0, int y0, int x1, int y1) {
  int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    int x = x0 + (steps ? (x1 - x0) * i / steps : 0), y = y0 + (steps ? (y1 - y0) * i / steps : 0);
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) frame[size_t(y) * kWidth + x] = 1;
  }
}

// A wheel of spokes turning a little each frame, inside a border.
std::vector<PreviewFrame> DrawPreview() {
  std::vector<PreviewFrame> frames;
  for (int f = 0; f < kFrames; ++f) {
    PreviewFrame frame(size_t(kWidth) * kHeight, 0);
    DrawLine(frame, 0, 0, kWidth - 1, 0);
    DrawLine(frame, 0, kHeight - 1, kWidth - 1, kHeight - 1);
    for (int spoke = 0; spoke < 12; ++spoke) {
      double angle = (spoke + f / double(kFrames)) * kFullTurn / 12.0;
      DrawLine(frame, kWidth / 2, kHeight / 2, kWidth / 2 + int(100 * std::cos(angle)),
               kHeight / 2 + int(100 * std::sin(angle)));
    }
    frames.push_back(frame);
  }
  return frames;
}

// The picture's top row is the last row in memory of the bottom-up image.
void PutFrame(const PreviewFrame& frame, AviWriter* writer) {
  for (LONG row = 0; row < kHeight; ++row)
    std::memcpy(writer->bits + size_t(kHeight - 1 - row) * writer->rowStride, &frame[size_t(row) * kWidth], kWidth);
}

// Writes the whole preview; null, or the writer's message.
const char* WritePreview(const std::vector<PreviewFrame>& frames, const std::string& path) {
  AviWriter writer = {};
  if (const char* message = OpenAviWriter(&writer, path.c_str(), kWidth, kHeight, kFrameRate)) return message;
  for (const PreviewFrame& frame : frames) {
    PutFrame(frame, &writer);
    if (const char* message = WriteAviFrame(&writer)) {
      CloseAviWriter(&writer, 0);
      return message;
    }
  }
  CloseAviWriter(&writer, 1);
  return nullptr;
}

void WritePreviewAvi(benchmark::State& state, const char* compressor) {
  ScratchFolder folder;
  if (folder.Path().empty()) return state.SkipWithError("no scratch folder");
  const std::string path = folder.File("preview.avi");
  const std::vector<PreviewFrame> frames = DrawPreview();
  for (auto _ : state) {
    // The user picks the compressor in the chooser the writer opens.
    standin::StartScript(standin::Script().Line(std::string("avi ") + compressor));
    const char* message = WritePreview(frames, path);
    std::string scriptError = standin::FinishScript();
    // Only the journal of calls would grow from one iteration to the next.
    standin::avi::Reset();
    if (message || !scriptError.empty()) {
      state.SkipWithError(message ? message : scriptError.c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  std::error_code ignored;
  state.counters["file_bytes"] = double(std::filesystem::file_size(path, ignored));
}

BENCHMARK_CAPTURE(WritePreviewAvi, DIB, "DIB")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WritePreviewAvi, MRLE, "MRLE")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
