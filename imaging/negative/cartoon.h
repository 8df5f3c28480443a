// The cartoon look: every pixel's colour is cut to a few flat levels per
// channel, and pixels on an edge (a sharp turn of the surface normal, or a
// step in depth) are darkened. The three settings are shared by every
// cartoon filter of the process and are never stored with a scene.
#pragma once

#include <windows.h>

#include "filters.h"

// The settings, changed only by the options dialog; every filter uses the
// current values at its next frame.
extern int colorComplexity;
extern float normalThreshold;
extern float depthThreshold;

class CelShadeFilter : public ImageFilter {
 public:
  const char* FilterDescription() override;
  const char* AuthorText() override;
  const char* CopyrightText() override;
  DWORD VersionNumber() override;
  DWORD CapabilityFlags() override;
  void ShowAboutBox(HWND parent) override;
  // Runs the options dialog, writing a two-line trace of it to "\debug.txt".
  int ShowControl(HWND parent) override;
  BOOL ProcessImage(HWND progressWindow) override;
  DWORD ChannelsRequired() override;

  // The G-buffer words and depths of the frame; outside it the word 0 and
  // the depth 0.0.
  DWORD NormalAt(int x, int y) const;
  float DepthAt(int x, int y) const;

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void ShadePixel(int x, int y, BMM_Color_64* pixel) const;
  bool OnNormalEdge(int x, int y) const;
  bool OnDepthEdge(int x, int y) const;

  // Meaningful only during ProcessImage.
  const float* depthData = nullptr;
  const DWORD* normalData = nullptr;
  int width_ = 0;
  int height_ = 0;
};
