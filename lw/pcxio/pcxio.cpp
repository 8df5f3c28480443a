// The PCX loader and saver: the loader reads a PCX file and hands it to the
// host line by line through the host's sink; the saver gives the host a sink
// of its own and writes what arrives as an 8-bit PCX file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lwframe.h"
#include "pcxcodec.h"

namespace {

enum { JobFailed = ImageFailed };

// The largest side a saved file can give back: the header's window and bytes
// per line are signed 16-bit numbers.
const int largestPcxSide = 32767;

// The line buffer of a load holds the decoded row and the width pixels the
// host is given, whichever is more; past the decoded bytes pixels read as 0.
std::size_t LoadLineBytes(const PcxHeader& header, int width, bool rgb) {
  std::size_t perPlane = static_cast<std::size_t>(header.bytesPerLine);
  std::size_t decoded = header.bitsPerPixel == 1 ? 8 * perPlane : header.planes * perPlane;
  std::size_t pixels = static_cast<std::size_t>(width) * (rgb ? 3 : 1);
  return decoded > pixels ? decoded : pixels;
}

// Every line in order; false when one cannot be read or the host stops.
bool SendLines(FILE* file, PcxLineBuffers* buffers, PutLineSlot putLine, void* context, int height) {
  for (int y = 0; y < height; ++y)
    if (!ReadPcxLine(file, buffers) || putLine(context, y, buffers->lineBuffer, 0)) return false;
  return true;
}

bool SendPaletteImage(FILE* file, const PcxHeader& header, PcxLineBuffers* buffers, const PixelSink& sink, int width,
                      int height) {
  int colorCount = 1 << (header.bitsPerPixel * header.planes);
  if (!ReadPcxPalette(file, &header, buffers)) return false;
  const PaletteSinkSlots& slots = sink.palette;
  slots.SetImageSize(sink.context, width, height, 0);
  slots.SetColorCount(sink.context, colorCount);
  for (int i = 0; i < colorCount; ++i) slots.SetPaletteEntry(sink.context, i, buffers->palette + 3 * i);
  if (!SendLines(file, buffers, slots.PutLine, sink.context, height)) return false;
  slots.FinishImage(sink.context, 0);
  return true;
}

bool SendRgbImage(FILE* file, PcxLineBuffers* buffers, const PixelSink& sink, int width, int height) {
  const RgbSinkSlots& slots = sink.rgb;
  slots.SetImageSize(sink.context, width, height, 0);
  if (!SendLines(file, buffers, slots.PutLine, sink.context, height)) return false;
  slots.FinishImage(sink.context, 0);
  return true;
}

// The transfer after an accepted header; true when the whole image went to
// the host. A window with no pixels is no image.
bool LoadPcxImage(FILE* file, const PcxHeader& header, LoadRequest* request) {
  int width = header.xMax - header.xMin + 1;
  int height = header.yMax - header.yMin + 1;
  bool rgb = header.bitsPerPixel == 8 && header.planes == 3;
  if (width <= 0 || height <= 0) return false;
  PcxLineBuffers buffers{};
  bool done = false;
  if (AllocPcxBuffers(&buffers, header.bitsPerPixel, header.planes, header.bytesPerLine,
                      LoadLineBytes(header, width, rgb))) {
    if (PixelSink* sink = request->BeginImage(request->hostContext, rgb ? RgbImage : PaletteImage)) {
      done = rgb ? SendRgbImage(file, &buffers, *sink, width, height)
                 : SendPaletteImage(file, header, &buffers, *sink, width, height);
      request->EndImage(request->hostContext, sink);
    }
  }
  FreePcxBuffers(&buffers);
  return done;
}

int ActivatePcxLoader(int version, GlobalLookup, void* local) {
  if (version != 1) return ActivateWrongVersion;
  auto request = static_cast<LoadRequest*>(local);
  FILE* file = std::fopen(request->fileName, "rb");
  if (!file) {
    request->result = ImageCannotOpen;
    return ActivateDone;
  }
  PcxHeader header;
  if (!ReadPcxHeader(file, &header))
    request->result = ImageNotRecognized;
  else
    request->result = LoadPcxImage(file, header, request) ? ImageOk : ImageFailed;
  std::fclose(file);
  return ActivateDone;
}

// The context of the saver's sink, for one activate.
struct PcxSaveJob {
  int kind;
  int error;
  PcxHeader header;
  PcxLineBuffers buffers;
  FILE* file;
  char* path;
};

PcxSaveJob& JobOf(void* context) { return *static_cast<PcxSaveJob*>(context); }

bool FitsPcxHeader(int side) { return side >= 1 && side <= largestPcxSide; }

void PcxSetImageSize(void* context, int width, int height, int) {
  PcxSaveJob& job = JobOf(context);
  if (job.error) return;
  // A size the header cannot carry would give back another image.
  if (!FitsPcxHeader(width) || !FitsPcxHeader(height) ||
      !WritePcxHeader(job.file, &job.header, width, height, job.kind)) {
    job.error = JobFailed;
    return;
  }
  std::size_t planeBytes = static_cast<std::size_t>(job.header.planes) * static_cast<std::size_t>(width);
  if (!AllocPcxBuffers(&job.buffers, 8, job.header.planes, width, 2 * planeBytes)) job.error = JobFailed;
}

// The trailer always carries all 256 entries.
void PcxSetColorCount(void*, int) {}

void PcxSetPaletteEntry(void* context, int index, const unsigned char rgb[3]) {
  PcxSaveJob& job = JobOf(context);
  if (job.error || index < 0 || index > 255) return;
  std::memcpy(job.buffers.palette + 3 * index, rgb, 3);
}

// Splits the line into its planes and writes it coded; y is not used, the
// rows go to the file in the order they come.
int PcxPutLine(void* context, int, const unsigned char* line, int) {
  PcxSaveJob& job = JobOf(context);
  // A line before the size has no header or buffers to go with it.
  if (!job.error && !job.buffers.planeBuffer) job.error = JobFailed;
  if (job.error) return 1;
  int width = job.buffers.bytesPerLine;
  if (job.buffers.planes == 1) {
    std::memcpy(job.buffers.planeBuffer, line, width);
  } else {
    for (int x = 0; x < width; ++x) {
      job.buffers.planeBuffer[x] = line[3 * x];
      job.buffers.plane1[x] = line[3 * x + 1];
      job.buffers.plane2[x] = line[3 * x + 2];
    }
  }
  if (WritePcxLine(job.file, &job.buffers)) return 0;
  job.error = JobFailed;
  return 1;
}

// The file is flushed here so that a write the buffering held back still
// fails the save, rather than being lost after success was reported.
int PcxFinishImage(void* context, int error) {
  PcxSaveJob& job = JobOf(context);
  if (error) job.error = JobFailed;
  if (!job.error && job.kind == PaletteImage && !WritePcxPalette(job.file, &job.buffers)) job.error = JobFailed;
  if (!job.error && std::fflush(job.file) != 0) job.error = JobFailed;
  if (!job.error) return 0;
  // An error set by an earlier slot removes the file here too: a failed save
  // leaves no broken file behind.
  if (job.file) {
    std::fclose(job.file);
    job.file = nullptr;
    std::remove(job.path);
  }
  return 1;
}

PixelSink MakeSaverSink(PcxSaveJob* job) {
  PixelSink sink{};
  sink.kind = job->kind;
  sink.context = job;
  if (job->kind == RgbImage)
    sink.rgb = {&PcxSetImageSize, &PcxPutLine, &PcxFinishImage};
  else
    sink.palette = {&PcxSetImageSize, &PcxSetColorCount, &PcxSetPaletteEntry, &PcxPutLine, &PcxFinishImage};
  return sink;
}

char* CopyPath(const char* path) {
  std::size_t bytes = std::strlen(path) + 1;
  auto copy = static_cast<char*>(std::malloc(bytes));
  if (copy) std::memcpy(copy, path, bytes);
  return copy;
}

int ActivatePcxSaver(int version, GlobalLookup, void* local) {
  if (version != 1) return ActivateWrongVersion;
  auto request = static_cast<SaveRequest*>(local);
  if (request->imageKind != RgbImage && request->imageKind != PaletteImage) {
    request->result = ImageFailed;
    return ActivateDone;
  }
  PcxSaveJob job{};
  job.kind = request->imageKind;
  job.file = std::fopen(request->fileName, "wb");
  if (!job.file) {
    request->result = ImageCannotOpen;
    return ActivateDone;
  }
  job.path = CopyPath(request->fileName);
  if (!job.path) {
    std::fclose(job.file);
    request->result = ImageFailed;
    return ActivateDone;
  }
  PixelSink sink = MakeSaverSink(&job);
  request->SendImage(request->hostContext, &sink, 0);
  if (job.file) std::fclose(job.file);
  FreePcxBuffers(&job.buffers);
  std::free(job.path);
  request->result = job.error ? ImageFailed : ImageOk;
  return ActivateDone;
}

}  // namespace

const ServerEntry moduleServers[] = {
    {"ImageLoader", "Paintbrush(.pcx)", &ActivatePcxLoader},
    {"ImageSaver", "Paintbrush(.pcx)", &ActivatePcxSaver},
    {nullptr, nullptr, nullptr},
};
