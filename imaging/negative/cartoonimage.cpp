// The cartoon pass over a frame: line by line, each line read, posterised,
// darkened on edges and written back whole. Normals and depths come from the
// G-buffer, which the filter never changes, so no pixel depends on the
// order of processing.
#include <algorithm>

#include "cartoon.h"
#include "region.h"

namespace {

void Posterise(BMM_Color_64* pixel) {
  int step = 65535 / colorComplexity;
  pixel->r = static_cast<WORD>(pixel->r / step * step);
  pixel->b = static_cast<WORD>(pixel->b / step * step);
  pixel->g = static_cast<WORD>(pixel->g / step * step);
}

void Darken(BMM_Color_64* pixel) {
  pixel->r >>= 2;
  pixel->g >>= 2;
  pixel->b >>= 2;
}

}  // namespace

DWORD CelShadeFilter::NormalAt(int x, int y) const {
  return Inside(x, y) ? normalData[static_cast<size_t>(y) * width_ + x] : 0;
}

float CelShadeFilter::DepthAt(int x, int y) const {
  return Inside(x, y) ? depthData[static_cast<size_t>(y) * width_ + x] : 0.0f;
}

// At most one darkening comes from the normals: the one below is compared
// first, the one to the left only when that one agrees.
bool CelShadeFilter::OnNormalEdge(int x, int y) const {
  Point3 normal = DeCompressNormal(NormalAt(x, y));
  if (DotProd(DeCompressNormal(NormalAt(x, y + 1)), normal) < normalThreshold) return true;
  return DotProd(DeCompressNormal(NormalAt(x - 1, y)), normal) < normalThreshold;
}

bool CelShadeFilter::OnDepthEdge(int x, int y) const {
  float deepest = std::max({DepthAt(x, y - 1), DepthAt(x, y + 1), DepthAt(x - 1, y), DepthAt(x + 1, y)});
  return DepthAt(x, y) + depthThreshold < deepest;
}

void CelShadeFilter::ShadePixel(int x, int y, BMM_Color_64* pixel) const {
  Posterise(pixel);
  if (OnNormalEdge(x, y)) Darken(pixel);
  if (OnDepthEdge(x, y)) Darken(pixel);
}

BOOL CelShadeFilter::ProcessImage(HWND progressWindow) {
  if (!sourceMap) return FALSE;
  depthData = nullptr;
  normalData = nullptr;
  PixelStore* store = sourceMap->pixelStore;
  if (!store) return FALSE;
  DWORD type = 0;
  normalData = static_cast<const DWORD*>(store->ChannelData(NormalChannel, &type));
  if (!normalData) return FALSE;
  depthData = static_cast<const float*>(store->ChannelData(DepthChannel, &type));
  if (!depthData) return FALSE;
  width_ = store->imageInfo.Width();
  height_ = store->imageInfo.Height();
  std::unique_ptr<BMM_Color_64[]> line = AllocateLine(width_);
  if (!line) return FALSE;
  BOOL abort = FALSE;
  for (int y = 0; y < height_; ++y) {
    if (AnnounceLine(progressWindow, y, height_, &abort)) return FALSE;
    if (store->ReadPixels(0, y, width_, line.get()) != 1) return FALSE;
    for (int x = 0; x < width_; ++x) ShadePixel(x, y, &line[x]);
    if (sourceMap->PutPixels(0, y, width_, line.get()) != 1) return FALSE;
  }
  return TRUE;
}
