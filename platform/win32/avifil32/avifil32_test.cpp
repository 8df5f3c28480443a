#include <gtest/gtest.h>
#include <vfw.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "avi_check.h"
#include "testtools.h"
#include "standin/avifil32.h"
#include "standin/uiscript.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;


// Little-endian. The top byte is widened to DWORD first, since shifting a byte of 128 or more by
// 24 as an int would overflow.
DWORD Dword(const Bytes& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<DWORD>(bytes[at + 3]) << 24;
}
WORD Word(const Bytes& bytes, size_t at) { return static_cast<WORD>(bytes[at] | bytes[at + 1] << 8); }
// Four bytes from at as text, such as a chunk id or a list form.
std::string Tag(const Bytes& bytes, size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); }

// One chunk of a RIFF file as this test reads it: lists have a form and children.
struct Chunk {
  std::string id;
  std::string form;
  size_t header = 0;  // where the chunk's id stands
  size_t data = 0;    // where its contents start (after the form, for a list)
  DWORD size = 0;
  std::vector<Chunk> children;
  // Matches a child by id or by form, so "avih" finds a plain chunk and "movi" finds the LIST of
  // that form.
  const Chunk* Find(const std::string& idOrForm) const {
    for (const Chunk& child : children)
      if (child.id == idOrForm || child.form == idOrForm) return &child;
    return nullptr;
  }
};

