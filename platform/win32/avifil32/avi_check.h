// Test support for AVI writers: what the outside tools (ffprobe, ffmpeg)
// read from an AVI, and a fixture that checks the AVI services are left
// as found.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace avitest {

struct ProbedVideo {
  int streams = 0;  // streams of every kind
  std::string codec;
  std::string pixelFormat;
  int width = 0;
  int height = 0;
  std::string frameRate;  // r_frame_rate, e.g. "25/1"
  int frames = 0;         // frames decoded
  int packets = 0;
  int keyPackets = 0;  // packets flagged as key frames
  std::string error;   // what the tool said when it failed
};

ProbedVideo ProbeAvi(const std::string& path);

// The decoded frames as top-down RGB rows, 3 bytes a pixel; empty, with the
// tool's message in error, when decoding failed.
std::vector<std::vector<unsigned char>> DecodeRgbFrames(const std::string& path, int width, int height,
                                                        std::string* error);

// Expects one palettised video stream of width x height at rate ("25/1")
// with `frames` frames, every packet a key frame; gives what was read.
ProbedVideo ExpectPalettisedKeyFrames(const std::string& path, int width, int height, const std::string& rate,
                                      int frames);

// Expects the AVI services to have been handed `frames` writes of one
// sample of `size` bytes each, flagged as key frames, at positions 0, 1, ...
void ExpectKeyFrameWrites(int frames, long size);

// Starts each test with the AVI services at their defaults and ends it
// checking that every session, file and stream made was released and that
// the UI script was used up.
class AviServicesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Every session, file and stream made since SetUp was released.
  void ExpectAllReleased();

 private:
  int sessions_ = 0;
  int live_ = 0;
};

}  // namespace avitest
