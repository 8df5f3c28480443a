// The viewer dialog: the frame in a black image area under a bar of three
// buttons (Done, Save as a 24-bit BMP file, Copy to the clipboard).
#include <cstdio>
#include <cstring>

#include "dither.h"
#include "frameview.h"
#include "resource.h"

namespace {

const int kFileHeaderSize = 14;

int ImageWidth() { return viewerImage.header.biWidth; }
int ImageHeight() { return viewerImage.header.biHeight; }
size_t PixelBytes() { return static_cast<size_t>(ImageHeight()) * viewerImage.stride; }

// The client area becomes exactly the image plus the button bar, centred on
// the desktop but never off its top or left edge.
void LayoutViewerDialog(HWND dialog) {
  RECT window, client, button, desktop;
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  GetClientRect(GetDlgItem(dialog, IDC_SAVE), &button);
  GetWindowRect(GetDesktopWindow(), &desktop);
  int width = (window.right - window.left) - client.right + ImageWidth();
  int height = (window.bottom - window.top) - client.bottom + ImageHeight() + button.bottom;
  int x = (desktop.left + desktop.right - width) / 2;
  int y = (desktop.top + desktop.bottom - height) / 2;
  MoveWindow(dialog, x < 0 ? 0 : x, y < 0 ? 0 : y, width, height, TRUE);
  MoveWindow(GetDlgItem(dialog, IDC_IMAGE_AREA), 0, button.bottom, ImageWidth(), ImageHeight(), FALSE);
}

// Drawn top row first; on a palette display through the dithering, which
// draws nothing when it has no memory (the area stays black).
void DrawFrame(HDC dc) {
  if (GetDeviceCaps(dc, BITSPIXEL) != 8) {
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(ImageWidth()), static_cast<DWORD>(ImageHeight()), 0, 0, 0,
                      static_cast<UINT>(ImageHeight()), viewerImage.pixels,
                      reinterpret_cast<const BITMAPINFO*>(&viewerImage.header), DIB_RGB_COLORS);
    return;
  }
  if (!BeginDither(dc, ImageWidth())) return;
  for (int row = ImageHeight() - 1; row >= 0; --row)
    DitherRow(dc, viewerImage.pixels + static_cast<size_t>(row) * viewerImage.stride, ImageHeight() - 1 - row);
  EndDither(dc);
}

void PaintViewer(HWND dialog) {
  HWND area = GetDlgItem(dialog, IDC_IMAGE_AREA);
  InvalidateRect(area, nullptr, TRUE);
  UpdateWindow(area);
  if (!viewerImage.pixels) return;
  HDC dc = GetDC(area);
  DrawFrame(dc);
  ReleaseDC(area, dc);
}

void PutLittleEndian(BYTE* at, DWORD value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

// The image header in the byte order of the file and the clipboard.
void PutImageHeader(BYTE* at) {
  const BITMAPINFOHEADER& h = viewerImage.header;
  const DWORD fields[] = {h.biSize,
                          static_cast<DWORD>(h.biWidth),
                          static_cast<DWORD>(h.biHeight),
                          h.biPlanes,
                          h.biBitCount,
                          h.biCompression,
                          h.biSizeImage,
                          static_cast<DWORD>(h.biXPelsPerMeter),
                          static_cast<DWORD>(h.biYPelsPerMeter),
                          h.biClrUsed,
                          h.biClrImportant};
  const int sizes[] = {4, 4, 4, 2, 2, 4, 4, 4, 4, 4, 4};
  for (int i = 0; i < 11; ++i) {
    PutLittleEndian(at, fields[i], sizes[i]);
    at += sizes[i];
  }
}

// Failures while writing are not reported: the user sees the file or not.
// A file cut short (a full disk) is removed, as image tools would refuse it.
void WriteBmp(const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return;
  BYTE headers[kFileHeaderSize + sizeof(BITMAPINFOHEADER)] = {'B', 'M'};
  PutLittleEndian(headers + 2, static_cast<DWORD>(sizeof headers + PixelBytes()), 4);
  PutLittleEndian(headers + 10, sizeof headers, 4);
  PutImageHeader(headers + kFileHeaderSize);
  bool written = std::fwrite(headers, 1, sizeof headers, file) == sizeof headers &&
                 std::fwrite(viewerImage.pixels, 1, PixelBytes(), file) == PixelBytes();
  written = std::fclose(file) == 0 && written;
  if (!written) std::remove(path);
}

void SaveFrameAsBmp(HWND dialog) {
  ViewerImage& image = viewerImage;
  if (!image.fileRequest || !image.pixels) return;
  std::strcpy(image.fileName, "*.bmp");
  if (!image.directory[0]) std::strcpy(image.directory, "Images");
  int chosen = image.fileRequest("Save Image", image.fileName, image.directory, image.fullPath, 256);
  SetActiveWindow(dialog);
  if (chosen) WriteBmp(image.fullPath);
}

// The clipboard owns the block once it takes it; otherwise it is freed here.
void CopyFrameToClipboard(HWND dialog) {
  if (!viewerImage.pixels) return;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + PixelBytes());
  if (!block) return;
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  if (!bytes) {
    GlobalFree(block);
    return;
  }
  PutImageHeader(bytes);
  std::memcpy(bytes + sizeof(BITMAPINFOHEADER), viewerImage.pixels, PixelBytes());
  GlobalUnlock(block);
  bool taken = false;
  if (OpenClipboard(dialog)) {
    EmptyClipboard();
    taken = SetClipboardData(CF_DIB, block) != nullptr;
    CloseClipboard();
  }
  if (!taken) GlobalFree(block);
}

}  // namespace

INT_PTR CALLBACK ViewerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      LayoutViewerDialog(dialog);
      viewerImage.dialogBrush = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
      return 1;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(viewerImage.dialogBrush);
    case WM_PAINT:
      PaintViewer(dialog);
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL:
          SendMessageA(dialog, WM_CLOSE, 0, 0);
          return 1;
        case IDC_SAVE:
          SaveFrameAsBmp(dialog);
          return 1;
        case IDC_COPY:
          CopyFrameToClipboard(dialog);
          return 1;
      }
      return 0;
    case WM_CLOSE:
      EndDialog(dialog, 1);
      DeleteObject(viewerImage.dialogBrush);
      viewerImage.dialogBrush = nullptr;
      return 1;
  }
  return 0;
}
