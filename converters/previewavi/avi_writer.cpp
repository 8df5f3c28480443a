/*
 * Writes an AVI from 8-bit palettised frames through the Windows AVI file services.
 * CreateAviStreams builds one allocation that holds the header, the palette and the pixels, opens
 * the file, creates a video stream, asks the user for a compressor and wraps the stream with it.
 * OpenAviWriter and WriteAviFrame turn the HRESULTs of CreateAviStreams and PutAviFrame into fixed
 * messages. The caller fills writer->bits between calls to WriteAviFrame. CloseAviWriter must
 * always end the sequence, and it deletes the file when keep is 0.
 */
#include "avi_writer.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Compared with HIWORD(VideoForWindowsVersion()), so a version word of 0x01090000 gives 0x0109 and
// is refused.
constexpr WORD kLowestVersion = 0x010A;  // Video for Windows 1.10
constexpr int kFrameBitCount = 8;
// The largest count a signed 32-bit size holds; CreateDib refuses any header, palette and pixel
// total above it.
constexpr LONG kMaxDibBytes = 0x7FFFFFFF;

// 8 bits gives 256 entries, 1 bit gives 2, and 24 bits gives 0, meaning no palette.
DWORD PaletteEntries(int bitCount) { return bitCount <= 8 ? 1u << bitCount : 0; }

RGBQUAD* PaletteOf(BITMAPINFOHEADER* image) {
  // The palette begins biSize bytes after the header, so this is only valid once CreateDib has set
  // biSize.
  return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(image) + image->biSize);
}

// Mid grey for the background (0), black for the lines (1), nothing else.
void SetPreviewPalette(BITMAPINFOHEADER* image) {
  RGBQUAD* palette = PaletteOf(image);
  // Clears every entry in biClrUsed, which is 1024 bytes for 8 bits, so entry 1 and all unused
  // entries stay black.
  memset(palette, 0, image->biClrUsed * sizeof(RGBQUAD));
  palette[0].rgbBlue = palette[0].rgbGreen = palette[0].rgbRed = 128;
  image->biClrImportant = 2;
}

// Only a file is an old output. Some systems open a folder for reading
// too, and remove an empty one: a folder at the path stays, and creating
// the AVI there then fails.
void DeleteIfPresent(const char* path) {
  if (FILE* existing = fopen(path, "rb")) {
    struct stat status;
    // fstat on the handle that was opened checks the same object the path named at fopen time.
    bool isFile = fstat(fileno(existing), &status) == 0 && S_ISREG(status.st_mode);
    fclose(existing);
    if (isFile) remove(path);
  }
}

char* CopyPath(const char* path) {
  char* copy = static_cast<char*>(malloc(strlen(path) + 1));
  if (copy) strcpy(copy, path);
  return copy;
}

void FillStreamInfo(AVISTREAMINFOA* info, const BITMAPINFOHEADER* image, LONG frameRate) {
  memset(info, 0, sizeof *info);
  info->fccType = streamtypeVIDEO;
  info->fccHandler = 0;
  info->dwScale = 1;
  info->dwRate = static_cast<DWORD>(frameRate);
  info->dwSuggestedBufferSize = image->biSizeImage;
  info->rcFrame.right = image->biWidth;
  info->rcFrame.bottom = image->biHeight;
}

}  // namespace

BITMAPINFOHEADER* CreateDib(LONG width, LONG height, int bitCount, LONG* stride, BYTE** bits) {
  if (width <= 0 || height <= 0) return nullptr;
  // Rows round up to whole 32-bit words. A width of 3 at 8 bits gives (24+31)/32*4 = 4 bytes, and
  // 9 at 1 bit also gives 4. 64-bit arithmetic keeps widths near 2^31 from wrapping.
  uint64_t rowBytes = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
  uint64_t header = sizeof(BITMAPINFOHEADER) + PaletteEntries(bitCount) * sizeof(RGBQUAD);
  // For example, 65536 x 32768 at 8 bits is 2^31 pixel bytes before the header, one past the
  // limit, so it returns null.
  if (header + rowBytes * height > static_cast<uint64_t>(kMaxDibBytes)) return nullptr;
  // calloc zeroes the palette and pixels, so an unwritten frame is all index 0.
  auto image = static_cast<BITMAPINFOHEADER*>(calloc(1, header + rowBytes * height));
  if (!image) return nullptr;
  image->biSize = sizeof(BITMAPINFOHEADER);
  image->biWidth = width;
  image->biHeight = height;
  image->biPlanes = 1;
  image->biBitCount = static_cast<WORD>(bitCount);
  image->biCompression = BI_RGB;
  image->biSizeImage = static_cast<DWORD>(rowBytes * height);
  image->biClrUsed = PaletteEntries(bitCount);
  if (stride) *stride = static_cast<LONG>(rowBytes);
  // Pixels start right after the palette: 40 + 256*4 = 1064 bytes in for 8 bits, or 40 with no
  // palette.
  if (bits) *bits = reinterpret_cast<BYTE*>(image) + header;
  return image;
}

