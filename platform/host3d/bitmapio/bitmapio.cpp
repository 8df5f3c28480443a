// The host's side of a bitmap device: the defaults of its operations and
// the frame it hands an output device.
#include "bitmapio.h"

#include <algorithm>
#include <cstring>

BitmapIO::BitmapIO() : openMode(0), outputBitmap(nullptr) {}

BitmapIO::~BitmapIO() {
  if (outputDib_) GlobalFree(outputDib_);
}

void BitmapIO::ShowAboutBox(HWND) {}
// The stand-in host has no image viewer: nothing is shown.
int BitmapIO::ShowImage(HWND, BitmapInfo*) { return 0; }
// A device without settings has no dialog to show: "cancelled".
int BitmapIO::ShowControl(HWND, DWORD) { return 0; }
DWORD BitmapIO::EvaluateConfigure() { return 0; }
BOOL BitmapIO::LoadConfigure(void*) { return TRUE; }
BOOL BitmapIO::SaveConfigure(void*) { return TRUE; }
int BitmapIO::ValidatePiData(BitmapInfo*) { return 1; }
DWORD BitmapIO::ChannelsRequired() { return 0; }
WORD BitmapIO::GetImageInfoDlg(HWND, BitmapInfo*, const char*) { return 0; }
WORD BitmapIO::ReadImageInfo(BitmapInfo*) { return 0; }
WORD BitmapIO::GetImageName(BitmapInfo*, char*) { return 0; }
PixelStore* BitmapIO::ReadImage(BitmapInfo*, Bitmap*, WORD*) { return nullptr; }
// A device that does not write refuses to open for output (1: failure).
WORD BitmapIO::OpenOutput(BitmapInfo*, Bitmap*) { return 1; }
WORD BitmapIO::Write(int) { return 1; }
WORD BitmapIO::CloseOutput(int) { return 0; }
PAVIFILE BitmapIO::GetPaviFile() { return nullptr; }

namespace {

// An ordered 4 x 4 dither: the part of a 16-bit channel below its 8 bits
// rounds up where the pixel's threshold is lower.
const int kThreshold[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

BYTE Dither(WORD value, int x, int y) {
  int rounded = (value + kThreshold[y & 3][x & 3] * 16 + 8) >> 8;
  return static_cast<BYTE>(std::min(rounded, 255));
}

void PutDword(BYTE* at, DWORD value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

// The 40-byte info header, written field by field as the file form has it.
void PutInfoHeader(BYTE* header, int width, int height, DWORD imageSize) {
  std::memset(header, 0, 40);
  PutDword(header, 40);
  PutDword(header + 4, static_cast<DWORD>(width));
  PutDword(header + 8, static_cast<DWORD>(height));
  header[12] = 1;   // planes
  header[14] = 24;  // bits per pixel
  PutDword(header + 20, imageSize);
}

}  // namespace

HGLOBAL BitmapIO::GetDitheredOutputDib(int depth) {
  if (outputDib_) outputDib_ = GlobalFree(outputDib_);
  PixelStore* store = outputBitmap ? outputBitmap->pixelStore : nullptr;
  int width = outputBitmap ? outputBitmap->Width() : 0, height = outputBitmap ? outputBitmap->Height() : 0;
  if (depth != 24 || !store || width == 0 || height == 0) return nullptr;
  DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + size_t(stride) * height);
  auto* bytes = static_cast<BYTE*>(GlobalLock(dib));
  if (!bytes) {
    if (dib) GlobalFree(dib);
    return nullptr;
  }
  PutInfoHeader(bytes, width, height, stride * DWORD(height));
  std::vector<BMM_Color_64> line(width);
  for (int y = 0; y < height; ++y) {
    BYTE* row = bytes + 40 + size_t(stride) * (height - 1 - y);
    store->ReadPixels(0, y, width, line.data());
    for (int x = 0; x < width; ++x) {
      row[x * 3] = Dither(line[x].b, x, y);
      row[x * 3 + 1] = Dither(line[x].g, x, y);
      row[x * 3 + 2] = Dither(line[x].r, x, y);
    }
  }
  GlobalUnlock(dib);
  return outputDib_ = dib;
}
