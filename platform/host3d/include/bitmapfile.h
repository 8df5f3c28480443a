// Frames on disk: 16-bit RGBA PNG images and the G-buffer side file that
// carries a frame's channels, so that the command-line host can render and
// filter frames that outside tools read.
//
// G-buffer side file, all numbers little-endian:
//   offset 0   4 bytes  "GBUF"
//   offset 4   u32      format version, 1
//   offset 8   u32      width in pixels (at most 65535)
//   offset 12  u32      height in pixels (at most 65535)
//   offset 16  u32      channel bits present (gbuffer.h: 1 depth, 2 material
//                       effects, 4 object id, 0x10 normal; no other bits)
//   offset 20  the present channels in increasing bit order, each width x
//              height elements indexed y * width + x, line 0 first:
//              depth f32, material effects u8, object id u16, normal u32
//              (compressed as DeCompressNormal reads it)
// Nothing follows the last channel. A file whose size differs from what its
// header gives is refused.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "bitmap.h"
#include "host3dexport.h"

// Every failure is a FrameFileError whose text names the file and the fault.
class FrameFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// PNG files (native build only). Any PNG is read as RGBA: 16-bit samples are
// kept as they are, 8-bit and smaller ones are widened by v * 257, a file
// without alpha is opaque (65535). Writing gives 16-bit RGBA.
HOST3D_API std::unique_ptr<Bitmap> ReadPngFile(const std::string& path);
HOST3D_API void WritePngFile(const std::string& path, Bitmap& bitmap);

// Reads the channels into the bitmap's storage, whose size must be the
// file's; the channels named by the file replace those the storage had.
HOST3D_API void ReadGBufferFile(const std::string& path, Bitmap& bitmap);
// Writes every channel the bitmap's storage has.
HOST3D_API void WriteGBufferFile(const std::string& path, Bitmap& bitmap);