// The output path is copied before anything is created, so the file that a
// failure deletes later is the one created here, whatever happens to the
// caller's buffer meanwhile (the compressor choice has no owner window, so
// the caller's dialog stays usable while it is open).
HRESULT CreateAviStreams(AviWriter* writer, const char* path, LONG width, LONG height, int bitCount, LONG frameRate) {
  // Checked before anything is allocated or deleted, so an existing file at the path survives an
  // old version.
  if (HIWORD(VideoForWindowsVersion()) < kLowestVersion) return AVIERR_UNSUPPORTED;
  LONG stride = 0;
  BYTE* bits = nullptr;
  BITMAPINFOHEADER* image = CreateDib(width, height, bitCount, &stride, &bits);
  if (!image) return AVIERR_MEMORY;
  char* pathCopy = CopyPath(path);
  if (!pathCopy) {
    free(image);
    return AVIERR_MEMORY;
  }
  // An existing output file is deleted before the open, so after a later failure either nothing or
  // the file created here is at the path.
  DeleteIfPresent(pathCopy);
  AVIFileInit();

  PAVIFILE file = nullptr;
  PAVISTREAM rawStream = nullptr;
  PAVISTREAM compressedStream = nullptr;
  AVISTREAMINFOA info;
  AVICOMPRESSOPTIONS options;
  // AVISaveOptions writes the user's choices into options through this one-element array, one
  // entry per stream.
  LPAVICOMPRESSOPTIONS chosen[1] = {&options};
  memset(&options, 0, sizeof options);
  FillStreamInfo(&info, image, frameRate);
  HRESULT result = AVIFileOpenA(&file, pathCopy, OF_WRITE | OF_CREATE, nullptr);
  if (result == AVIERR_OK) result = AVIFileCreateStreamA(file, &rawStream, &info);
  // Any return other than TRUE, including a cancelled choice, counts as a user abort.
  if (result == AVIERR_OK &&
      AVISaveOptions(nullptr, ICMF_CHOOSE_KEYFRAME | ICMF_CHOOSE_DATARATE, 1, &rawStream, chosen) != TRUE)
    result = AVIERR_USERABORT;
  if (result == AVIERR_OK) result = AVIMakeCompressedStream(&compressedStream, rawStream, &options, nullptr);
  // One cleanup for every failure, releasing only what was obtained. A file already created by
  // AVIFileOpenA is not removed here.
  if (result != AVIERR_OK) {
    free(image);
    if (rawStream) AVIStreamRelease(rawStream);
    if (compressedStream) AVIStreamRelease(compressedStream);
    if (file) AVIFileRelease(file);
    AVIFileExit();
    free(pathCopy);
    return result;
  }
  // The writer is only filled on success, so after a failure it stays as the caller passed it.
  writer->path = pathCopy;
  writer->file = file;
  writer->rawStream = rawStream;
  writer->compressedStream = compressedStream;
  writer->image = image;
  writer->bits = bits;
  writer->width = width;
  writer->height = height;
  writer->framesWritten = 0;
  writer->rowStride = stride;
  return AVIERR_OK;
}

const char* OpenAviWriter(AviWriter* writer, const char* path, LONG width, LONG height, LONG frameRate) {
  switch (CreateAviStreams(writer, path, width, height, kFrameBitCount, frameRate)) {
    case AVIERR_OK:
      // The grey and black palette is set here rather than in CreateAviStreams, which takes any
      // bit count.
      SetPreviewPalette(writer->image);
      return nullptr;
    // Returned when no file handler matches the name's extension, as with a ".mov" path.
    case REGDB_E_CLASSNOTREG:
      return "AVI file type not recognized.  The filename must include a valid extension (\".avi\", for example).";
    case AVIERR_MEMORY:
      return "Insufficient memory to initialize the AVI file.";
    case AVIERR_FILEWRITE:
    case AVIERR_FILEOPEN:
      return "A disk error occurred while opening the AVI file.";
    case AVIERR_USERABORT:
      return "AVI saving was cancelled.  No big deal.";
    default:
      return "Unable to initialize the AVI file.";
  }
}

HRESULT PutAviFrame(AviWriter* writer) {
  BITMAPINFOHEADER* image = writer->image;
  // The stream format goes in once, before the first frame. If it fails, the counter stays 0 and
  // the next call tries it again.
  if (writer->framesWritten == 0) {
    LONG formatSize = static_cast<LONG>(image->biSize + image->biClrUsed * sizeof(RGBQUAD));
    HRESULT result = AVIStreamSetFormat(writer->compressedStream, 0, image, formatSize);
    if (result != AVIERR_OK) return result;
  }
  HRESULT result = AVIStreamWrite(writer->compressedStream, writer->framesWritten, 1, writer->bits,
                                  static_cast<LONG>(image->biSizeImage), AVIIF_KEYFRAME, nullptr, nullptr);
  // The counter advances even when the write failed, so the next frame goes to the next stream
  // position.
  ++writer->framesWritten;
  return result;
}

const char* WriteAviFrame(AviWriter* writer) {
  switch (PutAviFrame(writer)) {
    case AVIERR_OK:
      return nullptr;
    case AVIERR_BADFORMAT:
      return "Image format not supported by the selected AVI compressor.";
    case AVIERR_FILEWRITE:
      return "A disk error occurred while writing to the AVI file.";
    default:
      return "Unable to write AVI frame.";
  }
}

void ReleaseAviWriter(AviWriter* writer, int keep) {
  if (!writer) return;
  // Streams are released before the file and the file before AVIFileExit, matching the AVIFileInit
  // in CreateAviStreams.
  free(writer->image);
  if (writer->rawStream) AVIStreamRelease(writer->rawStream);
  if (writer->compressedStream) AVIStreamRelease(writer->compressedStream);
  if (writer->file) AVIFileRelease(writer->file);
  AVIFileExit();
  if (writer->path) {
    // The file is deleted only after its handles are released, as the failure paths with keep 0
    // do.
    if (!keep) remove(writer->path);
    free(writer->path);
  }
  // Leaves the writer all zero, the cleared state OpenAviWriter expects.
  memset(writer, 0, sizeof *writer);
}

void CloseAviWriter(AviWriter* writer, int keep) { ReleaseAviWriter(writer, keep); }
