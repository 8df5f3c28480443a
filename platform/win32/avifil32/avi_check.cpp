#include "avi_check.h"

#include <sstream>

#include "standin/avifil32.h"
#include "standin/uiscript.h"
#include "testtools.h"

namespace avitest {

namespace {

void Take(ProbedVideo& video, const std::string& key, const std::string& value) {
  // There is one codec_type line per stream, of whatever kind.
  if (key == "codec_type") ++video.streams;
  if (key == "codec_name") video.codec = value;
  if (key == "pix_fmt") video.pixelFormat = value;
  if (key == "width") video.width = std::stoi(value);
  if (key == "height") video.height = std::stoi(value);
  if (key == "r_frame_rate") video.frameRate = value;
  if (key == "nb_read_frames") video.frames = std::stoi(value);
  // There is one flags line per packet, and a key packet's flags begin with 'K': "K__" counts as a
  // key packet, "___" does not.
  if (key == "flags") {
    ++video.packets;
    if (!value.empty() && value[0] == 'K') ++video.keyPackets;
  }
}

}  // namespace

ProbedVideo ProbeAvi(const std::string& path) {
  ProbedVideo video;
  // -count_frames makes ffprobe decode the file to report nb_read_frames, and noprint_wrappers
  // leaves bare key=value lines for the loop below.
  CommandRun probe = RunTool({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                              "stream=codec_type,codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames:"
                              "packet=flags",
                              "-of", "default=noprint_wrappers=1", path});
  if (probe.exitCode != 0) {
    // RunTool collects standard error with the output, so the tool's own message lands here.
    video.error = probe.out.empty() ? "ffprobe did not run" : probe.out;
    return video;
  }
  std::istringstream lines(probe.out);
  std::string line;
  while (std::getline(lines, line)) {
    size_t equals = line.find('=');
    // Lines without '=' are skipped.
    if (equals != std::string::npos) Take(video, line.substr(0, equals), line.substr(equals + 1));
  }
  return video;
}

std::vector<std::vector<unsigned char>> DecodeRgbFrames(const std::string& path, int width, int height,
                                                        std::string* error) {
  std::vector<std::vector<unsigned char>> frames;
  RunOptions quiet;
  // Only the raw frames may reach out, so messages go to /dev/null.
  quiet.errorsFile = "/dev/null";
  CommandRun decode =
      RunProcess({"ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"}, quiet);
  const std::string& raw = decode.out;
  // A frame of 12 by 2 takes 72 bytes, so 216 bytes give 3 frames and 215 bytes fail. A zero size
  // is caught before the modulo.
  size_t frameSize = static_cast<size_t>(width) * height * 3;
  if (decode.exitCode != 0 || frameSize == 0 || raw.size() % frameSize != 0) {
    *error = "ffmpeg could not decode " + path + " (" + std::to_string(raw.size()) + " bytes)";
    return frames;
  }
  for (size_t at = 0; at < raw.size(); at += frameSize)
    frames.emplace_back(raw.begin() + at, raw.begin() + at + frameSize);
  return frames;
}

ProbedVideo ExpectPalettisedKeyFrames(const std::string& path, int width, int height, const std::string& rate,
                                      int frames) {
  ProbedVideo video = ProbeAvi(path);
  // EXPECT rather than ASSERT, so every mismatch shows in one run.
  EXPECT_EQ(video.error, "");
  EXPECT_EQ(video.streams, 1);
  EXPECT_EQ(video.pixelFormat, "pal8");
  EXPECT_EQ(video.width, width);
  EXPECT_EQ(video.height, height);
  EXPECT_EQ(video.frameRate, rate);
  EXPECT_EQ(video.frames, frames);
  EXPECT_EQ(video.packets, frames);
  EXPECT_EQ(video.keyPackets, frames);
  return video;
}

void ExpectKeyFrameWrites(int frames, long size) {
  const std::vector<standin::avi::WriteCall>& writes = standin::avi::Calls().writes;
  // ASSERT, so the loop never indexes past the journal.
  ASSERT_EQ(writes.size(), static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(writes[i].start, i);
    EXPECT_EQ(writes[i].samples, 1);
    EXPECT_EQ(writes[i].size, size);
    EXPECT_EQ(writes[i].flags, static_cast<DWORD>(AVIIF_KEYFRAME));
  }
}

void AviServicesTest::SetUp() {
  // The counts are taken after Reset, so each test is judged against the services' state at its
  // own start.
  standin::avi::Reset();
  sessions_ = standin::avi::OpenSessions();
  live_ = standin::avi::LiveObjects();
}

void AviServicesTest::TearDown() {
  // An empty result means the UI script was used up.
  EXPECT_EQ(standin::FinishScript(), "");
  ExpectAllReleased();
  // Leaves the defaults for the next test.
  standin::avi::Reset();
}

void AviServicesTest::ExpectAllReleased() {
  EXPECT_EQ(standin::avi::OpenSessions(), sessions_);
  EXPECT_EQ(standin::avi::LiveObjects(), live_);
}

}  // namespace avitest
