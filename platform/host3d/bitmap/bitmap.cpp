/*
 * PixelStore keeps a frame's 64-bit pixels in one vector, row after row, and beside them up to
 * four optional G-buffer channels, each a vector of one element per pixel that counts as present
 * exactly when it is non-empty. Bitmap owns one store or none and passes writes to it. Reads and
 * writes move one run of pixels inside a single row and answer 1 when done, 0 when refused. A row
 * number held in failReadLine_ or failWriteLine_ makes every read or write on that row answer 0.
 */
#include "bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Sides are stored in WORD fields, so 65535 is the largest side the casts below keep unchanged.
const int kLargestSide = 0xFFFF;

void CheckSide(int side) {
  if (side < 0 || side > kLargestSide) throw std::length_error("bitmap side out of range 0 to 65535");
}

}  // namespace

PixelStore::PixelStore(int width, int height) {
  CheckSide(width);
  CheckSide(height);
  imageInfo.width = static_cast<WORD>(width);
  imageInfo.height = static_cast<WORD>(height);
  // The product is taken in size_t, so even 65535 x 65535 does not overflow an int; every pixel
  // starts as all-zero.
  pixels_.assign(static_cast<size_t>(width) * height, BMM_Color_64{0, 0, 0, 0});
}

bool PixelStore::Covers(int x, int y, int count) const {
  // The run must stay inside one row: with width 4, x 4 and count 0 pass, while x 1 and count 4
  // fail.
  return y >= 0 && y < imageInfo.Height() && x >= 0 && count >= 0 && x + count <= imageInfo.Width();
}

int PixelStore::ReadPixels(int x, int y, int count, BMM_Color_64* pixels) {
  // A refused read leaves the caller's buffer untouched.
  if (!Covers(x, y, count) || y == failReadLine_) return 0;
  auto first = pixels_.begin() + static_cast<size_t>(y) * imageInfo.Width() + x;
  std::copy(first, first + count, pixels);
  return 1;
}

int PixelStore::WritePixels(int x, int y, int count, const BMM_Color_64* pixels) {
  if (!Covers(x, y, count) || y == failWriteLine_) return 0;
  std::copy(pixels, pixels + count, pixels_.begin() + static_cast<size_t>(y) * imageInfo.Width() + x);
  return 1;
}

void* PixelStore::ChannelData(DWORD channel, DWORD* type) {
  void* data = nullptr;
  DWORD size = 0;
  // Each case matches one channel bit only; a combination of bits reaches no case and gives null.
  switch (channel) {
    case DepthChannel:
      data = depth_.empty() ? nullptr : depth_.data();
      size = GBufferType32;
      break;
    case MaterialEffectsChannel:
      data = materialIds_.empty() ? nullptr : materialIds_.data();
      size = GBufferType8;
      break;
    case ObjectIdChannel:
      data = objectIds_.empty() ? nullptr : objectIds_.data();
      size = GBufferType16;
      break;
    case NormalChannel:
      data = normals_.empty() ? nullptr : normals_.data();
      size = GBufferType32;
      break;
  }
  // The type is written only when data is returned, so on null the caller's value stays as it was.
  if (data && type) *type = size;
  return data;
}

// An image without pixels has no room for channels, so it never has any:
// ChannelData then answers null as for a frame rendered without them.
void PixelStore::CreateChannels(DWORD channels) {
  size_t count = pixels_.size();
  // A channel that already exists keeps its contents; only missing ones are created, depth filled
  // with NoObjectDepth and the rest with zeros.
  if (channels & DepthChannel && depth_.empty()) depth_.assign(count, NoObjectDepth);
  if (channels & MaterialEffectsChannel && materialIds_.empty()) materialIds_.assign(count, 0);
  if (channels & ObjectIdChannel && objectIds_.empty()) objectIds_.assign(count, 0);
  if (channels & NormalChannel && normals_.empty()) normals_.assign(count, 0);
}

void PixelStore::RemoveChannels(DWORD channels) {
  if (channels & DepthChannel) depth_.clear();
  if (channels & MaterialEffectsChannel) materialIds_.clear();
  if (channels & ObjectIdChannel) objectIds_.clear();
  if (channels & NormalChannel) normals_.clear();
}

DWORD PixelStore::Channels() const {
  // The answer is derived from which channel vectors are non-empty.
  return (depth_.empty() ? 0 : DepthChannel) | (materialIds_.empty() ? 0 : MaterialEffectsChannel) |
         (objectIds_.empty() ? 0 : ObjectIdChannel) | (normals_.empty() ? 0 : NormalChannel);
}

Bitmap::Bitmap() : pixelStore(nullptr) {}

Bitmap::Bitmap(int width, int height) : pixelStore(new PixelStore(width, height)) {}

Bitmap::~Bitmap() { delete pixelStore; }

int Bitmap::PutPixels(int x, int y, int count, BMM_Color_64* pixels) {
  // With no store nothing is written and the answer is 0.
  return pixelStore ? pixelStore->WritePixels(x, y, count, pixels) : 0;
}
