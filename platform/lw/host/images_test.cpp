/*
 * Drives the host's loader sink through the slots BeginImage returns, as a loader module would. It
 * also drives the host's sender with a sink that records what it is given. It checks the image
 * kept, the journaled calls, the flags for calls out of order, and the scripted refusals and
 * stops. It also checks reading and writing PPM files as RGB or palette images.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "lwhost.h"
#include "testtools.h"

namespace lwhost {
namespace {

const unsigned char kRed[3] = {255, 0, 0};

// The host's loader sink, fetched as a loader would fetch it.
PixelSink* BeginSink(Host& host, int kind) {
  PrepareLoadRequest(host);
  return host.loadRequest.BeginImage(host.loadRequest.hostContext, kind);
}

void EndSink(Host& host, PixelSink* sink) { host.loadRequest.EndImage(host.loadRequest.hostContext, sink); }

TEST(ImageSink, KeepsAnImageSentInOrder) {
  Host host;
  host.imageFile = "in.pcx";
  PixelSink* sink = BeginSink(host, PaletteImage);
  ASSERT_NE(sink, nullptr);
  EXPECT_STREQ(host.loadRequest.fileName, "in.pcx");
  EXPECT_EQ(host.loadRequest.result, -1);
  const PaletteSinkSlots& slots = sink->palette;
  slots.SetImageSize(sink->context, 2, 2, 0);
  slots.SetColorCount(sink->context, 2);
  // Only entry 1 is set, so entry 0 keeps the black from SetColorCount, as the palette check below
  // expects.
  slots.SetPaletteEntry(sink->context, 1, kRed);
  const unsigned char rows[2][2] = {{0, 1}, {1, 1}};
  EXPECT_EQ(slots.PutLine(sink->context, 0, rows[0], 0), 0);
  EXPECT_EQ(slots.PutLine(sink->context, 1, rows[1], 0), 0);
  EXPECT_EQ(slots.FinishImage(sink->context, 0), 0);
  EndSink(host, sink);
  EXPECT_TRUE(host.problems.empty()) << host.problems.front();
  EXPECT_EQ(host.image.rows, (std::vector<std::vector<uint8_t>>{{0, 1}, {1, 1}}));
  EXPECT_EQ(host.image.palette, (std::vector<std::array<uint8_t, 3>>{{0, 0, 0}, {255, 0, 0}}));
  // The journal holds each call with its arguments, in order, from BeginImage through EndImage.
  EXPECT_EQ(host.imageCalls,
            (std::vector<std::string>{"BeginImage 2", "SetImageSize 2 2 0", "SetColorCount 2", "SetPaletteEntry 1",
                                      "PutLine 0", "PutLine 1", "FinishImage 0", "EndImage"}));
}

TEST(ImageSink, FlagsCallsOutOfOrder) {
  // Six zero bytes cover a 2-pixel RGB line, and zero is a valid index for any colour count.
  const unsigned char line[6] = {0, 0, 0, 0, 0, 0};
  const struct {
    const char* name;
    int kind;
    std::function<void(Host&, PixelSink*)> calls;
  } cases[] = {
      {"line before the size", RgbImage, [&](Host&, PixelSink* s) { s->rgb.PutLine(s->context, 0, line, 0); }},
      {"lines out of order", RgbImage,
       [&](Host&, PixelSink* s) {
         s->rgb.SetImageSize(s->context, 2, 2, 0);
         s->rgb.PutLine(s->context, 1, line, 0);
       }},
      {"finish before the last line", RgbImage,
       [&](Host&, PixelSink* s) {
         s->rgb.SetImageSize(s->context, 2, 2, 0);
         s->rgb.FinishImage(s->context, 0);
       }},
      {"an index past the palette", PaletteImage,
       [&](Host&, PixelSink* s) {
         // With a count of 2, index 2 is past the palette.
         const unsigned char indices[2] = {0, 2};
         s->palette.SetImageSize(s->context, 2, 1, 0);
         s->palette.SetColorCount(s->context, 2);
         s->palette.PutLine(s->context, 0, indices, 0);
       }},
      {"colours after a line", PaletteImage,
       [&](Host&, PixelSink* s) {
         s->palette.SetImageSize(s->context, 2, 1, 0);
         s->palette.SetColorCount(s->context, 1);
         s->palette.PutLine(s->context, 0, line, 0);
         // Any palette call after the first line is refused.
         s->palette.SetPaletteEntry(s->context, 0, kRed);
       }},
      {"an empty size", RgbImage, [&](Host&, PixelSink* s) { s->rgb.SetImageSize(s->context, 0, 5, 0); }},
      {"a sink given back twice", RgbImage, [&](Host& host, PixelSink* s) { EndSink(host, s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host host;
    PixelSink* sink = BeginSink(host, c.kind);
    c.calls(host, sink);
    // Every case gives the sink back, as a loader must, so only the case's own fault is flagged.
    EndSink(host, sink);
    EXPECT_FALSE(host.problems.empty());
  }
}

TEST(ImageSink, RefusesOnRequestAndStopsAtTheLineAsked) {
  Script script;
  // With this set, BeginImage returns null and flags nothing.
  script.failBeginImage = true;
  {
    Host host(script);
    EXPECT_EQ(BeginSink(host, RgbImage), nullptr);
    EXPECT_TRUE(host.problems.empty());
  }
  script = Script();
  // The second accepted line answers 1. The finish that carries an error may come before all 3
  // lines, so nothing is flagged.
  script.stopLine = 2;
  script.failFinishImage = true;
  Host host(script);
  PixelSink* sink = BeginSink(host, RgbImage);
  const unsigned char line[3] = {1, 2, 3};
  sink->rgb.SetImageSize(sink->context, 1, 3, 0);
  EXPECT_EQ(sink->rgb.PutLine(sink->context, 0, line, 0), 0);
  EXPECT_EQ(sink->rgb.PutLine(sink->context, 1, line, 0), 1);
  EXPECT_EQ(sink->rgb.FinishImage(sink->context, 1), 1);
  EndSink(host, sink);
  EXPECT_TRUE(host.problems.empty());
  // Kind 1 is not a known kind, so unlike the scripted refusal above it is both refused and
  // flagged.
  EXPECT_EQ(BeginSink(host, 1), nullptr);
  EXPECT_FALSE(host.problems.empty());
}

// A saver's sink of the test's own, which stops at the line it is told to.
struct Received {
  std::vector<std::string> calls;
  // -1 matches no line, so the sink never asks the sender to stop.
  int stopAt = -1;
};

void RecordSize(void* context, int width, int height, int) {
  static_cast<Received*>(context)->calls.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
}
void RecordCount(void* context, int count) {
  static_cast<Received*>(context)->calls.push_back("count " + std::to_string(count));
}
void RecordEntry(void* context, int index, const unsigned char rgb[3]) {
  // Only the first byte of each colour is recorded, which is enough to tell the test's entries
  // apart.
  static_cast<Received*>(context)->calls.push_back("entry " + std::to_string(index) + " " + std::to_string(rgb[0]));
}
int RecordLine(void* context, int y, const unsigned char* line, int) {
  auto received = static_cast<Received*>(context);
  received->calls.push_back("line " + std::to_string(y) + " " + std::to_string(line[0]));
  // Answering 1 at stopAt tests that the sender stops sending lines but still finishes.
  return y == received->stopAt ? 1 : 0;
}
int RecordFinish(void* context, int error) {
  static_cast<Received*>(context)->calls.push_back("finish " + std::to_string(error));
  return 0;
}

Image TwoByTwo() {
  Image image;
  image.kind = PaletteImage;
  image.width = 2;
  image.height = 2;
  image.rows = {{1, 0}, {0, 1}};
  // The entries differ in their first byte, so the recorded calls show their order.
  image.palette = {{7, 0, 0}, {9, 0, 0}};
  return image;
}

TEST(ImageSender, SendsTheWholeImageThenFinishes) {
  const struct {
    const char* name;
    int stopAt;
    bool sendError;
    std::vector<std::string> calls;
  } cases[] = {
      {"whole", -1, false, {"size 2x2", "count 2", "entry 0 7", "entry 1 9", "line 0 1", "line 1 0", "finish 0"}},
      {"stopped", 0, false, {"size 2x2", "count 2", "entry 0 7", "entry 1 9", "line 0 1", "finish 0"}},
      {"failing", -1, true, {"size 2x2", "count 2", "entry 0 7", "entry 1 9", "line 0 1", "line 1 0", "finish 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    script.sendError = c.sendError;
    Host host(script);
    host.image = TwoByTwo();
    PrepareSaveRequest(host);
    EXPECT_EQ(host.saveRequest.imageKind, PaletteImage);
    Received received;
    received.stopAt = c.stopAt;
    // Value-initialised, so the RGB slots this palette sink does not use are null.
    PixelSink sink{};
    sink.kind = PaletteImage;
    sink.context = &received;
    sink.palette = {&RecordSize, &RecordCount, &RecordEntry, &RecordLine, &RecordFinish};
    host.saveRequest.SendImage(host.saveRequest.hostContext, &sink, 0);
    EXPECT_EQ(received.calls, c.calls);
    EXPECT_TRUE(host.problems.empty());
  }
}

TEST(ImageSender, FlagsASinkOfAnotherKind) {
  Host host;
  host.image = TwoByTwo();
  PrepareSaveRequest(host);
  Received received;
  PixelSink sink{};
  // An RGB sink while the request announces a palette image: nothing is sent, and the mismatch is
  // flagged.
  sink.kind = RgbImage;
  sink.context = &received;
  sink.rgb = {&RecordSize, &RecordLine, &RecordFinish};
  host.saveRequest.SendImage(host.saveRequest.hostContext, &sink, 0);
  EXPECT_TRUE(received.calls.empty());
  EXPECT_FALSE(host.problems.empty());
}

TEST(Ppm, ReadsRgbOrNumbersTheColoursInOrderOfUse) {
  std::string path = TempPath("lwhost_ppm.ppm");
  std::ofstream(path, std::ios::binary) << "P6\n# a comment\n3 1\n255\n"
                                        << std::string("\x09\x08\x07\x01\x02\x03\x09\x08\x07", 9);
  Image rgb = ReadPpm(path, RgbImage);
  EXPECT_EQ(rgb.rows, (std::vector<std::vector<uint8_t>>{{9, 8, 7, 1, 2, 3, 9, 8, 7}}));
  Image indexed = ReadPpm(path, PaletteImage);
  // Indices follow the order in which colours are first used, so the repeated colour gets 0 again.
  EXPECT_EQ(indexed.rows, (std::vector<std::vector<uint8_t>>{{0, 1, 0}}));
  EXPECT_EQ(indexed.palette, (std::vector<std::array<uint8_t, 3>>{{9, 8, 7}, {1, 2, 3}}));
  // Writing the palette image and reading it back as RGB must give the original pixels.
  WritePpm(indexed, path);
  EXPECT_EQ(ReadPpm(path, RgbImage).rows, rgb.rows);
  // Other depths are scaled to 8 bits.
  std::ofstream(path, std::ios::binary) << "P6 1 1 65535\n" << std::string("\xFF\xFF\x80\x00\x00\x00", 6);
  EXPECT_EQ(ReadPpm(path, RgbImage).rows, (std::vector<std::vector<uint8_t>>{{255, 128, 0}}));
  std::ofstream(path, std::ios::binary) << std::string("P6 1 1 3\n\x03\x01\x00", 12);
  EXPECT_EQ(ReadPpm(path, RgbImage).rows, (std::vector<std::vector<uint8_t>>{{255, 85, 0}}));
  std::remove(path.c_str());
}

TEST(Ppm, RefusesWhatItCannotRead) {
  std::string path = TempPath("lwhost_bad.ppm");
  std::string manyColours = "P6 300 1 255\n";
  // Each of the 300 pixels gets a different colour, more than a 256-entry palette can hold, so
  // reading the file as a palette image must fail.
  for (int i = 0; i < 300; ++i) manyColours += std::string{char(i & 0xFF), char(i >> 8), 0};
  const std::string texts[] = {"P3 1 1 255\n000",
                               "P6 1 1 65535\n000",
                               "P6 2 1 255\n\x01\x02\x03",
                               "P6 0 1 255\n",
                               std::string("P6 1 1 3\n\x04\x00\x00", 12),
                               manyColours};
  for (const std::string& text : texts) {
    std::ofstream(path, std::ios::binary) << text;
    // Each text must throw when read as a palette image; the failure message quotes its first 12
    // characters.
    EXPECT_THROW(ReadPpm(path, PaletteImage), HostError) << text.substr(0, 12);
  }
  // A missing file throws a HostError rather than giving an empty image.
  EXPECT_THROW(ReadPpm("/no/such.ppm", RgbImage), HostError);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace lwhost
