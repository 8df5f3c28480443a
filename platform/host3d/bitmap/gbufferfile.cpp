/*
 * Saves and loads a Bitmap's G-buffer channels: a 20-byte little-endian header (magic, version 1,
 * width, height, channel bits) followed by each present channel's elements in kLayout's order.
 * Reading loads the whole file, checks magic, version, channel bits, size against the bitmap and
 * exact length before touching the bitmap, then replaces its channels with the file's. Writing
 * assembles every byte in memory and hands them to hostfiles::WriteOutputBytes. Failures of either
 * surface as FrameFileError.
 */
#include <cstring>
#include <vector>

#include "bitmapfile.h"
#include "hostfiles.h"

namespace {

const char kMagic[4] = {'G', 'B', 'U', 'F'};
const DWORD kFormatVersion = 1;
// 4 magic bytes plus four DWORDs.
const size_t kHeaderSize = 20;

struct ChannelLayout {
  DWORD bit;
  size_t elementSize;
};
// The order the channels follow one another in the file.
const ChannelLayout kLayout[] = {
    {DepthChannel, 4}, {MaterialEffectsChannel, 1}, {ObjectIdChannel, 2}, {NormalChannel, 4}};

// Little-endian, whatever the host's order.
DWORD Get32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

void Put32(std::vector<BYTE>& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// Elements of the channel's size, little-endian, between the file's bytes
// and the storage's array.
void DecodeChannel(const BYTE* in, size_t count, size_t elementSize, void* data) {
  for (size_t i = 0; i < count; ++i, in += elementSize) {
    switch (elementSize) {
      case 1:
        static_cast<BYTE*>(data)[i] = in[0];
        break;
      case 2:
        static_cast<WORD*>(data)[i] = static_cast<WORD>(in[0] | in[1] << 8);
        break;
      // Size 4 serves both float depth and DWORD normals; memcpy moves the bits unchanged, so a
      // float is never converted.
      default: {
        DWORD word = Get32(in);
        std::memcpy(static_cast<BYTE*>(data) + 4 * i, &word, 4);
      }
    }
  }
}

void EncodeChannel(const void* data, size_t count, size_t elementSize, std::vector<BYTE>& out) {
  for (size_t i = 0; i < count; ++i) {
    switch (elementSize) {
      case 1:
        out.push_back(static_cast<const BYTE*>(data)[i]);
        break;
      case 2: {
        WORD v = static_cast<const WORD*>(data)[i];
        out.push_back(static_cast<BYTE>(v));
        out.push_back(static_cast<BYTE>(v >> 8));
        break;
      }
      default: {
        DWORD word;
        std::memcpy(&word, static_cast<const BYTE*>(data) + 4 * i, 4);
        Put32(out, word);
      }
    }
  }
}

std::vector<BYTE> ReadWholeFile(const std::string& path) {
  std::vector<BYTE> bytes;
  std::string error;
  // The host's message is passed on as the error.
  if (!hostfiles::ReadInput(path, &bytes, &error)) throw FrameFileError(error);
  return bytes;
}

}  // namespace

void ReadGBufferFile(const std::string& path, Bitmap& bitmap) {
  std::vector<BYTE> bytes = ReadWholeFile(path);
  // The size is checked first, so reading the 20 header bytes stays inside the buffer.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0)
    throw FrameFileError(path + ": not a G-buffer file");
  if (Get32(&bytes[4]) != kFormatVersion)
    throw FrameFileError(path + ": G-buffer format version " + std::to_string(Get32(&bytes[4])) + " is not 1");
  DWORD width = Get32(&bytes[8]), height = Get32(&bytes[12]), channels = Get32(&bytes[16]);
  // Bits outside the known channels are refused before anything is sized from them.
  if (channels & ~AllGBufferChannels) throw FrameFileError(path + ": unknown G-buffer channel bits");
  // A bitmap without a store is refused here as a mismatch.
  if (width != DWORD(bitmap.Width()) || height != DWORD(bitmap.Height()) || !bitmap.pixelStore)
    throw FrameFileError(path + ": G-buffer of " + std::to_string(width) + " x " + std::to_string(height) +
                         " does not match the image of " + std::to_string(bitmap.Width()) + " x " +
                         std::to_string(bitmap.Height()));
  // Width and height now match the bitmap, so each is at most 65535 and the product fits; 2 x 1
  // with object ids gives 20 + 2 x 2 = 24.
  size_t count = size_t(width) * height, expected = kHeaderSize;
  for (const auto& layout : kLayout)
    if (channels & layout.bit) expected += count * layout.elementSize;
  // Exact equality: missing and trailing bytes are both refused.
  if (bytes.size() != expected)
    throw FrameFileError(path + ": G-buffer file holds " + std::to_string(bytes.size()) + " bytes, its header needs " +
                         std::to_string(expected));

  PixelStore& store = *bitmap.pixelStore;
  // Removing first means Create makes every requested channel afresh, and channels the file lacks
  // are gone, so no earlier contents survive.
  store.RemoveChannels(AllGBufferChannels);
  store.CreateChannels(channels);
  const BYTE* in = bytes.data() + kHeaderSize;
  for (const auto& layout : kLayout) {
    if (!(channels & layout.bit)) continue;
    // For a 0-pixel image ChannelData gives null, but with count 0 nothing is written through it.
    DecodeChannel(in, count, layout.elementSize, store.ChannelData(layout.bit, nullptr));
    in += count * layout.elementSize;
  }
}

void WriteGBufferFile(const std::string& path, Bitmap& bitmap) {
  std::vector<BYTE> out(kMagic, kMagic + 4);
  // Without a store the file is the header alone with channel bits 0.
  DWORD channels = bitmap.pixelStore ? bitmap.pixelStore->Channels() : 0;
  Put32(out, kFormatVersion);
  Put32(out, bitmap.Width());
  Put32(out, bitmap.Height());
  Put32(out, channels);
  size_t count = size_t(bitmap.Width()) * bitmap.Height();
  for (const auto& layout : kLayout)
    if (channels & layout.bit)
      EncodeChannel(bitmap.pixelStore->ChannelData(layout.bit, nullptr), count, layout.elementSize, out);

  std::string error;
  // The whole file goes out in one call, and a failure gives the host's message.
  if (!hostfiles::WriteOutputBytes(path, out.data(), out.size(), &error)) throw FrameFileError(error);
}