Chunk ReadChunk(const Bytes& bytes, size_t at) {
  Chunk chunk;
  chunk.header = at;
  chunk.id = Tag(bytes, at);
  chunk.size = Dword(bytes, at + 4);
  chunk.data = at + 8;
  // EXPECT, not ASSERT, so a bad size is reported and parsing goes on.
  EXPECT_LE(chunk.data + chunk.size, bytes.size()) << chunk.id << " runs past the file";
  if (chunk.id != "RIFF" && chunk.id != "LIST") return chunk;
  chunk.form = Tag(bytes, chunk.data);
  size_t end = chunk.data + chunk.size;
  // data moves past the form, so for a list it is where the first child starts.
  chunk.data += 4;
  // Stops when fewer than 8 bytes remain before the list's end, so no partial header is read as a
  // chunk.
  for (size_t child = chunk.data; child + 8 <= end;) {
    chunk.children.push_back(ReadChunk(bytes, child));
    // Odd sizes are padded to even: a 'strn' of size 3 takes 8 + 3 + 1 = 12 bytes.
    child += 8 + chunk.children.back().size + (chunk.children.back().size & 1);
  }
  return chunk;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An 8-bit image format: the header and a palette whose entry i is (i, 255 - i, 3i).
Bytes Format8(LONG width, LONG height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 8;
  // Rows are padded to four bytes: 12 by 2 gives 24 bytes, and 13 by 2 gives 32.
  header.biSizeImage = static_cast<DWORD>((width + 3) / 4 * 4 * height);
  header.biClrUsed = 256;
  Bytes format(sizeof header + 1024);
  memcpy(format.data(), &header, sizeof header);
  for (int i = 0; i < 256; ++i) {
    // Palette entries are stored blue, green, red, reserved, so byte 40 + 4i is blue (3i) and byte
    // 42 + 4i is red (i).
    format[40 + 4 * i] = static_cast<BYTE>(3 * i);
    format[41 + 4 * i] = static_cast<BYTE>(255 - i);
    format[42 + 4 * i] = static_cast<BYTE>(i);
  }
  return format;
}

// Width 61 gives 64, and width 1 gives 4.
LONG Stride(LONG width) { return (width + 3) / 4 * 4; }

class AviFileTest : public avitest::AviServicesTest {
 protected:
  void SetUp() override {
    AviServicesTest::SetUp();
    // Each test gets its own file named after it, and any file left from before is removed first.
    path_ = ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".avi";
    fs::remove(path_);
  }

  // Opens the file and a video stream of rate frames a second.
  HRESULT OpenStream(LONG width, LONG height, DWORD rate, const char* name = "") {
    // Paired with AVIFileExit in ReleaseAll.
    AVIFileInit();
    HRESULT result = AVIFileOpenA(&file_, path_.c_str(), OF_WRITE | OF_CREATE, nullptr);
    if (result != AVIERR_OK) return result;
    AVISTREAMINFOA info{};
    info.fccType = streamtypeVIDEO;
    // Scale 1 and rate r make r frames a second; 25 gives the 40000 microseconds checked in
    // 'avih'.
    info.dwScale = 1;
    info.dwRate = rate;
    // One uncompressed frame: 12 by 2 gives 24.
    info.dwSuggestedBufferSize = static_cast<DWORD>(Stride(width) * height);
    info.rcFrame = {0, 0, width, height};
    snprintf(info.szName, sizeof info.szName, "%s", name);
    return AVIFileCreateStreamA(file_, &raw_, &info);
  }

  // The compressor choice answered by the script line, then the compressed stream.
  HRESULT Compress(const std::string& answer) {
    // The script line answers the compressor dialog with a compressor code or with cancel.
    standin::StartScript(standin::Script().Line("avi " + answer));
    AVICOMPRESSOPTIONS options{};
    LPAVICOMPRESSOPTIONS chosen[1] = {&options};
    // FALSE from the dialog is reported as a user abort, and no compressed stream is made.
    if (AVISaveOptions(nullptr, ICMF_CHOOSE_KEYFRAME | ICMF_CHOOSE_DATARATE, 1, &raw_, chosen) != TRUE)
      return AVIERR_USERABORT;
    return AVIMakeCompressedStream(&compressed_, raw_, &options, nullptr);
  }

  HRESULT WriteFrames(PAVISTREAM stream, const Bytes& format, const std::vector<Bytes>& frames) {
    // If the format fails, every write is skipped and the format's error is returned.
    HRESULT result = AVIStreamSetFormat(stream, 0, const_cast<BYTE*>(format.data()), static_cast<LONG>(format.size()));
    // Frame i goes to position i as a key frame; the first failure stops the loop and is returned.
    for (size_t i = 0; i < frames.size() && result == AVIERR_OK; ++i)
      result = AVIStreamWrite(stream, static_cast<LONG>(i), 1, const_cast<BYTE*>(frames[i].data()),
                              static_cast<LONG>(frames[i].size()), AVIIF_KEYFRAME, nullptr, nullptr);
    return result;
  }

  void ReleaseAll() {
    AVIStreamRelease(raw_);
    AVIStreamRelease(compressed_);
    AVIFileRelease(file_);
    // Nulled so that a second ReleaseAll in the same test, as in the failure loops, does not
    // release these handles again.
    raw_ = compressed_ = nullptr;
    file_ = nullptr;
    AVIFileExit();
  }

  // Writes frames of width x height through the compressor and closes the file.
  void WriteAvi(const std::string& compressor, LONG width, LONG height, const std::vector<Bytes>& frames,
                const char* name = "") {
    // An ASSERT here ends only this helper, not the test that called it.
    ASSERT_EQ(OpenStream(width, height, 25, name), AVIERR_OK);
    ASSERT_EQ(Compress(compressor), AVIERR_OK);
    EXPECT_EQ(WriteFrames(compressed_, Format8(width, height), frames), AVIERR_OK);
    ReleaseAll();
  }

  std::string path_;
  PAVIFILE file_ = nullptr;
  PAVISTREAM raw_ = nullptr;
  PAVISTREAM compressed_ = nullptr;
};

std::vector<Bytes> NumberedFrames(LONG width, LONG height, int count) {
  std::vector<Bytes> frames;
  for (int f = 0; f < count; ++f) {
    Bytes frame(Stride(width) * height);
    // Byte i of frame f is 7f + i modulo 256, so the frames differ: frame 1 starts 7, 8, 9.
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<BYTE>(f * 7 + i);
    frames.push_back(frame);
  }
  return frames;
}

TEST_F(AviFileTest, UncompressedFramesMakeACompleteRiffAvi) {
  std::vector<Bytes> frames = NumberedFrames(12, 2, 3);
  WriteAvi("DIB", 12, 2, frames, "ab");
  Bytes bytes = ReadFile(path_);
  ASSERT_GT(bytes.size(), 12u);
  Chunk riff = ReadChunk(bytes, 0);
  EXPECT_EQ(riff.id, "RIFF");
  EXPECT_EQ(riff.form, "AVI ");
  // The RIFF size counts everything after its 8-byte header.
  EXPECT_EQ(riff.size, bytes.size() - 8);

  const Chunk* header = riff.Find("hdrl");
  ASSERT_NE(header, nullptr);
  const Chunk* main = header->Find("avih");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->size, 56u);
  EXPECT_EQ(Dword(bytes, main->data), 40000u);      // microseconds a frame at 25 a second
  EXPECT_EQ(Dword(bytes, main->data + 12), 0x10u);  // has an index
  EXPECT_EQ(Dword(bytes, main->data + 16), 3u);     // frames
  EXPECT_EQ(Dword(bytes, main->data + 24), 1u);     // streams
  EXPECT_EQ(Dword(bytes, main->data + 32), 12u);    // width
  EXPECT_EQ(Dword(bytes, main->data + 36), 2u);     // height

  const Chunk* list = header->Find("strl");
  ASSERT_NE(list, nullptr);
  const Chunk* stream = list->Find("strh");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(Tag(bytes, stream->data), "vids");
  EXPECT_EQ(Tag(bytes, stream->data + 4), "DIB ");
  EXPECT_EQ(Dword(bytes, stream->data + 20), 1u);   // scale
  EXPECT_EQ(Dword(bytes, stream->data + 24), 25u);  // rate
  EXPECT_EQ(Dword(bytes, stream->data + 32), 3u);   // length
  EXPECT_EQ(Dword(bytes, stream->data + 36), 24u);  // suggested buffer
  EXPECT_EQ(Word(bytes, stream->data + 52), 12u);   // frame right
  EXPECT_EQ(Word(bytes, stream->data + 54), 2u);    // frame bottom
  const Chunk* format = list->Find("strf");
  ASSERT_NE(format, nullptr);
  // The 'strf' holds the format exactly as it was set, palette included.
  EXPECT_EQ(Bytes(bytes.begin() + format->data, bytes.begin() + format->data + format->size), Format8(12, 2));
  const Chunk* name = list->Find("strn");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->size, 3u);
  EXPECT_EQ(Tag(bytes, name->data), std::string("ab\0\0", 4));  // the odd chunk is padded

  const Chunk* movi = riff.Find("movi");
  const Chunk* index = riff.Find("idx1");
  ASSERT_NE(movi, nullptr);
  ASSERT_NE(index, nullptr);
  // Three frames make three 'movi' children and three 16-byte index entries.
  ASSERT_EQ(movi->children.size(), 3u);
  ASSERT_EQ(index->size, 3u * 16);
  for (size_t i = 0; i < 3; ++i) {
    const Chunk& data = movi->children[i];
    // "00db" means stream 0, uncompressed data.
    EXPECT_EQ(data.id, "00db");
    EXPECT_EQ(Bytes(bytes.begin() + data.data, bytes.begin() + data.data + data.size), frames[i]);
    size_t entry = index->data + 16 * i;
    EXPECT_EQ(Tag(bytes, entry), "00db");
    EXPECT_EQ(Dword(bytes, entry + 4), static_cast<DWORD>(AVIIF_KEYFRAME));
    EXPECT_EQ(Dword(bytes, entry + 8), data.header - (movi->data - 4));  // from the 'movi' tag
    EXPECT_EQ(Dword(bytes, entry + 12), 24u);
  }
}

