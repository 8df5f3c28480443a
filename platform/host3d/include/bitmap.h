// The host's bitmaps: a frame of 16-bit RGBA pixels held in a pixel storage,
// with the G-buffer channels the renderer wrote beside it.
#pragma once

#include <windows.h>

#include <vector>

#include "gbuffer.h"
#include "host3dexport.h"

// One pixel, each channel 0 to 65535.
struct BMM_Color_64 {
  WORD r, g, b, a;
};

// What a pixel storage holds: its size in pixels.
struct BitmapInfo {
  WORD width = 0;
  WORD height = 0;
  int Width() const { return width; }
  int Height() const { return height; }
  // Takes the other description's image size.
  void CopyImageInfo(const BitmapInfo* from) {
    width = from->width;
    height = from->height;
  }
};

// The pixels of one bitmap, line 0 first, and its G-buffer channels, each an
// array of one element per pixel indexed y * width + x.
class HOST3D_API PixelStore {
 public:
  PixelStore(int width, int height);
  PixelStore(const PixelStore&) = delete;
  PixelStore& operator=(const PixelStore&) = delete;

  // Copies count pixels of line y from column x on. A request that leaves
  // the line, or a line made to fail, reads nothing and gives 0; else 1.
  int ReadPixels(int x, int y, int count, BMM_Color_64* pixels);
  // The same rule for writing; what is written is seen by the next read.
  int WritePixels(int x, int y, int count, const BMM_Color_64* pixels);

  // The channel's array, or null when the storage has no such channel (one
  // bit at a time). The element size goes to *type when type is not null.
  void* ChannelData(DWORD channel, DWORD* type);
  // Adds the channels of the bits given, filled with the empty background:
  // depth NoObjectDepth, ids 0, normal word 0. Existing channels are kept.
  void CreateChannels(DWORD channels);
  void RemoveChannels(DWORD channels);
  DWORD Channels() const;

  // Failure hooks: every read (or write) that touches line y fails from now
  // on; -1 makes them succeed again.
  void FailReadsAtLine(int y) { failReadLine_ = y; }
  void FailWritesAtLine(int y) { failWriteLine_ = y; }

  BitmapInfo imageInfo;

 private:
  bool Covers(int x, int y, int count) const;

  std::vector<BMM_Color_64> pixels_;
  std::vector<float> depth_;
  std::vector<BYTE> materialIds_;
  std::vector<WORD> objectIds_;
  std::vector<DWORD> normals_;
  int failReadLine_ = -1;
  int failWriteLine_ = -1;
};

class HOST3D_API Bitmap {
 public:
  // A bitmap without pixel storage.
  Bitmap();
  // A bitmap with a storage of this size, every pixel (0, 0, 0, 0). Sizes
  // are 16-bit values; larger ones throw std::length_error.
  Bitmap(int width, int height);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int Width() const { return pixelStore ? pixelStore->imageInfo.Width() : 0; }
  int Height() const { return pixelStore ? pixelStore->imageInfo.Height() : 0; }
  // Writes into the storage; 0 when there is none or the storage refuses.
  int PutPixels(int x, int y, int count, BMM_Color_64* pixels);

  PixelStore* pixelStore;
};
