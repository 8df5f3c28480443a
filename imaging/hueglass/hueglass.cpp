#include "hueglass.h"

#include <memory>

#include "pixelvalue.h"

namespace {

// The module keeps its texts as literals; it has no string table.
class DepthColorDescriptor : public FilterDescriptor<DepthColorFilter> {
 public:
  const char* ClassTitle() override { return "HUEGLASS"; }
  const char* CategoryName() override { return "Image Filter"; }
  Class_ID ClassID() override { return Class_ID(0x265E3BD9, 0x7A024070); }
};

DepthColorDescriptor depthColorDescriptor;

// The shading weights: ambient, highlight and the light behind a surface
// facing away (0.4 x 65535 with 0.4 in single precision).
const float ambientShare = 0.1f;
const float highlightShare = 0.8f;
const long double backLight = 26214.00039061904L;

// Where the depth lies in the frame's range: 1 at the nearest depth, 0 at
// the farthest; 1 for every depth when the range is empty.
float RampPosition(float z, const DepthSpan& span, float range) {
  if (range == 0.0f) return 1.0f;
  if (z >= span.min && z <= span.max) return (z - span.min) / range;
  return z < span.min ? 0.0f : 1.0f;
}

// The ramp value rounded to single precision, clamped to 0 ... 1, then
// scaled and truncated; the scaled value is exact in double, so nothing
// rounds it again. A value that is not a number (a ramp position over an
// infinite range) counts as 0 rather than reaching the conversion.
WORD RampValue(double value) { return ChannelValue(static_cast<double>(static_cast<float>(value)) * 65535.0); }

// The red-green-blue ramp over s = 1 - t: red falls off toward the far
// end, green peaks in the middle, blue rises at the far end.
void RampColor(float t, WORD color[3]) {
  double s = 1.0 - t;
  double u = s * (1.0 / 0.9);
  double red = u < 0.75 ? 1 + 0.0667 * u + 0.133 * u * u - 1.07 * u * u * u - 2.13 * u * u * u * u : 0.0;
  double green = s <= 0.5 ? 1.2 * s + 1.6 * s * s : 3.2 * s * s - 6.8 * s + 3.6;
  double blue = s <= 0.5 ? 0.0 : 9.2 * s - 4.8 * s * s - 3.4;
  color[0] = RampValue(red);
  color[1] = RampValue(green);
  color[2] = RampValue(blue);
}

// The ramp colour shaded by the surface normal: a highlight from the
// reflected view direction, and light through surfaces facing away.
BMM_Color_64 ShadedPixel(const WORD color[3], DWORD compressedNormal) {
  Point3 n = DeCompressNormal(compressedNormal);
  float back = n.z < 0.0f ? -n.z : 0.0f;
  Point3 reflected(-2.0f * n.x * n.z, -2.0f * n.y * n.z, -2.0f * n.z * n.z - 1.0f);
  float cosine = reflected.z / Length(reflected);
  float cosine2 = cosine * cosine;
  float highlight = cosine2 * cosine2 * cosine2;
  WORD out[3];
  for (int i = 0; i < 3; ++i) {
    long double c = color[i];
    out[i] = ChannelValue(c * ambientShare + c * highlightShare * highlight + backLight * c * back);
  }
  return {out[0], out[1], out[2], 65535};
}

// One pass over the frame's lines through the progress protocol, the work
// done on each line read; false when the pass stopped early.
template <class LineWork>
bool Pass(HWND progressWindow, PixelStore* store, BMM_Color_64* line, BOOL* abort, LineWork work) {
  int height = store->imageInfo.Height();
  for (int y = 0; y < height; ++y) {
    if (!ReadAnnouncedLine(progressWindow, store, y, height, abort, line)) return false;
    work(y);
  }
  return true;
}

}  // namespace

const PluginModuleInfo thePluginModule = {&depthColorDescriptor, "Hueglass Image Filter", 100, EntryExclusive};

const char* DepthColorFilter::FilterDescription() { return "Hueglass"; }
const char* DepthColorFilter::AuthorText() { return "The Hueglass authors"; }
const char* DepthColorFilter::CopyrightText() { return "Copyright 1996 the Hueglass authors"; }
DWORD DepthColorFilter::VersionNumber() { return 101; }
DWORD DepthColorFilter::ChannelsRequired() { return DepthChannel | NormalChannel; }

void DepthSpan::Take(float z) {
  if (!started && z <= 0.0f) {
    started = true;
    min = max = z;
  }
  if (!started || z == NoObjectDepth) return;
  if (z > max) max = z;
  if (z < min) min = z;
}

// A frame without any depth at or below zero keeps the span 0 to 0: its
// object pixels, if any, all take the nearest colour.
BOOL DepthColorFilter::ProcessImage(HWND progressWindow) {
  if (!sourceMap) return FALSE;
  PixelStore* store = sourceMap->pixelStore;
  int width = store ? store->imageInfo.Width() : 0;
  std::unique_ptr<BMM_Color_64[]> line = AllocateLine(width);
  if (!line || !store) return TRUE;
  DWORD type = 0;
  const float* depths = static_cast<const float*>(store->ChannelData(DepthChannel, &type));
  const DWORD* normals = static_cast<const DWORD*>(store->ChannelData(NormalChannel, &type));
  if (!depths || !normals) return TRUE;

  BOOL abort = FALSE;
  DepthSpan span;
  auto takeDepths = [&](int y) {
    for (int x = 0; x < width; ++x) span.Take(depths[static_cast<size_t>(y) * width + x]);
  };
  if (!Pass(progressWindow, store, line.get(), &abort, takeDepths)) return TRUE;

  float range = span.max - span.min;
  auto colourLine = [&](int y) {
    for (int x = 0; x < width; ++x) {
      size_t index = static_cast<size_t>(y) * width + x;
      WORD color[3] = {0, 0, 0};
      if (depths[index] < NoObjectDepth) RampColor(RampPosition(depths[index], span, range), color);
      BMM_Color_64 pixel = ShadedPixel(color, normals[index]);
      sourceMap->PutPixels(x, y, 1, &pixel);
    }
  };
  Pass(progressWindow, store, line.get(), &abort, colourLine);
  return TRUE;
}