struct RleCase {
  const char* name;
  LONG width;
  // Gives row y of a frame of the given width.
  std::vector<BYTE> (*row)(LONG width, LONG y);
};

std::vector<BYTE> OneColour(LONG width, LONG) { return std::vector<BYTE>(width, 5); }
std::vector<BYTE> AllDifferent(LONG width, LONG y) {
  std::vector<BYTE> row(width);
  for (LONG x = 0; x < width; ++x) row[x] = static_cast<BYTE>((x + y) % 251);
  return row;
}
std::vector<BYTE> Mixed(LONG width, LONG y) {
  std::vector<BYTE> row(width);
  static const BYTE pattern[] = {1, 1, 2, 3, 3, 3, 4, 5, 6, 7, 7, 0, 1, 0};
  // The 14-entry pattern is shifted by y, so rows differ and runs of one, two and three pixels
  // occur.
  for (LONG x = 0; x < width; ++x) row[x] = pattern[(x + y) % sizeof pattern];
  return row;
}
// Codes to as many bytes as the uncompressed row: (1, a) (1, b) (6, a) (0, 0).
std::vector<BYTE> UncompressedSize(LONG width, LONG y) {
  std::vector<BYTE> row(width, static_cast<BYTE>(y + 2));
  row[1] = 1;
  return row;
}
std::vector<BYTE> LinesOnGrey(LONG width, LONG y) {
  std::vector<BYTE> row(width, 0);
  // Puts a 1 on every fifth pixel of a 0 row, starting at y mod 3.
  for (LONG x = y % 3; x < width; x += 5) row[x] = 1;
  return row;
}

