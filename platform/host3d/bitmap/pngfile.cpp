// PNG through libpng's classic interface: its error exits longjmp, so each
// libpng call sequence runs in a function that owns no C++ objects, and the
// rows live in one buffer made before the jump point.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "bitmapfile.h"
#include "hostfiles.h"

namespace {

const png_uint_32 kLargestSide = 0xFFFF;
// The host's frames are a few million pixels; a header asking for more
// (each pixel takes 8 bytes to read and 8 more in the bitmap) is refused
// before anything is allocated, however well the file compresses.
const double kLargestPixels = 1 << 25;
// Deflate cannot expand data by more than about 1032 to 1, so a header whose
// image could not come from the bytes of the file is refused before the
// pixels are allocated.
const double kLargestDeflateRatio = 1032.0;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::string& path) {
  std::string error;
  File file(hostfiles::OpenInput(path, &error));
  if (!file) throw FrameFileError(error);
  return file;
}

// libpng's message for the last failure, kept until the caller reports it.
struct PngFailure {
  char text[200] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->text, sizeof failure->text, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Sets the transforms that turn any PNG into 16-bit RGBA, big-endian samples.
void AskForRgba16(png_structp png, png_infop info) {
  png_byte colorType = png_get_color_type(png, info);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  // Replicating the byte widens v to v * 257.
  png_set_expand_16(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Reads the header into *width and *height; false with failure->text set
// when libpng gave up.
bool ReadHeader(png_structp png, png_infop info, std::FILE* file, png_uint_32* width, png_uint_32* height,
                double* rawBytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  *rawBytes = static_cast<double>(*height) * (static_cast<double>(png_get_rowbytes(png, info)) + 1.0);
  return true;
}

long FileSize(std::FILE* file) {
  long here = std::ftell(file);
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return size;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  AskForRgba16(png, info);
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

bool WriteRows(png_structp png, png_infop info, std::FILE* file, png_uint_32 width, png_uint_32 height,
               png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

std::vector<png_bytep> RowPointers(std::vector<png_byte>& bytes, png_uint_32 width, png_uint_32 height) {
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = bytes.data() + static_cast<size_t>(y) * width * 8;
  return rows;
}

WORD BigEndian16(const png_byte* p) { return static_cast<WORD>(p[0] << 8 | p[1]); }

void PutBigEndian16(png_byte* p, WORD v) {
  p[0] = static_cast<png_byte>(v >> 8);
  p[1] = static_cast<png_byte>(v);
}

}  // namespace

std::unique_ptr<Bitmap> ReadPngFile(const std::string& path) {
  File file = OpenForReading(path);
  png_byte signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
    throw FrameFileError(path + ": not a PNG file");

  PngFailure failure;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw FrameFileError(path + ": out of memory");
  }
  png_set_sig_bytes(png, 8);
  // A frame is its image and transparency; every other chunk is passed over
  // as it is read rather than buffered whole, so a chunk whose length claims
  // gigabytes costs nothing before the file runs out.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_uint_32 width = 0, height = 0;
  double rawBytes = 0.0;
  bool ok = ReadHeader(png, info, file.get(), &width, &height, &rawBytes);
  const char* refusal = nullptr;
  if (ok && (width > kLargestSide || height > kLargestSide))
    refusal = " pixels is larger than 65535 on a side";
  else if (ok && static_cast<double>(width) * height > kLargestPixels)
    refusal = " pixels is more than a frame holds (33554432 pixels)";
  else if (ok && rawBytes > kLargestDeflateRatio * FileSize(file.get()))
    refusal = " pixels cannot be held in a file this short";
  if (refusal) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw FrameFileError(path + ": image of " + std::to_string(width) + " x " + std::to_string(height) + refusal);
  }
  std::vector<png_byte> bytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(width) * height * 8);
    std::vector<png_bytep> rows = RowPointers(bytes, width, height);
    ok = ReadRows(png, info, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) throw FrameFileError(path + ": bad PNG file: " + failure.text);

  auto bitmap = std::make_unique<Bitmap>(static_cast<int>(width), static_cast<int>(height));
  std::vector<BMM_Color_64> line(width);
  for (png_uint_32 y = 0; y < height; ++y) {
    const png_byte* p = bytes.data() + static_cast<size_t>(y) * width * 8;
    for (auto& pixel : line) {
      pixel = {BigEndian16(p), BigEndian16(p + 2), BigEndian16(p + 4), BigEndian16(p + 6)};
      p += 8;
    }
    bitmap->PutPixels(0, static_cast<int>(y), static_cast<int>(width), line.data());
  }
  return bitmap;
}

void WritePngFile(const std::string& path, Bitmap& bitmap) {
  png_uint_32 width = bitmap.Width(), height = bitmap.Height();
  if (width == 0 || height == 0) throw FrameFileError(path + ": a PNG image needs at least one pixel");
  std::vector<png_byte> bytes(static_cast<size_t>(width) * height * 8);
  std::vector<BMM_Color_64> line(width);
  for (png_uint_32 y = 0; y < height; ++y) {
    if (bitmap.pixelStore->ReadPixels(0, static_cast<int>(y), static_cast<int>(width), line.data()) != 1)
      throw FrameFileError(path + ": line " + std::to_string(y) + " of the image cannot be read");
    png_byte* p = bytes.data() + static_cast<size_t>(y) * width * 8;
    for (const auto& pixel : line) {
      PutBigEndian16(p, pixel.r);
      PutBigEndian16(p + 2, pixel.g);
      PutBigEndian16(p + 4, pixel.b);
      PutBigEndian16(p + 6, pixel.a);
      p += 8;
    }
  }
  std::vector<png_bytep> rows = RowPointers(bytes, width, height);

  PngFailure failure;
  auto write = [&](std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && WriteRows(png, info, file, width, height, rows.data());
    png_destroy_write_struct(&png, &info);
    return ok;
  };
  std::string error;
  if (!hostfiles::WriteOutput(path, write, &error))
    throw FrameFileError(failure.text[0] ? error + " (" + failure.text + ")" : error);
}
