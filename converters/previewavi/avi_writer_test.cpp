/*
 * Tests the AVI writer against the scripted AVI services. CreateDib's stride, header and size
 * limits are checked directly. An opened writer is driven through frame writes while the formats
 * and writes the services journaled are compared with the palette and bits. Each failing call is
 * mapped to its user message, with checks on what the writer and the output path are left holding.
 * Open starts a script that answers the compressor choice before OpenAviWriter asks for it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "avi_check.h"
#include "avi_writer.h"
#include "standin/avifil32.h"
#include "standin/uiscript.h"

namespace {

namespace fs = std::filesystem;

TEST(CreateDib, RowsArePaddedToWholeWords) {
  struct Case {
    LONG width, height;
    int bitCount;
    LONG stride;
    DWORD colours;
  } cases[] = {{16, 2, 8, 16, 256}, {12, 2, 8, 12, 256}, {3, 2, 8, 4, 256}, {3, 1, 24, 12, 0}, {9, 1, 1, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    LONG stride = 0;
    BYTE* bits = nullptr;
    BITMAPINFOHEADER* image = CreateDib(c.width, c.height, c.bitCount, &stride, &bits);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(stride, c.stride);
    EXPECT_EQ(image->biSize, 40u);
    EXPECT_EQ(image->biWidth, c.width);
    EXPECT_EQ(image->biHeight, c.height);
    EXPECT_EQ(image->biPlanes, 1);
    EXPECT_EQ(image->biBitCount, c.bitCount);
    EXPECT_EQ(image->biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(image->biSizeImage, static_cast<DWORD>(c.stride * c.height));
    EXPECT_EQ(image->biClrUsed, c.colours);
    // Pixels start after the 40-byte header and 4 bytes per palette entry, so at offset 1064 for 8
    // bits.
    EXPECT_EQ(bits, reinterpret_cast<BYTE*>(image) + 40 + 4 * c.colours);
    free(image);
  }
  // Null stride and bits pointers are allowed and simply not set.
  BITMAPINFOHEADER* bare = CreateDib(4, 4, 8, nullptr, nullptr);
  EXPECT_NE(bare, nullptr);
  free(bare);
}

TEST(CreateDib, SizesThatWouldWrapAreRefused) {
  // 0x40000000 pixels at 8 bits are 2^30 bytes a row, and four rows reach 2^32, so the 64-bit size
  // passes the limit rather than wrapping.
  EXPECT_EQ(CreateDib(0x40000000, 4, 8, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDib(0x7FFFFFFF, 1, 24, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDib(65536, 32768, 8, nullptr, nullptr), nullptr);
  // A zero width or height is refused before any size is worked out.
  EXPECT_EQ(CreateDib(0, 4, 8, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDib(4, 0, 8, nullptr, nullptr), nullptr);
}

class AviWriterTest : public avitest::AviServicesTest {
 protected:
  void SetUp() override {
    AviServicesTest::SetUp();
    path_ = ::testing::TempDir() + "writer.avi";
    // The path is removed first so an earlier run's file cannot satisfy the existence checks.
    fs::remove(path_);
  }

  const char* Open(const std::string& compressor, const std::string& path, LONG width = 16, LONG height = 2,
                   LONG rate = 25) {
    // The script line answers the compressor choice that OpenAviWriter makes during the open.
    standin::StartScript(standin::Script().Line("avi " + compressor));
    return OpenAviWriter(&writer_, path.c_str(), width, height, rate);
  }

  std::string path_;
  AviWriter writer_ = {};
};

TEST_F(AviWriterTest, OpensWithTheGreyAndBlackPalette) {
  ASSERT_EQ(Open("DIB", path_), nullptr);
  EXPECT_STREQ(writer_.path, path_.c_str());
  EXPECT_EQ(writer_.width, 16);
  EXPECT_EQ(writer_.height, 2);
  EXPECT_EQ(writer_.rowStride, 16);
  EXPECT_EQ(writer_.framesWritten, 0);
  EXPECT_EQ(writer_.image->biSizeImage, 32u);
  EXPECT_EQ(writer_.image->biClrImportant, 2u);
  // 40 header bytes plus 256 palette entries of 4 bytes each.
  EXPECT_EQ(writer_.bits, reinterpret_cast<BYTE*>(writer_.image) + 40 + 1024);
  ASSERT_EQ(standin::avi::Calls().saveOptions.size(), 1u);
  EXPECT_EQ(standin::avi::Calls().saveOptions[0].owner, nullptr);
  // 3 is the key-frame and data-rate choices combined, and there is no owner window.
  EXPECT_EQ(standin::avi::Calls().saveOptions[0].flags, 3u);
  EXPECT_EQ(standin::avi::Calls().saveOptions[0].streamCount, 1);

  for (int frame = 0; frame < 3; ++frame) {
    // Frames alternate between all index 0 and all index 1, 32 bytes each for 16 x 2 pixels.
    memset(writer_.bits, frame & 1, 32);
    EXPECT_EQ(WriteAviFrame(&writer_), nullptr);
  }
  EXPECT_EQ(writer_.framesWritten, 3);
  const standin::avi::Journal& calls = standin::avi::Calls();
  ASSERT_EQ(calls.formats.size(), 1u);
  // The format was set once, at stream position 0, before the first frame only.
  EXPECT_EQ(calls.formats[0].position, 0);
  const std::vector<BYTE>& format = calls.formats[0].format;
  ASSERT_EQ(format.size(), 40u + 1024);
  EXPECT_EQ(0, memcmp(format.data(), writer_.image, 40));
  std::vector<BYTE> palette(1024, 0);
  palette[0] = palette[1] = palette[2] = 128;
  // Only entry 0 is grey, at 128 in blue, green and red; entry 1 and the rest are zero, which is
  // black.
  EXPECT_EQ(std::vector<BYTE>(format.begin() + 40, format.end()), palette);
  avitest::ExpectKeyFrameWrites(3, 32);

  CloseAviWriter(&writer_, 1);
  AviWriter cleared = {};
  // Closing clears every field of the writer.
  EXPECT_EQ(0, memcmp(&writer_, &cleared, sizeof cleared));
  avitest::ExpectPalettisedKeyFrames(path_, 16, 2, "25/1", 3);
}

TEST_F(AviWriterTest, EachOpeningFailureHasItsMessage) {
  struct Case {
    const char* name;
    const char* compressor;
    std::string path;
    const char* failCall;
    HRESULT result;
    DWORD version;
    LONG width;
    const char* message;
    bool existingDeleted;
  } cases[] = {
      {"no handler for the name", nullptr, ::testing::TempDir() + "writer.mov", nullptr, 0, 0, 16,
       "AVI file type not recognized.  The filename must include a valid extension (\".avi\", for example).", true},
      {"old Video for Windows", nullptr, path_, nullptr, 0, 0x01090000, 16, "Unable to initialize the AVI file.",
       false},
      {"image too large", nullptr, path_, nullptr, 0, 0, 0x7FFFFFF8, "Insufficient memory to initialize the AVI file.",
       false},
      {"open refused", nullptr, path_, "AVIFileOpenA", AVIERR_FILEOPEN, 0, 16,
       "A disk error occurred while opening the AVI file.", true},
      {"open write error", nullptr, path_, "AVIFileOpenA", AVIERR_FILEWRITE, 0, 16,
       "A disk error occurred while opening the AVI file.", true},
      {"stream refused", nullptr, path_, "AVIFileCreateStreamA", AVIERR_MEMORY, 0, 16,
       "Insufficient memory to initialize the AVI file.", true},
      {"compressor cancelled", "cancel", path_, nullptr, 0, 0, 16, "AVI saving was cancelled.  No big deal.", true},
      {"unknown compressor", "XVID", path_, nullptr, 0, 0, 16, "Unable to initialize the AVI file.", true},
      {"compressed stream refused", "MRLE", path_, "AVIMakeCompressedStream", AVIERR_UNSUPPORTED, 0, 16,
       "Unable to initialize the AVI file.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file at the path before each case shows whether the open deleted it.
    std::ofstream(c.path) << "an older file";
    if (c.failCall) standin::avi::FailNextCall(c.failCall, c.result);
    if (c.version) standin::avi::SetVersion(c.version);
    standin::StartScript(c.compressor ? standin::Script().Line(std::string("avi ") + c.compressor) : standin::Script());
    // An old version and an oversized image fail before the old file is deleted. Every failure
    // from the open onwards comes after the deletion.
    EXPECT_STREQ(OpenAviWriter(&writer_, c.path.c_str(), c.width, 2, 25), c.message);
    // On failure the writer keeps its cleared fields, since CreateAviStreams fills it only on
    // success.
    EXPECT_EQ(writer_.path, nullptr);
    EXPECT_EQ(writer_.image, nullptr);
    std::ifstream left(c.path);
    std::string content((std::istreambuf_iterator<char>(left)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content == "an older file", !c.existingDeleted);
    EXPECT_EQ(standin::FinishScript(), "");
    // Every stream, file and AVIFileInit taken by the failed open must have been released.
    ExpectAllReleased();
    standin::avi::Reset();
    fs::remove(c.path);
  }
}

TEST_F(AviWriterTest, EachWritingFailureHasItsMessage) {
  struct Case {
    const char* name;
    const char* failCall;
    HRESULT result;
    const char* message;
    size_t writes;  // AVIStreamWrite calls made
  } cases[] = {
      {"format refused", "AVIStreamSetFormat", AVIERR_BADFORMAT,
       "Image format not supported by the selected AVI compressor.", 0},
      {"format refused otherwise", "AVIStreamSetFormat", AVIERR_MEMORY, "Unable to write AVI frame.", 0},
      {"disk full", "AVIStreamWrite", AVIERR_FILEWRITE, "A disk error occurred while writing to the AVI file.", 1},
      {"compressor refused", "AVIStreamWrite", AVIERR_BADFORMAT,
       "Image format not supported by the selected AVI compressor.", 1},
      {"other error", "AVIStreamWrite", AVIERR_NOCOMPRESSOR, "Unable to write AVI frame.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Open("DIB", path_), nullptr);
    standin::avi::FailNextCall(c.failCall, c.result);
    EXPECT_STREQ(WriteAviFrame(&writer_), c.message);
    // A refused format returns before the write and the counter, so no write is made and the count
    // stays 0. A refused write still counts the frame.
    EXPECT_EQ(writer_.framesWritten, c.writes ? 1 : 0);
    EXPECT_EQ(standin::avi::Calls().writes.size(), c.writes);
    CloseAviWriter(&writer_, 0);
    // Closing with keep 0 removes the partly written file.
    EXPECT_FALSE(fs::exists(path_));
    standin::avi::Reset();
  }
}

TEST_F(AviWriterTest, TheFrameCountMovesOnAfterAFailedWrite) {
  // Write number 1, the second one, fails; the first frame goes through.
  standin::avi::FailFrameWrite(1, AVIERR_FILEWRITE);
  ASSERT_EQ(Open("MRLE", path_), nullptr);
  EXPECT_EQ(WriteAviFrame(&writer_), nullptr);
  EXPECT_STREQ(WriteAviFrame(&writer_), "A disk error occurred while writing to the AVI file.");
  // Both frames are counted, although the second write failed.
  EXPECT_EQ(writer_.framesWritten, 2);
  CloseAviWriter(&writer_, 1);
  EXPECT_TRUE(fs::exists(path_));
  // A null writer is ignored.
  ReleaseAviWriter(nullptr, 0);
}

}  // namespace