// Runs and stretches longer than one code can carry, odd stretches, single
// pixels and a width of one.
TEST_F(AviFileTest, RunLengthFramesDecodeBackInOutsideTools) {
  // Widths of 300 make runs and stretches longer than one code can carry.
  const RleCase cases[] = {{"one colour", 300, OneColour}, {"all different", 300, AllDifferent},
                           {"mixed", 61, Mixed},           {"lines on grey", 33, LinesOnGrey},
                           {"one pixel wide", 1, Mixed},   {"as long as uncompressed", 8, UncompressedSize}};
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LONG height = 3;
    std::vector<Bytes> frames(2, Bytes(Stride(c.width) * height));
    for (int f = 0; f < 2; ++f)
      for (LONG y = 0; y < height; ++y) {
        // Row y of frame f takes the row for y + f, so the two frames differ.
        std::vector<BYTE> row = c.row(c.width, y + f);
        std::copy(row.begin(), row.end(), frames[f].begin() + y * Stride(c.width));
      }
    WriteAvi("MRLE", c.width, height, frames);

    Bytes bytes = ReadFile(path_);
    Chunk riff = ReadChunk(bytes, 0);
    const Chunk* list = riff.Find("hdrl")->Find("strl");
    EXPECT_EQ(Tag(bytes, list->Find("strh")->data + 4), "MRLE");
    // Offset 16 of the BITMAPINFOHEADER is biCompression.
    EXPECT_EQ(Dword(bytes, list->Find("strf")->data + 16), static_cast<DWORD>(BI_RLE8));
    // "00dc" means compressed data.
    for (const Chunk& data : riff.Find("movi")->children) EXPECT_EQ(data.id, "00dc");

    std::string error;
    auto decoded = avitest::DecodeRgbFrames(path_, c.width, height, &error);
    ASSERT_EQ(decoded.size(), 2u) << error;
    // Format8's palette is the same at any size, so a 1 by 1 format supplies it.
    Bytes palette = Format8(1, 1);
    for (int f = 0; f < 2; ++f)
      for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < c.width; ++x) {
          BYTE index = frames[f][(height - 1 - y) * Stride(c.width) + x];  // bottom-up in the DIB
          const BYTE* rgb = &decoded[f][(y * c.width + x) * 3];
          // ffmpeg's rgb24 is red, green, blue, while the palette holds blue, green, red.
          ASSERT_EQ(rgb[0], palette[42 + 4 * index]) << "frame " << f << " x " << x << " y " << y;
          ASSERT_EQ(rgb[1], palette[41 + 4 * index]);
          ASSERT_EQ(rgb[2], palette[40 + 4 * index]);
        }
  }
}

TEST_F(AviFileTest, OutsideToolsSeeOnePalettisedStreamOfKeyFrames) {
  // Each compressor is paired with the codec name ffprobe is expected to report for it.
  const char* compressors[][2] = {{"DIB", "rawvideo"}, {"MRLE", "msrle"}};
  for (auto& compressor : compressors) {
    SCOPED_TRACE(compressor[0]);
    WriteAvi(compressor[0], 20, 6, NumberedFrames(20, 6, 4));
    avitest::ProbedVideo video = avitest::ExpectPalettisedKeyFrames(path_, 20, 6, "25/1", 4);
    EXPECT_EQ(video.codec, compressor[1]);
  }
}

