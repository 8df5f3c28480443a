// Frames for the cartoon filter's tests: pixels with the normal and depth
// channels, laid out by the tests themselves.
#pragma once

#include <ostream>

#include "bitmap.h"
#include "filtertesting.h"
#include "gbuffer.h"

inline bool operator==(const BMM_Color_64& a, const BMM_Color_64& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline std::ostream& operator<<(std::ostream& out, const BMM_Color_64& p) {
  return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// Every normal faces the camera (word 0) and every depth is 0 until set.
struct CartoonFrame {
  CartoonFrame(int width, int height) : map(width, height) {
    map.pixelStore->CreateChannels(NormalChannel | DepthChannel);
    for (int i = 0; i < width * height; ++i) Depths()[i] = 0.0f;
  }
  float* Depths() { return static_cast<float*>(map.pixelStore->ChannelData(DepthChannel, nullptr)); }
  DWORD* Normals() { return static_cast<DWORD*>(map.pixelStore->ChannelData(NormalChannel, nullptr)); }
  void Depth(int x, int y, float depth) { Depths()[y * map.Width() + x] = depth; }
  void Normal(int x, int y, const Point3& normal) { Normals()[y * map.Width() + x] = CompressNormal(normal); }
  void Paint(int x, int y, BMM_Color_64 color) { map.PutPixels(x, y, 1, &color); }
  void FillColour(BMM_Color_64 color) { Fill(map, color); }
  BMM_Color_64 At(int x, int y) { return PixelAt(map, x, y); }

  Bitmap map;
};
