// Image servers: the sink the host gives a loader, which keeps the image and
// flags every call out of order, and the sender that drives a saver's sink
// with the host's image.
#include <string>

#include "lwhost.h"

namespace lwhost {

namespace {

// Bytes per line: three per pixel for RGB, one index per pixel otherwise; for example, width 3
// gives 9 bytes for RGB and 3 for a palette image.
int LineBytes(const Image& image) { return image.width * (image.kind == RgbImage ? 3 : 1); }

bool KnownKind(int kind) { return kind == RgbImage || kind == PaletteImage; }

// The context a module passes back must be the host pointer put in the request; a wrong one is
// flagged, but the call goes on with the current host.
Host& HostOf(void* hostContext, const char* call) {
  Host& host = Host::Current();
  if (hostContext != &host) host.Flag(std::string(call) + " with a context that is not the host's");
  return host;
}

// The sink behind a slot's context, or null (flagged) when it is not one of
// the host's or was given back or finished already.
HostSink* OpenSink(void* context, const std::string& call) {
  Host& host = Host::Current();
  // Every slot call is journaled, refused ones included, before its sink is looked up.
  host.imageCalls.push_back(call);
  // Sinks are matched by address, since BeginImage stores each sink's own address as its record's
  // context.
  for (HostSink& sink : host.sinks) {
    if (&sink != context) continue;
    // Once a sink has been ended or finished, no further slot calls are accepted on it.
    if (sink.timesEnded || sink.finished) {
      host.Flag(call + " after " + (sink.timesEnded ? "EndImage" : "FinishImage"));
      return nullptr;
    }
    return &sink;
  }
  host.Flag(call + " with a context that is not one of the host's sinks");
  return nullptr;
}

// Palette calls come after the size and before the first line.
bool ReadyForPalette(const HostSink& sink, const Host& host) {
  // The palette may be set only on a palette sink, after SetImageSize and before any line has
  // arrived.
  return sink.sized && sink.record.kind == PaletteImage && host.image.rows.empty();
}

void ReceiveSize(void* context, int width, int height, int flags) {
  std::string call =
      "SetImageSize " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(flags);
  HostSink* sink = OpenSink(context, call);
  if (!sink) return;
  Host& host = Host::Current();
  if (sink->sized) host.Flag("SetImageSize called twice");
  // A repeated or empty size is flagged but is still taken.
  if (width <= 0 || height <= 0) host.Flag("SetImageSize with an empty size");
  sink->sized = true;
  host.image.width = width;
  host.image.height = height;
}

void ReceiveColorCount(void* context, int count) {
  HostSink* sink = OpenSink(context, "SetColorCount " + std::to_string(count));
  if (!sink) return;
  Host& host = Host::Current();
  if (!ReadyForPalette(*sink, host) || count < 1 || count > 256) {
    host.Flag("SetColorCount out of order or with a count outside 1 to 256");
    return;
  }
  sink->colorCount = count;
  // Starts with count black entries, so any entry never set stays 0,0,0; for example, count 2 with
  // only entry 1 set gives {0,0,0},{255,0,0}.
  host.image.palette.assign(count, {0, 0, 0});
}

void ReceivePaletteEntry(void* context, int index, const unsigned char rgb[3]) {
  HostSink* sink = OpenSink(context, "SetPaletteEntry " + std::to_string(index));
  if (!sink) return;
  Host& host = Host::Current();
  // An index must be below the count given to SetColorCount, and a null colour is refused.
  if (!ReadyForPalette(*sink, host) || index < 0 || index >= sink->colorCount || !rgb) {
    host.Flag("SetPaletteEntry out of order, past the colour count or without a colour");
    return;
  }
  host.image.palette[index] = {rgb[0], rgb[1], rgb[2]};
}

// Every line must come in order, and a palette index must name a colour.
bool LineFits(const HostSink& sink, const Host& host, int y, const unsigned char* line) {
  const Image& image = host.image;
  // y must equal the number of rows received so far, so lines come as 0, 1, 2 with no gap or
  // repeat, and each must be below the height.
  if (!sink.sized || !line || y != static_cast<int>(image.rows.size()) || y >= image.height) return false;
  if (sink.record.kind != PaletteImage) return true;
  // Every index is checked against the colour count; with 2 colours, an index of 2 is refused.
  for (int x = 0; x < image.width; ++x)
    if (line[x] >= sink.colorCount) return false;
  return true;
}

int ReceiveLine(void* context, int y, const unsigned char* line, int flags) {
  HostSink* sink = OpenSink(context, "PutLine " + std::to_string(y));
  // A refused call answers 1, which asks the loader to stop sending lines.
  if (!sink) return 1;
  Host& host = Host::Current();
  if (flags != 0) host.Flag("PutLine with flags other than 0");
  if (!LineFits(*sink, host, y, line)) {
    host.Flag("PutLine " + std::to_string(y) + " out of order, past the height or with an index past the palette");
    return 1;
  }
  // Copies LineBytes bytes out of the caller's buffer.
  host.image.rows.emplace_back(line, line + LineBytes(host.image));
  // Counts accepted lines across the host and answers 1 when the count reaches the script's
  // stopLine; with stopLine 2, the first line gets 0 and the second gets 1.
  return ++host.putLineCalls == host.script.stopLine ? 1 : 0;
}

int ReceiveFinish(void* context, int error) {
  HostSink* sink = OpenSink(context, "FinishImage " + std::to_string(error));
  if (!sink) return 1;
  Host& host = Host::Current();
  // A finish that carries an error may come early; only an error-free finish needs every line.
  if (!error && static_cast<int>(host.image.rows.size()) != host.image.height)
    host.Flag("FinishImage before every line arrived");
  sink->finished = true;
  // The sink is marked finished even when the script makes the finish report failure.
  return host.script.failFinishImage ? 1 : 0;
}

PixelSink* BeginImage(void* hostContext, int kind) {
  Host& host = HostOf(hostContext, "BeginImage");
  host.imageCalls.push_back("BeginImage " + std::to_string(kind));
  if (!KnownKind(kind)) {
    host.Flag("BeginImage of kind " + std::to_string(kind));
    return nullptr;
  }
  // A scripted refusal returns null without a flag, since a loader must cope with one.
  if (host.script.failBeginImage) return nullptr;
  // Each BeginImage starts a fresh image, and every sink is kept so EndImage and the checks in
  // Activate can find it.
  host.image = Image();
  host.image.kind = kind;
  HostSink& sink = host.sinks.emplace_back();
  sink.record.kind = kind;
  sink.record.context = &sink;
  // Only the slot set that matches the kind is filled.
  if (kind == RgbImage)
    sink.record.rgb = {&ReceiveSize, &ReceiveLine, &ReceiveFinish};
  else
    sink.record.palette = {&ReceiveSize, &ReceiveColorCount, &ReceivePaletteEntry, &ReceiveLine, &ReceiveFinish};
  return &sink.record;
}

void EndImage(void* hostContext, PixelSink* record) {
  Host& host = HostOf(hostContext, "EndImage");
  host.imageCalls.push_back("EndImage");
  for (HostSink& sink : host.sinks)
    if (&sink.record == record) {
      // Counted rather than set, so a second give-back can be flagged.
      if (++sink.timesEnded > 1) host.Flag("EndImage called again on a sink given back");
      return;
    }
  host.Flag("EndImage with a sink that is not the host's");
}

// The host's image must be whole before it is sent.
bool ImageIsWhole(const Image& image) {
  // Whole means a known kind, a positive width, one row per line of the height, each row exactly
  // LineBytes long, and for a palette image 1 to 256 colours.
  if (!KnownKind(image.kind) || image.width <= 0 || image.height != static_cast<int>(image.rows.size())) return false;
  for (const std::vector<uint8_t>& row : image.rows)
    if (static_cast<int>(row.size()) != LineBytes(image)) return false;
  return image.kind == RgbImage || (!image.palette.empty() && image.palette.size() <= 256);
}

std::string Answer(const std::string& call, int result) { return call + " -> " + std::to_string(result); }

// Sends the whole image; a line answered with non-zero ends the lines, and
// FinishImage always comes last.
void SendImage(void* hostContext, PixelSink* sink, int zero) {
  Host& host = HostOf(hostContext, "SendImage");
  const Image& image = host.image;
  if (zero != 0) host.Flag("SendImage with a third argument other than 0");
  // The sink's kind must match the kind the save request announced, which PrepareSaveRequest took
  // from the host's image.
  if (!sink || sink->kind != host.saveRequest.imageKind) {
    host.Flag("SendImage without a sink of the kind asked for");
    return;
  }
  if (!ImageIsWhole(image)) {
    host.Flag("the host's image to send is not whole");
    return;
  }
  bool rgb = sink->kind == RgbImage;
  PutLineSlot putLine = rgb ? sink->rgb.PutLine : sink->palette.PutLine;
  FinishImageSlot finish = rgb ? sink->rgb.FinishImage : sink->palette.FinishImage;
  (rgb ? sink->rgb.SetImageSize : sink->palette.SetImageSize)(sink->context, image.width, image.height, 0);
  host.imageCalls.push_back("SetImageSize " + std::to_string(image.width) + " " + std::to_string(image.height) + " 0");
  if (!rgb) {
    int count = static_cast<int>(image.palette.size());
    sink->palette.SetColorCount(sink->context, count);
    host.imageCalls.push_back("SetColorCount " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
      sink->palette.SetPaletteEntry(sink->context, i, image.palette[i].data());
      host.imageCalls.push_back("SetPaletteEntry " + std::to_string(i));
    }
  }
  for (int y = 0; y < image.height; ++y) {
    int stop = putLine(sink->context, y, image.rows[y].data(), 0);
    host.imageCalls.push_back(Answer("PutLine " + std::to_string(y), stop));
    // A non-zero answer ends the lines early, but FinishImage is still called after it.
    if (stop) break;
  }
  // The script can make the finish carry an error, to test a saver's failure path.
  int error = host.script.sendError ? 1 : 0;
  // Both the call and the saver's answer go into the journal.
  host.imageCalls.push_back(Answer("FinishImage " + std::to_string(error), finish(sink->context, error)));
}

}  // namespace

void PrepareLoadRequest(Host& host) {
  // hostContext is the host, which HostOf checks on each callback. fileName points into imageFile,
  // so imageFile must not change while the request is in use.
  host.loadRequest = {&host, -1, host.imageFile.c_str(), nullptr, &BeginImage, &EndImage};
}

void PrepareSaveRequest(Host& host) {
  // The kind is taken from the host's image when this is called, so the image must be in place
  // before.
  host.saveRequest = {&host, -1, host.image.kind, host.imageFile.c_str(), nullptr, &SendImage};
}

}  // namespace lwhost