TEST_F(AviFileTest, FramesGoToTheFileAsTheyComeAndTheIndexAtTheLastRelease) {
  ASSERT_EQ(OpenStream(4, 1, 10), AVIERR_OK);
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(fs::file_size(path_), 0u);
  ASSERT_EQ(Compress("DIB"), AVIERR_OK);
  ASSERT_EQ(WriteFrames(compressed_, Format8(4, 1), NumberedFrames(4, 1, 2)), AVIERR_OK);
  // Frames of 4 by 1 are 4 bytes, in chunks of 12.
  const uintmax_t headersAndFrames = 1248 + 2 * 12;
  EXPECT_EQ(fs::file_size(path_), headersAndFrames);
  EXPECT_EQ(Dword(ReadFile(path_), 4), 0u);  // the RIFF size is not known yet
  EXPECT_EQ(AVIFileRelease(file_), 1u);      // the raw stream still holds the file
  file_ = nullptr;
  AVIStreamRelease(raw_);
  raw_ = nullptr;
  EXPECT_EQ(fs::file_size(path_), headersAndFrames);  // and the compressed stream the raw one
  AVIStreamRelease(compressed_);
  compressed_ = nullptr;
  Bytes bytes = ReadFile(path_);
  // The last release adds 'idx1': an 8-byte header and 16 bytes a frame.
  EXPECT_EQ(bytes.size(), headersAndFrames + 8 + 2 * 16);
  EXPECT_EQ(Dword(bytes, 4), bytes.size() - 8);
  // Empty, since the file was finished.
  EXPECT_EQ(standin::avi::ReleaseError(), "");
  AVIFileExit();
}

// Headers of 1248 bytes, frames of 40 in chunks of 48, an index of 8 and
// 16 a frame. The write that does not fit fails and leaves the file ending
// after the frames before it; a release that cannot finish the file removes
// it and keeps the reason.
TEST_F(AviFileTest, AFullDiskFailsTheWriteThatDoesNotFit) {
  // Frames of 4 by 10 are 40 bytes in 48-byte chunks. Case two, 1248 + 96 + 46 = 1390, has no room
  // for a third chunk (to 1392) but has room for two index entries (8 + 32, to 1384). Case three,
  // 1412, takes three chunks (to 1392) but not their index (to 1448). Case four allows exactly
  // 1448.
  const struct {
    const char* name;
    rlim_t limit;
    int framesWritten;
    bool finished;
  } cases[] = {
      {"no room for the headers", 1000, 0, false},
      {"room for two frames and their index", 1248 + 2 * 48 + 40 + 6, 2, true},
      {"room for the frames, not the index", 1248 + 3 * 48 + 20, 3, false},
      {"room for everything", 1248 + 3 * 48 + 56, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path_);
    int written = 0;
    HRESULT result = AVIERR_OK;
    {
      // Scoped so the limit is lifted before the file is read below.
      DiskFullAfter full(c.limit);
      ASSERT_EQ(OpenStream(4, 10, 10), AVIERR_OK);
      ASSERT_EQ(Compress("DIB"), AVIERR_OK);
      // Sets the format with no frames; the loop below writes frames one by one to count those
      // that get through.
      ASSERT_EQ(WriteFrames(compressed_, Format8(4, 10), {}), AVIERR_OK);
      for (const Bytes& frame : NumberedFrames(4, 10, 3)) {
        result = AVIStreamWrite(compressed_, written, 1, const_cast<BYTE*>(frame.data()), 40, AVIIF_KEYFRAME, nullptr,
                                nullptr);
        if (result != AVIERR_OK) break;
        ++written;
      }
      ReleaseAll();
    }
    // Ends this case's script, as TearDown runs only once after the whole loop; its result is not
    // checked here.
    standin::FinishScript();
    EXPECT_EQ(written, c.framesWritten);
    // Fewer than three frames means the loop broke on a failed write.
    EXPECT_EQ(result, c.framesWritten < 3 ? AVIERR_FILEWRITE : AVIERR_OK);
    std::string releaseError = standin::avi::ReleaseError();
    ASSERT_EQ(fs::exists(path_), c.finished) << releaseError;
    if (!c.finished) {
      // "File too large" is the text for EFBIG, which writes get once they pass the limit.
      EXPECT_EQ(releaseError, path_ + ": the AVI file could not be finished (File too large) and was removed");
      continue;
    }
    EXPECT_EQ(releaseError, "");
    Bytes bytes = ReadFile(path_);
    Chunk riff = ReadChunk(bytes, 0);
    EXPECT_EQ(riff.size, bytes.size() - 8);
    EXPECT_EQ(riff.Find("movi")->children.size(), size_t(c.framesWritten));
    // The index has 16 bytes for each frame written.
    EXPECT_EQ(riff.Find("idx1")->size, 16u * c.framesWritten);
  }
}

