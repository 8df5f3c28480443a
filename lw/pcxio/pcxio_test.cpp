/*
 * Tests a loadable image module for the Paintbrush (.pcx) format through a test host. Each test
 * builds PCX bytes by hand or an Image in memory, activates the module's ImageLoader or ImageSaver
 * server on a temporary file, and compares the result codes, the recorded sink calls and the image
 * or file bytes with what the format requires. The Pcx fixture loads the module for each test, and
 * its Run method is the one path into the host: Load first writes bytes to a temporary file, while
 * Save points the host at an output path. PcxFile and CodeEachByte build input files field by
 * field, so a test can change one header field at a time. The last tests check the saver and
 * loader against ImageMagick and the command-line host.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "lwhost.h"
#include "testtools.h"

namespace lwhost {
namespace {

using Bytes = std::vector<uint8_t>;

// MODULE_DIR is a macro, so this path is fixed at compile time; the fixture and the command-line
// test both use it.
const std::string kModule = std::string(MODULE_DIR) + "/pcxio.p";
// The server name that both classes are offered under and that every activation asks for.
const char kServer[] = "Paintbrush(.pcx)";

// Reads a whole file as bytes; a file that cannot be opened gives an empty vector, since the
// stream iterators then meet at once.
Bytes Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes in binary mode and replaces any earlier content; the temporary stream closes at the end
// of the statement, so the file is complete before the next line runs.
void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// True when the file can be opened for reading; used to show that failed saves leave no output
// behind.
bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Stores a 16-bit word low byte first, as the PCX header holds it. A negative value keeps its low
// 16 bits in two's complement, so -32768 is written as 00 80.
void PutWord(Bytes& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
}

// Reads a word back as unsigned, 0 to 65535; the tests only read non-negative values with it.
int Word(const Bytes& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

// The test's own coding: every byte as a run of one, which the format allows
// for any value.
Bytes CodeEachByte(const Bytes& raw) {
  // For example {7, 0xC5} becomes C1 07 C1 C5, twice the raw length; the loader tests depend only
  // on the decoder accepting this, not on compact output.
  Bytes coded;
  for (uint8_t value : raw) {
    coded.push_back(0xC1);
    coded.push_back(value);
  }
  return coded;
}

// A PCX file made field by field: the header, the coded data as given, and
// a palette trailer when one is set.
struct PcxFile {
  // These defaults form a header the loader accepts: manufacturer 10, version 5, coding 1, 8 bits
  // per pixel in one plane.
  int manufacturer = 10, version = 5, encoding = 1, bits = 8, planes = 1;
  // The window is inclusive at both ends, so width is xMax - xMin + 1 and height is yMax - yMin +
  // 1.
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0, bytesPerLine = 0;
  // The 16-colour header palette, 48 bytes placed at offset 16; it stays zero unless a test fills
  // it.
  Bytes palette16 = Bytes(48);
  Bytes data;
  Bytes trailer;  // 768 bytes when present

  // Every header byte not set here stays zero, offset 64 and everything from 68 on among them. The
  // data is appended exactly as given, and the 0x0C mark and trailer only when a trailer is set;
  // nothing is checked, so tests can write broken files on purpose.
  Bytes Encode() const {
    Bytes bytes(128);
    bytes[0] = static_cast<uint8_t>(manufacturer);
    bytes[1] = static_cast<uint8_t>(version);
    bytes[2] = static_cast<uint8_t>(encoding);
    bytes[3] = static_cast<uint8_t>(bits);
    PutWord(bytes, 4, xMin);
    PutWord(bytes, 6, yMin);
    PutWord(bytes, 8, xMax);
    PutWord(bytes, 10, yMax);
    std::copy(palette16.begin(), palette16.end(), bytes.begin() + 16);
    bytes[65] = static_cast<uint8_t>(planes);
    PutWord(bytes, 66, bytesPerLine);
    bytes.insert(bytes.end(), data.begin(), data.end());
    if (!trailer.empty()) {
      bytes.push_back(0x0C);
      bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    }
    return bytes;
  }
};

// A palette of 256 colours, each different: entry i is (i, 255 - i, i * 7).
Bytes Palette256() {
  Bytes palette;
  for (int i = 0; i < 256; ++i) {
    palette.push_back(static_cast<uint8_t>(i));
    palette.push_back(static_cast<uint8_t>(255 - i));
    // The cast wraps i * 7 modulo 256, so entry 200 has blue 1400 mod 256 = 120.
    palette.push_back(static_cast<uint8_t>(i * 7));
  }
  return palette;
}

// An 8-bit, one-plane image of 3 x 2 with its trailer.
PcxFile IndexedFile() {
  PcxFile file;
  file.xMax = 2;
  file.yMax = 1;
  file.bytesPerLine = 3;
  // Rows decode to {0, 200, 255} and {7, 7, 9}: three bytes per line, with no padding.
  file.data = CodeEachByte({0, 200, 255, 7, 7, 9});
  file.trailer = Palette256();
  return file;
}

// IndexedFile() with one change made.
template <typename Change>
PcxFile IndexedFileWith(Change change) {
  PcxFile file = IndexedFile();
  change(file);
  return file;
}

// Turns a braced list into a vector so it can go into EXPECT_EQ, whose macro arguments would
// otherwise be split at the list's commas.
std::vector<std::string> Expected(std::vector<std::string> calls) { return calls; }

// What one activation left behind: the activation result, the image result the module reported,
// the image as the host ended with it, the sink calls in order, and the size of the host's sinks
// list.
struct Outcome {
  int result;
  int imageResult;
  Image image;
  std::vector<std::string> calls;
  int sinks;
};

class Pcx : public ::testing::Test {
 protected:
  Pcx() : module_(kModule) {}

  // Activates one server on one file, at version 1 unless told otherwise, and copies out what the
  // host recorded.
  Outcome Run(const char* serverClass, const std::string& file, Image image = Image(), Script script = Script(),
              int version = 1) {
    Host host(std::move(script));
    host.imageFile = file;
    host.image = std::move(image);
    Outcome outcome;
    outcome.result = host.Activate(module_, serverClass, kServer, version);
    outcome.imageResult = host.imageResult;
    outcome.image = host.image;
    outcome.calls = host.imageCalls;
    outcome.sinks = static_cast<int>(host.sinks.size());
    // No activation may leave lookups or problems on the host. The message after the second check
    // is only built when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(host.lookups.empty());
    EXPECT_TRUE(host.problems.empty()) << host.problems.front();
    return outcome;
  }

  // Each load starts from exactly the given bytes, and the temporary file is removed once the host
  // is done with it.
  Outcome Load(const Bytes& bytes, Script script = Script()) {
    std::string path = TempPath("load.pcx");
    WriteBytes(path, bytes);
    Outcome outcome = Run("ImageLoader", path, Image(), script);
    std::remove(path.c_str());
    return outcome;
  }

  // The saver gets the image through host.image and writes to path; the caller must remove the
  // file.
  Outcome Save(const Image& image, const std::string& path, Script script = Script()) {
    return Run("ImageSaver", path, image, script);
  }

  Module module_;
};

// Splits a flat RGB buffer into rows of width * 3 bytes; pixels must hold at least width * height
// * 3 bytes.
Image RgbImageOf(int width, int height, const Bytes& pixels) {
  Image image;
  image.kind = RgbImage;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y)
    image.rows.emplace_back(pixels.begin() + y * width * 3, pixels.begin() + (y + 1) * width * 3);
  return image;
}

// Height comes from the number of rows; row lengths are not compared with width.
Image PaletteImageOf(int width, const std::vector<Bytes>& rows, std::vector<std::array<uint8_t, 3>> palette) {
  Image image;
  image.kind = PaletteImage;
  image.width = width;
  image.height = static_cast<int>(rows.size());
  image.rows = rows;
  image.palette = std::move(palette);
  return image;
}

// A test image with colours that code poorly: a ramp in red, a step in green.
Image RampImage(int width, int height) {
  Bytes pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The red ramp runs from 0 at the left to 255 at the right; width must be at least 2, or
      // this divides by zero.
      pixels.push_back(static_cast<uint8_t>(x * 255 / (width - 1)));
      pixels.push_back(static_cast<uint8_t>(x < width / 2 ? 0xC0 : 0x10));
      // y * 40 wraps from y = 7 on; the tests use at most four rows.
      pixels.push_back(static_cast<uint8_t>(y * 40));
    }
  return RgbImageOf(width, height, pixels);
}

// The module record's words are checked by the host as it loads the module.
TEST_F(Pcx, StartsAndOffersItsServers) {
  EXPECT_EQ(module_.startupResult(), 4);
  // Both servers are offered under the same name, with the loader listed before the saver.
  EXPECT_EQ(ServerLines(module_),
            (std::vector<std::string>{"\"ImageLoader\" \"Paintbrush(.pcx)\"", "\"ImageSaver\" \"Paintbrush(.pcx)\""}));
}

TEST_F(Pcx, AcceptsVersionOneOnlyAndLeavesTheRequestAlone) {
  std::string path = TempPath("version.pcx");
  WriteBytes(path, IndexedFile().Encode());
  // Versions just below and just above 1 must be refused by both classes without any sink call.
  for (const char* serverClass : {"ImageLoader", "ImageSaver"})
    for (int version : {0, 2}) {
      Outcome outcome = Run(serverClass, path, RampImage(4, 2), Script(), version);
      EXPECT_EQ(outcome.result, ActivateWrongVersion);
      EXPECT_EQ(outcome.imageResult, -1);
      EXPECT_TRUE(outcome.calls.empty());
    }
  // The file is unchanged, so a refused saver must not even open its output.
  EXPECT_EQ(Slurp(path), IndexedFile().Encode());
  std::remove(path.c_str());
}

TEST_F(Pcx, LoadsAnIndexedImageWithItsTrailer) {
  Outcome outcome = Load(IndexedFile().Encode());
  EXPECT_EQ(outcome.result, ActivateDone);
  EXPECT_EQ(outcome.imageResult, ImageOk);
  EXPECT_EQ(outcome.image.kind, PaletteImage);
  EXPECT_EQ(outcome.image.width, 3);
  EXPECT_EQ(outcome.image.height, 2);
  EXPECT_EQ(outcome.image.rows, (std::vector<Bytes>{{0, 200, 255}, {7, 7, 9}}));
  ASSERT_EQ(outcome.image.palette.size(), 256u);
  // Entry 200 from Palette256 is (200, 255 - 200, 1400 mod 256).
  EXPECT_EQ(outcome.image.palette[200], (std::array<uint8_t, 3>{200, 55, static_cast<uint8_t>(200 * 7)}));
  // The sink gets the size, then the colour count, then all 256 palette entries in order, before
  // any line; the width of 3 comes from xMax 2 - xMin 0 + 1.
  std::vector<std::string> calls = {"BeginImage 2", "SetImageSize 3 2 0", "SetColorCount 256"};
  for (int i = 0; i < 256; ++i) calls.push_back("SetPaletteEntry " + std::to_string(i));
  for (const char* call : {"PutLine 0", "PutLine 1", "FinishImage 0", "EndImage"}) calls.push_back(call);
  EXPECT_EQ(outcome.calls, calls);
}

TEST_F(Pcx, LoadsThreePlanesAsRgb) {
  PcxFile file;
  file.planes = 3;
  // xMin of -1 shows that the width is measured from xMin, not from zero: -1..0 gives 2 pixels,
  // and yMin 10..yMax 10 gives one row.
  file.xMin = -1;
  file.yMin = 10;
  file.xMax = 0;
  file.yMax = 10;
  file.bytesPerLine = 2;
  // Red, green and blue planes of one row of two pixels, coded as one stream.
  file.data = CodeEachByte({1, 2, 3, 4, 5, 6});
  Outcome outcome = Load(file.Encode());
  EXPECT_EQ(outcome.imageResult, ImageOk);
  EXPECT_EQ(outcome.image.kind, RgbImage);
  // The loader interleaves the planes, so red {1, 2}, green {3, 4} and blue {5, 6} become pixels
  // (1, 3, 5) and (2, 4, 6).
  EXPECT_EQ(outcome.image.rows, (std::vector<Bytes>{{1, 3, 5, 2, 4, 6}}));
  EXPECT_EQ(outcome.calls, Expected({"BeginImage 0", "SetImageSize 2 1 0", "PutLine 0", "FinishImage 0", "EndImage"}));
}

// One-bit images: pixel x takes bit 7 - x mod 8 of byte x / 8 of plane k as
// bit k of its index.
TEST_F(Pcx, LoadsPlanarBitImages) {
  struct Case {
    const char* name;
    int version, planes, width;
    Bytes rowPlanes;  // the planes of the one row, each bytesPerLine = 2 bytes
    Bytes indices;
    std::size_t colours;
  };
  // In the two-plane case, plane 0 is F0 80 and plane 1 is CC 00, so pixel 0 takes bit 1 from
  // each, 1 + 2 = 3, and pixel 8 takes bit 7 of each second byte, 1 + 0 = 1. In the last case each
  // plane has only 16 bits for a width of 20, so pixels 16 to 19 come out as index 0.
  const Case cases[] = {
      {"one plane", 5, 1, 10, {0xA5, 0xC0}, {1, 0, 1, 0, 0, 1, 0, 1, 1, 1}, 2},
      {"two planes", 5, 2, 9, {0xF0, 0x80, 0xCC, 0x00}, {3, 3, 1, 1, 2, 2, 0, 0, 1}, 4},
      {"three planes", 5, 3, 8, {0x80, 0, 0x40, 0, 0x20, 0}, {1, 2, 4, 0, 0, 0, 0, 0}, 8},
      {"four planes of version 2",
       2,
       4,
       16,
       {0xFF, 0x01, 0x0F, 0x01, 0x33, 0x01, 0x55, 0x01},
       {1, 9, 5, 13, 3, 11, 7, 15, 0, 0, 0, 0, 0, 0, 0, 15},
       16},
      {"wider than the bytes", 5, 1, 20, {0xFF, 0xFF}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PcxFile file;
    file.version = c.version;
    file.bits = 1;
    file.planes = c.planes;
    file.xMax = c.width - 1;
    file.bytesPerLine = 2;
    // Header colour bytes are 100, 101, and so on, so header entry n is (100 + 3n, 101 + 3n, 102 +
    // 3n); only the version 2 case uses them.
    for (int i = 0; i < 48; ++i) file.palette16[i] = static_cast<uint8_t>(100 + i);
    file.data = CodeEachByte(c.rowPlanes);
    // Version 5 one-bit files take their colours from the trailer, cut to 2^planes entries: 2 for
    // one plane and 8 for three.
    if (c.version == 5) file.trailer = Palette256();
    Outcome outcome = Load(file.Encode());
    EXPECT_EQ(outcome.imageResult, ImageOk);
    ASSERT_EQ(outcome.image.rows.size(), 1u);
    EXPECT_EQ(outcome.image.rows[0], c.indices);
    ASSERT_EQ(outcome.image.palette.size(), c.colours);
    std::array<uint8_t, 3> last = outcome.image.palette.back();
    // Comparing only the last entry is enough to tell the trailer's (n, 255 - n, 7n) from the
    // header's (100 + 3n, ...).
    int n = static_cast<int>(c.colours) - 1;
    if (c.version == 2)
      EXPECT_EQ(last, (std::array<uint8_t, 3>{uint8_t(100 + 3 * n), uint8_t(101 + 3 * n), uint8_t(102 + 3 * n)}));
    else
      EXPECT_EQ(last, (std::array<uint8_t, 3>{uint8_t(n), uint8_t(255 - n), uint8_t(n * 7)}));
  }
}

// A version 2 file takes the 16 header colours even at 8 bits; the rest are black.
TEST_F(Pcx, Version2TakesTheHeaderPalette) {
  PcxFile file = IndexedFile();
  file.version = 2;
  file.trailer.clear();
  // Byte 45 of the header palette is the red of entry 15, so entry 15 reads (1, 0, 0); entries
  // from 16 on have no source and stay black.
  file.palette16[45] = 1;
  Outcome outcome = Load(file.Encode());
  EXPECT_EQ(outcome.imageResult, ImageOk);
  ASSERT_EQ(outcome.image.palette.size(), 256u);
  EXPECT_EQ(outcome.image.palette[15], (std::array<uint8_t, 3>{1, 0, 0}));
  EXPECT_EQ(outcome.image.palette[200], (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(Pcx, RunCodesAsTheFormatHasThem) {
  // A C0 byte is a run of zero and is dropped on its own, without taking a value byte, so the 05
  // after it is a literal: C0 05 C2 C7 gives 5, C7, C7. Bytes below C0, 3F and BF among them,
  // stand for themselves.
  const struct {
    const char* name;
    Bytes data;
    Bytes row;
  } cases[] = {
      {"runs", {0xC3, 0x09}, {9, 9, 9}},
      {"a zero run is skipped", {0xC0, 0x05, 0xC2, 0xC7}, {5, 0xC7, 0xC7}},
      {"literal bytes", {0x01, 0x3F, 0xBF}, {1, 0x3F, 0xBF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PcxFile file = IndexedFile();
    // yMax of 0 leaves one row of three bytes, so each case's data must decode to exactly three.
    file.yMax = 0;
    file.data = c.data;
    Outcome outcome = Load(file.Encode());
    EXPECT_EQ(outcome.imageResult, ImageOk);
    EXPECT_EQ(outcome.image.rows, (std::vector<Bytes>{c.row}));
  }
}

TEST_F(Pcx, HeadersItDoesNotReadAreNotRecognised) {
  const struct {
    const char* name;
    PcxFile file;
  } cases[] = {
      {"manufacturer", IndexedFileWith([](PcxFile& f) { f.manufacturer = 11; })},
      {"version 3", IndexedFileWith([](PcxFile& f) { f.version = 3; })},
      {"version 0", IndexedFileWith([](PcxFile& f) { f.version = 0; })},
      {"no coding", IndexedFileWith([](PcxFile& f) { f.encoding = 0; })},
      {"4 bits", IndexedFileWith([](PcxFile& f) { f.bits = 4; })},
      {"8 bits in 2 planes", IndexedFileWith([](PcxFile& f) { f.planes = 2; })},
      {"8 bits in 4 planes", IndexedFileWith([](PcxFile& f) { f.planes = 4; })},
      {"1 bit in 5 planes", IndexedFileWith([](PcxFile& f) { f.bits = 1, f.planes = 5; })},
      {"1 bit in no plane", IndexedFileWith([](PcxFile& f) { f.bits = 1, f.planes = 0; })},
  };
  // Each header is turned away before any sink call: manufacturer 11, versions 3 and 0 (while 2
  // and 5 load), coding 0, 4-bit pixels, 8 bits in 2 or 4 planes, and 1 bit in 0 or 5 planes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = Load(c.file.Encode());
    EXPECT_EQ(outcome.result, ActivateDone);
    EXPECT_EQ(outcome.imageResult, ImageNotRecognized);
    EXPECT_TRUE(outcome.calls.empty());
  }
  // A header one byte short of 128, or an empty file, is not recognised either; a missing file
  // gives ImageCannotOpen instead.
  Bytes shortHeader = IndexedFile().Encode();
  shortHeader.resize(127);
  EXPECT_EQ(Load(shortHeader).imageResult, ImageNotRecognized);
  EXPECT_EQ(Load(Bytes()).imageResult, ImageNotRecognized);
  EXPECT_EQ(Run("ImageLoader", TempPath("no-such.pcx")).imageResult, ImageCannotOpen);
}

// Each case: the file, and the sink calls before the load gave up (the
// palette entries left out).
TEST_F(Pcx, BrokenImagesFail) {
  const std::vector<std::string> sized = {"BeginImage 2", "SetImageSize 3 2 0", "SetColorCount 256"};
  // Adds further calls after the three that follow once the header has set the size.
  auto then = [&](std::vector<std::string> more) {
    std::vector<std::string> calls = sized;
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
  };
  // In version 5 the trailer is checked before the size is set, so a missing trailer, even at 1
  // bit, gives only BeginImage and EndImage. Padding the data to 800 bytes of 0D leaves enough
  // bytes for a trailer, but the byte where its 0C mark belongs is 0D.
  const struct {
    const char* name;
    PcxFile file;
    std::vector<std::string> calls;
  } cases[] = {
      {"no trailer", IndexedFileWith([](PcxFile& f) { f.trailer.clear(); }), {"BeginImage 2", "EndImage"}},
      {"no trailer at 1 bit",
       IndexedFileWith([](PcxFile& f) {
         f.bits = 1, f.bytesPerLine = 1, f.data = {0x00, 0x00};
         f.trailer.clear();
       }),
       {"BeginImage 2", "EndImage"}},
      {"wrong trailer mark",
       IndexedFileWith([](PcxFile& f) {
         f.trailer.clear();
         f.data.resize(800, 0x0D);
       }),
       {"BeginImage 2", "EndImage"}},
      {"a run across the row's end", IndexedFileWith([](PcxFile& f) {
         // 01 and then C3 02 make four bytes for a three-byte row; a run may not spill into the
         // next row, so the load fails before PutLine 0.
         f.data = {0x01, 0xC3, 0x02, 0x00};
       }),
       then({"EndImage"})},
      {"a row cut short", IndexedFileWith([](PcxFile& f) {
         // Row 0 decodes from 01 02 03 and is passed on, but row 1 gets only 04 before the file
         // ends.
         f.version = 2, f.data = {0x01, 0x02, 0x03, 0x04};
         f.trailer.clear();
       }),
       then({"PutLine 0", "EndImage"})},
      {"an empty window", IndexedFileWith([](PcxFile& f) { f.xMax = -1; }), {}},
      {"a window turned round", IndexedFileWith([](PcxFile& f) { f.yMin = 5, f.yMax = 4; }), {}},
      {"no bytes per line", IndexedFileWith([](PcxFile& f) { f.bytesPerLine = 0; }), {}},
      {"negative bytes per line", IndexedFileWith([](PcxFile& f) { f.bytesPerLine = -3; }), {}},
      {"the largest window without its data",
       IndexedFileWith([](PcxFile& f) {
         // The widest window, -32768..32767, gives 65536 pixels each way; the size is set and the
         // load then fails for lack of data.
         f.xMin = f.yMin = -32768;
         f.xMax = f.yMax = 32767;
         f.bytesPerLine = 32767;
       }),
       {"BeginImage 2", "SetImageSize 65536 65536 0", "SetColorCount 256", "EndImage"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = Load(c.file.Encode());
    EXPECT_EQ(outcome.result, ActivateDone);
    EXPECT_EQ(outcome.imageResult, ImageFailed);
    std::vector<std::string> calls;
    for (const std::string& call : outcome.calls)
      if (call.rfind("SetPaletteEntry", 0) != 0) calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(Pcx, TheHostCanRefuseOrStopTheImage) {
  Script noSink, stop;
  // When BeginImage fails the loader makes no further call. When the script stops the image, the
  // load still ends with EndImage, and the last line passed before it is PutLine 0.
  noSink.failBeginImage = true;
  stop.stopLine = 1;
  Outcome refused = Load(IndexedFile().Encode(), noSink);
  EXPECT_EQ(refused.imageResult, ImageFailed);
  EXPECT_EQ(refused.calls, Expected({"BeginImage 2"}));
  Outcome stopped = Load(IndexedFile().Encode(), stop);
  EXPECT_EQ(stopped.imageResult, ImageFailed);
  EXPECT_EQ(stopped.calls.back(), "EndImage");
  EXPECT_EQ(stopped.calls[stopped.calls.size() - 2], "PutLine 0");
}

TEST_F(Pcx, SavesRgbAsThreePlanesCodedAsOneStream) {
  std::string path = TempPath("rgb.pcx");
  // Row 0 is three pixels of (1, 2, 3) and row 1 three of (C8, 0, 0).
  Image image = RgbImageOf(3, 2, {1, 2, 3, 1, 2, 3, 1, 2, 3, 0xC8, 0, 0, 0xC8, 0, 0, 0xC8, 0, 0});
  Outcome outcome = Save(image, path);
  EXPECT_EQ(outcome.result, ActivateDone);
  EXPECT_EQ(outcome.imageResult, ImageOk);
  EXPECT_EQ(outcome.calls, Expected({"SetImageSize 3 2 0", "PutLine 0 -> 0", "PutLine 1 -> 0", "FinishImage 0 -> 0"}));
  Bytes bytes = Slurp(path);
  ASSERT_EQ(bytes.size(), 128u + 6 + 4);
  const struct {
    std::size_t at;
    int value;
  } words[] = {{4, 0}, {6, 0}, {8, 2}, {10, 1}, {12, 3}, {14, 2}, {66, 3}, {68, 1}, {70, 0}, {72, 0}};
  // Offsets 8 and 10 hold width - 1 and height - 1, offsets 12 and 14 the width and height, and
  // bytes per line at 66 is 3, the width with no padding.
  for (const auto& w : words) EXPECT_EQ(Word(bytes, w.at), w.value) << "offset " << w.at;
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{10, 5, 1, 8}));
  EXPECT_EQ(bytes[64], 0);
  EXPECT_EQ(bytes[65], 3);
  // Spot checks at both ends of the header palette area and of the header's tail.
  for (std::size_t at : {16u, 63u, 74u, 127u}) EXPECT_EQ(bytes[at], 0) << at;
  // Row 0's planes 111, 222 and 333 give C3 1 C3 2 C3 3. Row 1 gives C3 C8 for red, then one run
  // C6 0 over both zero planes, because each row is coded as one stream across its planes. No
  // trailer follows for RGB.
  EXPECT_EQ(Bytes(bytes.begin() + 128, bytes.end()), (Bytes{0xC3, 1, 0xC3, 2, 0xC3, 3, 0xC3, 0xC8, 0xC6, 0}));
  std::remove(path.c_str());
}

TEST_F(Pcx, SavesAPaletteImageWithAFullTrailer) {
  std::string path = TempPath("palette.pcx");
  Image image = PaletteImageOf(2, {{0, 3}, {2, 1}}, {{{10, 20, 30}}, {{40, 50, 60}}, {{70, 80, 90}}, {{1, 2, 3}}});
  Outcome outcome = Save(image, path);
  EXPECT_EQ(outcome.imageResult, ImageOk);
  Bytes bytes = Slurp(path);
  // The indices are below C0, so the 4 data bytes are literals, followed by the 0C mark and 768
  // palette bytes; only the four given colours are non-zero.
  ASSERT_EQ(bytes.size(), 128u + 2 + 2 + 769);
  EXPECT_EQ(bytes[65], 1);
  EXPECT_EQ(Word(bytes, 66), 2);
  EXPECT_EQ(Bytes(bytes.begin() + 128, bytes.begin() + 132), (Bytes{0, 3, 2, 1}));
  Bytes trailer(bytes.begin() + 132, bytes.end());
  EXPECT_EQ(trailer[0], 0x0C);
  EXPECT_EQ(Bytes(trailer.begin() + 1, trailer.begin() + 13), (Bytes{10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3}));
  EXPECT_EQ(Bytes(trailer.begin() + 13, trailer.end()), Bytes(768 - 12));
  std::remove(path.c_str());
}

TEST_F(Pcx, RowsAreRunLengthCoded) {
  auto repeat = [](int count, uint8_t value) { return Bytes(count, value); };
  // Runs are capped at 63 (FF): 127 sevens become 63 + 63 + a lone literal 7, and 65 become 63 + a
  // run of two (C2). A lone byte of C0 or above needs C1 before it, and two equal bytes already
  // form a run.
  const struct {
    const char* name;
    Bytes row;
    Bytes coded;
  } cases[] = {
      {"127 sevens", repeat(127, 7), {0xFF, 7, 0xFF, 7, 7}},
      {"64 sevens", repeat(64, 7), {0xFF, 7, 7}},
      {"65 sevens", repeat(65, 7), {0xFF, 7, 0xC2, 7}},
      {"63 sevens", repeat(63, 7), {0xFF, 7}},
      {"a lone C0", {0xC0}, {0xC1, 0xC0}},
      {"a pair makes a run", {1, 2, 2}, {1, 0xC2, 2}},
      {"a run then a byte", {5, 5, 5, 7}, {0xC3, 5, 7}},
      {"high bytes alone", {0xFE, 0xC1, 0xBF}, {0xC1, 0xFE, 0xC1, 0xC1, 0xBF}},
  };
  std::string path = TempPath("runs.pcx");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A full 256-entry palette makes every index valid; each saved file also carries the 769-byte
    // trailer.
    std::vector<std::array<uint8_t, 3>> palette(256);
    Outcome outcome = Save(PaletteImageOf(static_cast<int>(c.row.size()), {c.row}, palette), path);
    EXPECT_EQ(outcome.imageResult, ImageOk);
    Bytes bytes = Slurp(path);
    ASSERT_EQ(bytes.size(), 128 + c.coded.size() + 769);
    EXPECT_EQ(Bytes(bytes.begin() + 128, bytes.begin() + 128 + c.coded.size()), c.coded);
  }
  std::remove(path.c_str());
}

TEST_F(Pcx, ASavedImageLoadsBackTheSame) {
  std::string path = TempPath("round.pcx");
  std::vector<std::array<uint8_t, 3>> palette;
  for (int i = 0; i < 256; ++i) palette.push_back({uint8_t(i), uint8_t(i ^ 0x5A), uint8_t(255 - i)});
  std::vector<Bytes> rows;
  for (int y = 0; y < 5; ++y) {
    Bytes row;
    // Seventy C5 bytes force runs of high bytes past the cap of 63, and the width of 131 is odd,
    // like the ramp's 97.
    for (int x = 0; x < 131; ++x) row.push_back(static_cast<uint8_t>(x < 70 ? 0xC5 : (x * y) & 0xFF));
    rows.push_back(row);
  }
  for (const Image& image : {RampImage(97, 4), PaletteImageOf(131, rows, palette)}) {
    ASSERT_EQ(Save(image, path).imageResult, ImageOk);
    Outcome loaded = Run("ImageLoader", path);
    EXPECT_EQ(loaded.imageResult, ImageOk);
    EXPECT_EQ(loaded.image.kind, image.kind);
    EXPECT_EQ(loaded.image.width, image.width);
    EXPECT_EQ(loaded.image.rows, image.rows);
    EXPECT_EQ(loaded.image.palette, image.palette);
  }
  std::remove(path.c_str());
}

TEST_F(Pcx, FailedSavesLeaveNoFile) {
  std::string path = TempPath("failed.pcx");
  Script sendError;
  sendError.sendError = true;
  // A width or a height of 32768 makes the save fail, while the width of 32767 saved at the end is
  // accepted with xMax 32766.
  const struct {
    const char* name;
    Image image;
    Script script;
  } cases[] = {
      {"the host fails", RampImage(4, 2), sendError},
      {"too wide for the header", RgbImageOf(32768, 1, Bytes(32768 * 3, 1)), Script()},
      {"too high for the header", PaletteImageOf(1, std::vector<Bytes>(32768, Bytes{0}), {{{0, 0, 0}}}), Script()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The path already holds three bytes before each save, so a failed save must delete an
    // existing file, not just avoid creating one.
    WriteBytes(path, {1, 2, 3});
    Outcome outcome = Save(c.image, path, c.script);
    EXPECT_EQ(outcome.result, ActivateDone);
    EXPECT_EQ(outcome.imageResult, ImageFailed);
    // Each failure ends on FinishImage; its first number is 1 only when the script sets sendError.
    EXPECT_EQ(outcome.calls.back(), "FinishImage " + std::string(c.script.sendError ? "1" : "0") + " -> 1");
    EXPECT_FALSE(Exists(path));
  }
  ASSERT_EQ(Save(RgbImageOf(32767, 1, Bytes(32767 * 3, 1)), path).imageResult, ImageOk);
  EXPECT_EQ(Word(Slurp(path), 8), 32766);
  std::remove(path.c_str());
}

TEST_F(Pcx, SavesThatCannotStart) {
  Image image = RampImage(4, 2);
  // An image kind of 1 fails with no sink call and no file, while an output folder that does not
  // exist gives ImageCannotOpen.
  image.kind = 1;
  std::string path = TempPath("kind.pcx");
  Outcome wrongKind = Save(image, path);
  EXPECT_EQ(wrongKind.imageResult, ImageFailed);
  EXPECT_TRUE(wrongKind.calls.empty());
  EXPECT_FALSE(Exists(path));
  Outcome noFolder = Save(RampImage(4, 2), "/no/such/folder/out.pcx");
  EXPECT_EQ(noFolder.imageResult, ImageCannotOpen);
  EXPECT_TRUE(noFolder.calls.empty());
}

// A file that may grow no further than its header: the rows and trailer stay
// in the output buffer until the end, and the failure to write them must
// still fail the save. Run in a child process, which alone gets the limit.
TEST_F(Pcx, AWriteThatFailsLateStillFailsTheSave) {
  std::string path = TempPath("limited.pcx");
  Host host;
  host.imageFile = path;
  host.image = PaletteImageOf(2, {{0, 1}}, {{{1, 1, 1}}, {{2, 2, 2}}});
  {
    // The 128-byte header fits under the 200-byte limit, but the 2 data bytes and the 769-byte
    // trailer do not. The braces end full's lifetime before the checks run.
    DiskFullAfter full(200);
    host.Activate(module_, "ImageSaver", kServer, 1);
  }
  EXPECT_EQ(host.imageResult, ImageFailed);
  EXPECT_TRUE(host.problems.empty());
  EXPECT_FALSE(Exists(path));
}

// Expands rows to packed RGB, looking each index up in the palette, so a palette image and an RGB
// image of the same colours compare equal.
Bytes Pixels(const Image& image) {
  Bytes pixels;
  for (const Bytes& row : image.rows)
    for (uint8_t value : row) {
      if (image.kind == RgbImage) {
        pixels.push_back(value);
        continue;
      }
      pixels.insert(pixels.end(), image.palette[value].begin(), image.palette[value].end());
    }
  return pixels;
}

// ImageMagick reads what the saver writes, and the loader reads what
// ImageMagick writes.
TEST_F(Pcx, ImageMagickAgrees) {
  std::string pcx = TempPath("magick.pcx"), ppm = TempPath("magick.ppm");
  std::vector<Bytes> rows = {{0, 1, 2, 3, 3}, {3, 3, 3, 0, 1}, {2, 2, 2, 2, 2}};
  const Image images[] = {RampImage(7, 3),
                          PaletteImageOf(5, rows, {{{255, 0, 0}}, {{0, 200, 0}}, {{0, 0, 50}}, {{9, 9, 9}}})};
  for (const Image& image : images) {
    ASSERT_EQ(Save(image, pcx).imageResult, ImageOk);
    std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
    // identify must report the PCX format and the saved size, and convert's raw RGB must match the
    // image pixel for pixel.
    EXPECT_EQ(RunProcess({"identify", "-format", "%m %wx%h", pcx}).out, "PCX " + size);
    std::string raw = RunProcess({"convert", pcx, "-depth", "8", "rgb:-"}).out;
    EXPECT_EQ(Bytes(raw.begin(), raw.end()), Pixels(image));
  }
  WritePpm(RampImage(9, 4), ppm);
  // ImageMagick writes the same ramp once as true colour and once as a palette image, and both
  // must load to the ramp's pixels.
  for (const char* type : {"TrueColor", "Palette"}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(RunProcess({"convert", ppm, "-type", type, pcx}).exitCode, 0);
    Outcome loaded = Run("ImageLoader", pcx);
    EXPECT_EQ(loaded.imageResult, ImageOk);
    EXPECT_EQ(Pixels(loaded.image), Pixels(RampImage(9, 4)));
  }
  std::remove(pcx.c_str());
  std::remove(ppm.c_str());
}

// From the command line: a PPM saved as PCX, and the PCX loaded back.
TEST(PcxFromTheCommandLine, SavesAndLoads) {
  std::string in = TempPath("cli_in.ppm"), pcx = TempPath("cli.pcx"), back = TempPath("cli_back.ppm"),
              out = TempPath("cli.txt");
  WritePpm(RampImage(6, 2), in);
  // The host binary's run command takes the module path and the server name, followed by each
  // run's options.
  std::vector<std::string> lwhost = {std::string(MODULE_DIR) + "/lwhost", "run", kModule, "Paintbrush(.pcx)"};
  // The saver sends the PPM as a palette image; the loader then reports a 256-colour palette image
  // of 6x2 and writes it back as a PPM.
  const struct {
    std::vector<std::string> options;
    std::string printed;
  } runs[] = {
      {{"--class", "ImageSaver", "--send", in, "--send-kind", "palette", "--image", pcx},
       "result: 0\nimage result: 0\n"},
      {{"--class", "ImageLoader", "--image", pcx, "--received", back},
       "result: 0\nimage result: 0\nimage: palette 6x2, 256 colours, 2 lines\n"},
  };
  RunOptions toFile;
  toFile.outputFile = out;
  for (const auto& run : runs) {
    ASSERT_EQ(RunProcess(Concat(lwhost, run.options), toFile).exitCode, 0) << ::testing::PrintToString(run.options);
    Bytes printed = Slurp(out);
    EXPECT_EQ(std::string(printed.begin(), printed.end()), run.printed);
  }
  // The PPM written back must match the input byte for byte.
  EXPECT_EQ(Slurp(back), Slurp(in));
  for (const std::string& path : {in, pcx, back, out}) std::remove(path.c_str());
}

}  // namespace
}  // namespace lwhost
