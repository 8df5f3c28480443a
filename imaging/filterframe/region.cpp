/*
 * Fetches the channel the region reads, then walks the frame line by line. Each line is announced
 * to the progress window, the abort is asked for, and the line is read into one zero-filled
 * buffer. Every pixel the region test selects is then handed to the operation. The test indexes
 * the channel as y * width + x, the same row-major order as the loop.
 */
#include "region.h"

#include <new>

bool RegionTest::Fetch(PixelStore* store) {
  DWORD type = 0;
  if (selection_.region == RegionMaterialEffects) {
    // With no storage the pointer stays null, so Fetch reports the channel as missing and the
    // driver stops before announcing any line.
    materialIds_ = store ? static_cast<const BYTE*>(store->ChannelData(MaterialEffectsChannel, &type)) : nullptr;
    return materialIds_ != nullptr;
  }
  if (selection_.region == RegionObject) {
    objectIds_ = store ? static_cast<const WORD*>(store->ChannelData(ObjectIdChannel, &type)) : nullptr;
    return objectIds_ != nullptr;
  }
  // The whole image, and any other region value such as 0, reads no channel and selects every
  // pixel.
  return true;
}

std::unique_ptr<BMM_Color_64[]> AllocateLine(int width) {
  // The trailing () zero-fills the buffer, and nothrow yields null instead of throwing when the
  // allocation fails.
  return std::unique_ptr<BMM_Color_64[]>(new (std::nothrow) BMM_Color_64[width]());
}

bool AnnounceLine(HWND progressWindow, int y, int height, BOOL* abort) {
  // The last argument is the last line's index, not the count: 3 lines send 2.
  SendMessageA(progressWindow, ProgressLineMsg, y, height - 1);
  SendMessageA(progressWindow, ProgressAbortQueryMsg, 0, reinterpret_cast<LPARAM>(abort));
  // The receiver of the abort query writes the flag through the address passed to it.
  return *abort != FALSE;
}

bool ReadAnnouncedLine(HWND progressWindow, PixelStore* store, int y, int height, BOOL* abort, BMM_Color_64* line) {
  if (AnnounceLine(progressWindow, y, height, abort)) return false;
  return store->ReadPixels(0, y, store->imageInfo.Width(), line) == 1;
}

DWORD RegionChannels(int region) { return region == RegionMaterialEffects ? MaterialEffectsChannel : ObjectIdChannel; }

BOOL ProcessRegion(Bitmap* source, const RegionSelection& selection, HWND progressWindow,
                   RegionPixelOperation& operation) {
  if (!source) return FALSE;
  PixelStore* store = source->pixelStore;
  int width = store ? store->imageInfo.Width() : 0;
  int height = store ? store->imageInfo.Height() : 0;
  std::unique_ptr<BMM_Color_64[]> line = AllocateLine(width);
  // An array of zero elements is still a non-null allocation, so a frame without storage gets past
  // here and ends at the fetch or the zero-line loop.
  if (!line) return TRUE;
  RegionTest test(selection);
  if (!test.Fetch(store)) return TRUE;

  BOOL abort = FALSE;
  for (int y = 0; y < height; ++y) {
    if (!ReadAnnouncedLine(progressWindow, store, y, height, &abort, line.get())) break;
    // The index is computed in size_t so that y * width is not formed in int.
    size_t index = static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x, ++index)
      if (test.Selected(index)) operation(x, y, &line[x]);
  }
  return TRUE;
}