TEST_F(AviFileTest, CallsAreJournaled) {
  WriteAvi("DIB", 4, 1, NumberedFrames(4, 1, 2));
  const standin::avi::Journal& calls = standin::avi::Calls();
  ASSERT_EQ(calls.saveOptions.size(), 1u);
  EXPECT_EQ(calls.saveOptions[0].owner, nullptr);
  // The journal keeps AVISaveOptions' arguments as Compress passed them.
  EXPECT_EQ(calls.saveOptions[0].flags, static_cast<UINT>(ICMF_CHOOSE_KEYFRAME | ICMF_CHOOSE_DATARATE));
  EXPECT_EQ(calls.saveOptions[0].streamCount, 1);
  ASSERT_EQ(calls.formats.size(), 1u);
  EXPECT_EQ(calls.formats[0].format, Format8(4, 1));
  // Each write is 4 bytes: a stride of 4 times a height of 1.
  avitest::ExpectKeyFrameWrites(2, 4);
}

TEST_F(AviFileTest, OpeningChecksTheNameModeAndFolder) {
  struct Case {
    std::string path;
    UINT mode;
    HRESULT result;
  } cases[] = {
      {::testing::TempDir() + "movie.AVI", OF_WRITE | OF_CREATE, AVIERR_OK},
      {::testing::TempDir() + "movie.mov", OF_WRITE | OF_CREATE, REGDB_E_CLASSNOTREG},
      {::testing::TempDir() + "movie", OF_WRITE | OF_CREATE, REGDB_E_CLASSNOTREG},
      {::testing::TempDir() + "movie.avi", OF_READ, AVIERR_UNSUPPORTED},
      {::testing::TempDir() + "no-such-folder/movie.avi", OF_WRITE | OF_CREATE, AVIERR_FILEOPEN},
  };
  // One init serves every case.
  AVIFileInit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The handle starts non-null, so the check below shows that a failing open sets it to null.
    PAVIFILE file = reinterpret_cast<PAVIFILE>(1);
    EXPECT_EQ(AVIFileOpenA(&file, c.path.c_str(), c.mode, nullptr), c.result);
    EXPECT_EQ(file == nullptr, c.result != AVIERR_OK);
    AVIFileRelease(file);
  }
  AVIFileExit();
}

TEST_F(AviFileTest, CompressorChoiceAndFormatsAreChecked) {
  ASSERT_EQ(OpenStream(4, 2, 10), AVIERR_OK);
  // Cancel gives a user abort and an unknown code gives no compressor; neither makes a stream.
  EXPECT_EQ(Compress("cancel"), AVIERR_USERABORT);
  EXPECT_EQ(Compress("XVID"), AVIERR_NOCOMPRESSOR);
  EXPECT_EQ(compressed_, nullptr);
  // The code matches in lower case too.
  ASSERT_EQ(Compress("mrle"), AVIERR_OK);

  Bytes frame(8);
  EXPECT_EQ(AVIStreamWrite(compressed_, 0, 1, frame.data(), 8, AVIIF_KEYFRAME, nullptr, nullptr),
            AVIERR_BADFORMAT);  // no format yet
  Bytes format = Format8(4, 2);
  auto header = reinterpret_cast<BITMAPINFOHEADER*>(format.data());
  header->biBitCount = 24;
  header->biClrUsed = 0;
  EXPECT_EQ(AVIStreamSetFormat(compressed_, 0, format.data(), 40), AVIERR_BADFORMAT);  // RLE takes 8 bits
  format = Format8(4, 2);
  EXPECT_EQ(AVIStreamSetFormat(compressed_, 0, format.data(), 40 + 1000), AVIERR_BADFORMAT);  // palette cut
  EXPECT_EQ(AVIStreamSetFormat(compressed_, 0, format.data(), 40 + 1024), AVIERR_OK);

  // The next position is 0, so position 1 is refused.
  EXPECT_EQ(AVIStreamWrite(compressed_, 1, 1, frame.data(), 8, 0, nullptr, nullptr), AVIERR_BADPARAM);
  // One frame of 4 by 2 is 8 bytes, so 7 is refused.
  EXPECT_EQ(AVIStreamWrite(compressed_, 0, 1, frame.data(), 7, 0, nullptr, nullptr), AVIERR_BADSIZE);
  LONG samples = 0, bytes = 0;
  EXPECT_EQ(AVIStreamWrite(compressed_, 0, 1, frame.data(), 8, 0, &samples, &bytes), AVIERR_OK);
  EXPECT_EQ(samples, 1);
  // Two rows of one run, end of line and end of bitmap make 8 bytes, the
  // uncompressed size, so a move by nothing leads.
  EXPECT_EQ(bytes, 12);
  // The format cannot change once a frame is written.
  EXPECT_EQ(AVIStreamSetFormat(compressed_, 0, format.data(), 40 + 1024), AVIERR_UNSUPPORTED);
  ReleaseAll();
}

