// The "FRAMEVIEW" frame-buffer servers: the handler collects each rendered
// frame row by row into one 24-bit bottom-up bitmap and shows it when the
// host pauses; the interface server does nothing.
#include "frameview.h"

#include <climits>
#include <cstdlib>

#include "lwframe.h"

ViewerImage viewerImage;

namespace {

const char kNoImageBuffer[] = "Couldn't allocate image buffer.";

FrameInstance ViewerCreate(void*) { return &viewerImage.header; }

void ViewerDestroy(FrameInstance) {}

int ViewerCopy(FrameInstance, FrameInstance) { return 0; }

int ViewerLoad(FrameInstance, void*) { return 0; }

int ViewerSave(FrameInstance, void*) { return 0; }

// A size of no pixels, or one whose rows do not fit in memory's sizes, is
// as impossible to hold as one the allocation refuses.
const char* ViewerOpen(FrameInstance, int width, int height) {
  ViewerImage& image = viewerImage;
  std::free(image.pixels);
  image.pixels = nullptr;
  if (width <= 0 || height <= 0 || width > (INT_MAX - 3) / 3) return kNoImageBuffer;
  int stride = (3 * width + 3) & ~3;
  if (height > INT_MAX / stride) return kNoImageBuffer;
  image.pixels = static_cast<BYTE*>(std::calloc(static_cast<size_t>(height), static_cast<size_t>(stride)));
  if (!image.pixels) return kNoImageBuffer;
  image.stride = stride;
  // Until the frame is begun, rows fill it from the top as they will then.
  image.nextRow = height - 1;
  BITMAPINFOHEADER& header = image.header;
  header = BITMAPINFOHEADER();
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(height * stride);
  return nullptr;
}

void ViewerClose(FrameInstance) {
  std::free(viewerImage.pixels);
  viewerImage.pixels = nullptr;
}

// The first row sent is the top of the picture: the last row in memory.
int ViewerBegin(FrameInstance) {
  viewerImage.nextRow = viewerImage.header.biHeight - 1;
  return 0;
}

// Rows past the frame's height are ignored, and so is a row outside the
// frame that is open (a host that opens a smaller frame and writes before
// beginning it).
int ViewerWrite(FrameInstance, const unsigned char* red, const unsigned char* green, const unsigned char* blue) {
  ViewerImage& image = viewerImage;
  if (!image.pixels || image.nextRow < 0 || image.nextRow >= image.header.biHeight) return 0;
  BYTE* pixel = image.pixels + static_cast<size_t>(image.nextRow) * image.stride;
  for (int x = 0; x < image.header.biWidth; ++x) {
    *pixel++ = blue[x];
    *pixel++ = green[x];
    *pixel++ = red[x];
  }
  --image.nextRow;
  return 0;
}

int ViewerPause(FrameInstance) {
  HWND owner = viewerImage.display ? static_cast<HWND>(viewerImage.display->mainWindow) : nullptr;
  return static_cast<int>(DialogBoxParamA(viewerImage.module, "FRAMEVIEWDLG", owner, ViewerDialogProc, 0));
}

int ActivateViewerHandler(int version, GlobalLookup lookup, void* local) {
  if (version != 1) return ActivateWrongVersion;
  viewerImage.display = static_cast<const DisplayInfoRecord*>(lookup("Host Display Info", 0));
  viewerImage.fileRequest = reinterpret_cast<RequestFileName>(lookup("File Request", 0));
  viewerImage.module = GetModuleHandleA("frameview.p");
  *static_cast<ViewerHandlerTable*>(local) = {&ViewerCreate, &ViewerDestroy, &ViewerCopy,  &ViewerLoad,  &ViewerSave,
                                              &ViewerOpen,   &ViewerClose,   &ViewerBegin, &ViewerWrite, &ViewerPause};
  return ActivateDone;
}

int ActivateViewerInterface(int, GlobalLookup, void*) { return 0; }

}  // namespace

const ServerEntry moduleServers[] = {
    {"FrameBufferHandler", "FRAMEVIEW", &ActivateViewerHandler},
    {"FrameBufferInterface", "FRAMEVIEW", &ActivateViewerInterface},
    {nullptr, nullptr, nullptr},
};
