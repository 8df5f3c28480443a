/*
 * Converts a wireframe preview into an AVI. It opens the preview, opens the writer at the
 * preview's size and the dialog's frameRate, then for each frame reads it, expands its bits into
 * the writer's image and writes it. The status line shows the frame's position before it is read.
 * Any failure closes the writer with keep 0, so the AVI is deleted; only a complete run keeps it.
 */
#include <cstdio>

#include "avi_writer.h"
#include "preview_dialog.h"
#include "preview_file.h"
#include "resources/resource.h"

namespace {

// Row 0 of the preview is the top row of the picture, which is the last row
// in memory of the bottom-up image.
void ExpandFrame(const PreviewFile* preview, AviWriter* writer) {
  const BYTE* source = preview->frameBuffer;
  // Starts at the last row in memory, (height - 1) * stride bytes in: 64 bytes for 5 rows of
  // stride 16.
  BYTE* destination = writer->bits + static_cast<size_t>(writer->height - 1) * writer->rowStride;
  for (LONG row = 0; row < preview->rows; ++row) {
    ExpandBitRow(source, destination, preview->width);
    // Preview rows are packed at one bit per pixel, width/8 bytes, while the writer's rows are one
    // byte per pixel, stride bytes apart.
    source += preview->width / 8;
    destination -= writer->rowStride;
  }
}

void ShowProgress(HWND dialog, LONG frame, LONG frameCount) {
  char text[32];
  // Shows a 1-based count, such as "1 / 3" for the first frame.
  snprintf(text, sizeof text, "%d / %d", static_cast<int>(frame), static_cast<int>(frameCount));
  SetDlgItemTextA(dialog, IDC_STATUS, text);
}

}  // namespace

const char* ConvertPreviewToAvi(HWND dialog, const char* loadPath, const char* savePath) {
  PreviewFile* preview = OpenPreview(loadPath);
  if (!preview) return "Couldn't open preview file.";
  AviWriter writer = {};
  const char* message = OpenAviWriter(&writer, savePath, preview->width, preview->rows, frameRate);
  if (message) {
    ClosePreview(preview);
    return message;
  }
  // A header with no frames skips the loop and still keeps an empty AVI.
  for (LONG i = 0; i < preview->frameCount; ++i) {
    ShowProgress(dialog, i + 1, preview->frameCount);
    if (!ReadPreviewFrame(preview)) {
      ClosePreview(preview);
      CloseAviWriter(&writer, 0);
      return "Couldn't read preview file.";
    }
    ExpandFrame(preview, &writer);
    message = WriteAviFrame(&writer);
    if (message) {
      ClosePreview(preview);
      CloseAviWriter(&writer, 0);
      return message;
    }
  }
  ClosePreview(preview);
  CloseAviWriter(&writer, 1);
  return nullptr;
}