TEST_F(AviFileTest, FailuresComeOnRequestOnce) {
  const char* functions[] = {"AVIFileOpenA", "AVIFileCreateStreamA", "AVIMakeCompressedStream", "AVIStreamSetFormat",
                             "AVIStreamWrite"};
  for (const char* function : functions) {
    SCOPED_TRACE(function);
    // Only the next call to that function fails; the chain stops at the first failed step and
    // returns its error.
    standin::avi::FailNextCall(function, AVIERR_FILEWRITE);
    HRESULT result = OpenStream(4, 1, 10);
    if (result == AVIERR_OK) result = Compress("DIB");
    if (result == AVIERR_OK) result = WriteFrames(compressed_, Format8(4, 1), NumberedFrames(4, 1, 1));
    EXPECT_EQ(result, AVIERR_FILEWRITE);
    ReleaseAll();
    standin::FinishScript();
    // A failed step may leave a file behind.
    fs::remove(path_);
    EXPECT_EQ(OpenStream(4, 1, 10), AVIERR_OK);  // the next call goes through
    ReleaseAll();
  }
}

TEST_F(AviFileTest, TheWriteOfFrameKFailsOnRequest) {
  // Frame 2, counting from 0, fails: its write is journaled as the third, while only two chunks
  // reach the file.
  standin::avi::FailFrameWrite(2, AVIERR_FILEWRITE);
  ASSERT_EQ(OpenStream(4, 1, 10), AVIERR_OK);
  ASSERT_EQ(Compress("DIB"), AVIERR_OK);
  EXPECT_EQ(WriteFrames(compressed_, Format8(4, 1), NumberedFrames(4, 1, 4)), AVIERR_FILEWRITE);
  EXPECT_EQ(standin::avi::Calls().writes.size(), 3u);
  ReleaseAll();
  Chunk riff = ReadChunk(ReadFile(path_), 0);
  EXPECT_EQ(riff.Find("movi")->children.size(), 2u);
}

TEST_F(AviFileTest, VersionIsConfigurable) {
  // The version's high word is 0x010A unless it is set.
  EXPECT_EQ(HIWORD(VideoForWindowsVersion()), 0x010A);
  // The whole DWORD is set, so its high word becomes 0x0109.
  standin::avi::SetVersion(0x01090000);
  EXPECT_EQ(HIWORD(VideoForWindowsVersion()), 0x0109);
}

TEST_F(AviFileTest, TheCompressorChoiceNeedsAnAnswer) {
  ASSERT_EQ(OpenStream(4, 1, 10), AVIERR_OK);
  // The script offers a message where the dialog expects a line.
  standin::StartScript(standin::Script().Message("ok"));
  AVICOMPRESSOPTIONS options{};
  LPAVICOMPRESSOPTIONS chosen[1] = {&options};
  EXPECT_EQ(AVISaveOptions(nullptr, 0, 1, &raw_, chosen), FALSE);
  // The mismatch is reported with the script line it happened at.
  EXPECT_NE(standin::FinishScript().find("line 1"), std::string::npos);
  // A compressor code longer than four characters is refused when the script starts.
  EXPECT_THROW(standin::StartScript(standin::Script().Line("avi TOOLONG")), std::runtime_error);
  ReleaseAll();
}

}  // namespace
