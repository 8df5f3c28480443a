#include "lumivex.h"

#include <algorithm>

#include "randomgen.h"
#include "region.h"
#include "resources/resource.h"

namespace {

class GlowDescriptor : public FilterDescriptor<GlowFilter> {
 public:
  Class_ID ClassID() override { return Class_ID(0x75991D2B, 0x56D71E1B); }
};

GlowDescriptor glowDescriptor;

// Every frame starts its jitter afresh, so one frame always glows alike.
const unsigned int glowSeed = 10;
const float glowFalloffScale = 0.01f;
const long long maxExactRadius = 1LL << 30;

// Adds the colour scaled by the falloff, each channel limited to 65535; the
// product is exact in double, so only the truncation cuts it. A loaded
// block may hold any strength, so an addition too large for a channel (or
// not a number) saturates rather than wrapping.
void Brighten(BMM_Color_64* target, const BMM_Color_64& color, float falloff) {
  for (WORD BMM_Color_64::*channel : {&BMM_Color_64::r, &BMM_Color_64::g, &BMM_Color_64::b, &BMM_Color_64::a}) {
    double add = color.*channel * static_cast<double>(falloff);
    int value = add < 65536.0 ? target->*channel + static_cast<int>(add) : 65535;
    target->*channel = static_cast<WORD>(std::min(value, 65535));
  }
}

}  // namespace

const PluginModuleInfo thePluginModule = {&glowDescriptor, nullptr, 110, EntryExclusive, IDS_LIB_DESCRIPTION};

const char* GlowFilter::FilterDescription() { return "Lumivex"; }
const char* GlowFilter::AuthorText() { return "The Lumivex authors"; }
const char* GlowFilter::CopyrightText() { return "Copyright 1996 the Lumivex authors"; }
DWORD GlowFilter::VersionNumber() { return 100; }
DWORD GlowFilter::ChannelsRequired() { return ObjectIdChannel; }

// Each line is read once, before its selected pixels are treated: a pass
// takes the alpha its pixel had then, including what passes of earlier
// lines added, but not what earlier pixels of the same line added.
BOOL GlowFilter::ProcessImage(HWND progressWindow) {
  if (!sourceMap) return FALSE;
  SeedRandomNumbers(glowSeed);
  PixelStore* store = sourceMap->pixelStore;
  int width = store ? store->imageInfo.Width() : 0;
  int height = store ? store->imageInfo.Height() : 0;
  std::unique_ptr<BMM_Color_64[]> line = AllocateLine(width);
  if (!line) return TRUE;
  DWORD type = 0;
  const WORD* ids = store ? static_cast<const WORD*>(store->ChannelData(ObjectIdChannel, &type)) : nullptr;
  if (!ids) return TRUE;
  BOOL abort = FALSE;
  for (int y = 0; y < height; ++y) {
    if (AnnounceLine(progressWindow, y, height, &abort)) break;
    if (store->ReadPixels(0, y, width, line.get()) != 1) break;
    const WORD* lineIds = ids + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if (lineIds[x] != static_cast<DWORD>(block.objectChannel)) continue;
      GlowPass(x, y, &line[x]);
      CorePass(x, y, &line[x]);
    }
  }
  return TRUE;
}

void GlowFilter::GlowPass(int x, int y, const BMM_Color_64* pixel) {
  Pass({block.glowRadius, block.glowRadiusNoise, -1, block.glowIntensity, block.glowIntensityNoise, block.glowColor}, x,
       y, pixel);
}

void GlowFilter::CorePass(int x, int y, const BMM_Color_64* pixel) {
  Pass({block.coreRadius, block.coreRadiusNoise, 1, block.coreIntensity, block.coreIntensityNoise, block.coreColor}, x,
       y, pixel);
}

// Both numbers are drawn whatever the radius, so every selected pixel
// consumes four numbers and the jitter depends only on the pixels met.
void GlowFilter::Pass(const PassFields& fields, int x, int y, const BMM_Color_64* pixel) {
  float u1 = RandomNumber() / 32767.0f;
  float u2 = RandomNumber() / 32767.0f;
  float dropped = fields.intensityNoise * u2;
  float remaining = 100.0f - dropped;
  float jitter = remaining / 100.0f;
  long long offset = static_cast<long long>(fields.radiusNoise * u1);
  long long radius = fields.radius + fields.radiusDirection * offset;
  BMM_Color_64 color = fields.color;
  color.a = pixel->a;
  AddDisc(x, y, radius, fields.intensity, jitter, color);
}

// The disc's offsets row by row, top to bottom, each row left to right. The
// scan stops at the image's edges, where every offset would be skipped
// anyway, and distances are 64-bit, so a loaded block's huge radius costs
// no more than the image. Beyond 2^30 pixels f rounds to 1 for every offset
// inside a 16-bit image, so such a radius is taken as 2^30 and its square
// cannot overflow. A negative radius does nothing at all, however large:
// its square could overflow too.
void GlowFilter::AddDisc(int x, int y, long long radius, float intensity, float jitter, const BMM_Color_64& color) {
  if (radius < 0) return;
  radius = std::min(radius, maxExactRadius);
  PixelStore* store = sourceMap->pixelStore;
  long long width = store->imageInfo.Width(), height = store->imageInfo.Height();
  long long radiusSquared = radius * radius;
  long long top = std::max(-radius, -static_cast<long long>(y)), bottom = std::min(radius, height - 1 - y);
  long long left = std::max(-radius, -static_cast<long long>(x)), right = std::min(radius, width - 1 - x);
  for (long long dy = top; dy <= bottom; ++dy)
    for (long long dx = left; dx <= right; ++dx) {
      long long distanceSquared = dx * dx + dy * dy;
      if (distanceSquared == 0 || distanceSquared > radiusSquared) continue;
      float f = static_cast<float>(radiusSquared - distanceSquared) / static_cast<float>(radiusSquared);
      // The strength and the falloff are each rounded to single precision
      // as a whole; the products inside them are wide.
      float strength = static_cast<float>((3.0 - 2.0 * f) * intensity * jitter * f * f);
      float falloff = static_cast<float>(static_cast<double>(strength) * strength * glowFalloffScale);
      int tx = static_cast<int>(x + dx), ty = static_cast<int>(y + dy);
      // A pixel that cannot be read is left as it is rather than written
      // back from an unfilled buffer.
      BMM_Color_64 target{};
      if (store->ReadPixels(tx, ty, 1, &target) != 1) continue;
      Brighten(&target, color, falloff);
      sourceMap->PutPixels(tx, ty, 1, &target);
    }
}
