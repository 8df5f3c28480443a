/*
 * Tests the frame files through ReadPngFile, WritePngFile, ReadGBufferFile and WriteGBufferFile.
 * Inputs come from the test's own PNG and G-buffer encoders, so each case fixes exact bytes;
 * checks cover how samples widen to 16 bits, round trips of written files, how an outside tool
 * reads a written PNG, and the FrameFileError messages for bad files, which must also name the
 * file's path.
 */
#include "bitmapfile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "testtools.h"

namespace {

// The test's own PNG encoder: one IDAT of zlib-compressed filter-0 rows.
class PngFixture {
 public:
  PngFixture(int width, int height, int depth, int colorType) {
    // IHDR holds 13 bytes: width and height big-endian, bit depth, colour type, then compression,
    // filter and interlace left at 0.
    BYTE header[13] = {};
    Put32(header, width);
    Put32(header + 4, height);
    header[8] = static_cast<BYTE>(depth);
    header[9] = static_cast<BYTE>(colorType);
    Chunk("IHDR", std::vector<BYTE>(header, header + 13));
  }
  // A chunk is the big-endian length of its data only, the four type letters, the data, and a
  // CRC-32 taken over type and data together.
  void Chunk(const char* type, const std::vector<BYTE>& data) {
    BYTE length[4];
    Put32(length, static_cast<DWORD>(data.size()));
    bytes_.insert(bytes_.end(), length, length + 4);
    std::vector<BYTE> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    BYTE crc[4];
    Put32(crc, static_cast<DWORD>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    bytes_.insert(bytes_.end(), crc, crc + 4);
  }
  // Each row as its sample bytes; a filter byte 0 goes in front of each.
  void Rows(const std::vector<std::vector<BYTE>>& rows) {
    std::vector<BYTE> raw;
    for (const auto& row : rows) {
      raw.push_back(0);
      raw.insert(raw.end(), row.begin(), row.end());
    }
    // compressBound gives the worst-case size; compress lowers size to the bytes it used, and
    // resize trims to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<BYTE> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    Chunk("IDAT", packed);
    // IEND closes the file, so Rows has to be the last call; chunks added afterwards would follow
    // IEND.
    Chunk("IEND", {});
  }
  std::string Save(const std::string& name) const {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    return path;
  }
  // Returned by reference so a test can cut or extend the raw bytes after building them.
  std::vector<BYTE>& Bytes() { return bytes_; }

 private:
  // Big-endian, as PNG stores its lengths, sizes and CRCs.
  static void Put32(BYTE* p, DWORD v) {
    p[0] = BYTE(v >> 24);
    p[1] = BYTE(v >> 16);
    p[2] = BYTE(v >> 8);
    p[3] = BYTE(v);
  }
  // Every file starts with the eight-byte PNG signature.
  std::vector<BYTE> bytes_ = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
};

BMM_Color_64 PixelAt(Bitmap& map, int x, int y) {
  BMM_Color_64 p{};
  // The read's result is ignored, so a refused read yields an all-zero pixel.
  map.pixelStore->ReadPixels(x, y, 1, &p);
  return p;
}

#define EXPECT_PIXEL(map, x, y, R, G, B, A) \
  do {                                      \
    BMM_Color_64 p_ = PixelAt(map, x, y);   \
    EXPECT_EQ(p_.r, R);                     \
    EXPECT_EQ(p_.g, G);                     \
    EXPECT_EQ(p_.b, B);                     \
    EXPECT_EQ(p_.a, A);                     \
  } while (0)

TEST(PngFile, SixteenBitSamplesAreKept) {
  PngFixture png(2, 1, 16, 6);
  // Two RGBA pixels of four 2-byte samples each make the 16-byte row; each sample is big-endian,
  // so 0x12, 0x34 becomes 0x1234.
  png.Rows({{0x12, 0x34, 0xFF, 0xFE, 0x00, 0x01, 0x80, 0x00, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}});
  auto map = ReadPngFile(png.Save("rgba16.png"));
  ASSERT_EQ(map->Width(), 2);
  ASSERT_EQ(map->Height(), 1);
  EXPECT_PIXEL(*map, 0, 0, 0x1234, 0xFFFE, 0x0001, 0x8000);
  EXPECT_PIXEL(*map, 1, 0, 0, 0, 0xFFFF, 0xFFFF);
}

TEST(PngFile, EightBitSamplesWidenByReplication) {
  PngFixture rgb(2, 2, 8, 2);
  // Chunks a frame does not use are passed over.
  rgb.Chunk("gAMA", {0, 0, 0xB1, 0x8F});
  rgb.Chunk("tEXt", {'K', 'e', 'y', 0, 'v', 'a', 'l', 'u', 'e'});
  rgb.Chunk("prVt", std::vector<BYTE>(100000, 0xA5));
  rgb.Rows({{1, 2, 3, 255, 0, 128}, {10, 20, 30, 40, 50, 60}});
  auto map = ReadPngFile(rgb.Save("rgb8.png"));
  // An 8-bit sample v becomes v x 257, so 1 gives 257 and 255 gives 65535; RGB without alpha is
  // given alpha 65535.
  EXPECT_PIXEL(*map, 0, 0, 257, 514, 771, 65535);
  EXPECT_PIXEL(*map, 1, 0, 65535, 0, 128 * 257, 65535);
  EXPECT_PIXEL(*map, 1, 1, 40 * 257, 50 * 257, 60 * 257, 65535);

  PngFixture grayAlpha(1, 1, 8, 4);
  grayAlpha.Rows({{100, 7}});
  auto gray = ReadPngFile(grayAlpha.Save("ga8.png"));
  // The gray value fills red, green and blue alike.
  EXPECT_PIXEL(*gray, 0, 0, 100 * 257, 100 * 257, 100 * 257, 7 * 257);

  PngFixture palette(2, 1, 8, 3);
  palette.Chunk("PLTE", {9, 8, 7, 200, 100, 50});
  // tRNS lists one alpha, 0, for palette entry 0; entry 1 has none listed and so reads as opaque.
  palette.Chunk("tRNS", {0});
  // Row indices 1 then 0 put the second palette colour first.
  palette.Rows({{1, 0}});
  auto indexed = ReadPngFile(palette.Save("pal8.png"));
  EXPECT_PIXEL(*indexed, 0, 0, 200 * 257, 100 * 257, 50 * 257, 65535);
  EXPECT_PIXEL(*indexed, 1, 0, 9 * 257, 8 * 257, 7 * 257, 0);
}

TEST(PngFile, WrittenFileReadsBackAndOutsideToolsAgree) {
  Bitmap map(3, 2);
  BMM_Color_64 line[3] = {{0, 1, 2, 3}, {65535, 32768, 257, 65535}, {4660, 22136, 39612, 0}};
  // Only row 1 is written, so row 0 must read back all zero.
  map.PutPixels(0, 1, 3, line);
  std::string path = ::testing::TempDir() + "written.png";
  WritePngFile(path, map);

  auto back = ReadPngFile(path);
  for (int x = 0; x < 3; ++x) EXPECT_PIXEL(*back, x, 1, line[x].r, line[x].g, line[x].b, line[x].a);
  EXPECT_PIXEL(*back, 0, 0, 0, 0, 0, 0);

  // The outside convert tool prints each pixel at 16 bits; its header line must show 3 x 2 with a
  // maximum of 65535 and an alpha channel.
  CommandRun convert = RunTool({"convert", path, "-depth", "16", "txt:-"});
  const std::string& text = convert.out;
  ASSERT_EQ(convert.exitCode, 0) << text;
  EXPECT_NE(text.find("3,2,65535,srgba"), std::string::npos) << text;
  EXPECT_NE(text.find("1,1: (65535,32768,257,65535)"), std::string::npos) << text;
  EXPECT_NE(text.find("2,1: (4660,22136,39612,0)"), std::string::npos) << text;
}

TEST(PngFile, BadFilesGiveClearErrors) {
  PngFixture truncated(4, 4, 8, 2);
  truncated.Rows({{1, 2, 3}});
  std::vector<BYTE>& bytes = truncated.Bytes();
  // Dropping the last 20 bytes removes the 12-byte IEND chunk and the last 8 bytes of IDAT.
  bytes.resize(bytes.size() - 20);

  // 4000 x 4000 RGBA at 16 bits needs 128,000,000 bytes of samples, far more than this small file
  // can unpack to.
  PngFixture huge(4000, 4000, 16, 6);
  huge.Rows({{0}});
  // A bomb: 1-bit rows compress so well that the file could hold this
  // frame, which would take 32 GiB to read.
  PngFixture bomb(65535, 65535, 1, 0);
  // The 540000-byte chunk makes the file long enough that the refusal is the frame's size, 65535 x
  // 65535 pixels of 8 bytes each, rather than the file's length.
  bomb.Chunk("prVt", std::vector<BYTE>(540000));
  bomb.Rows({{0}});
  // 70000 is more than a 16-bit side can hold.
  PngFixture wide(70000, 1, 8, 2);
  wide.Rows({{0}});

  // An ancillary chunk that claims 2 GiB in a file of a few bytes.
  PngFixture claim(2, 1, 8, 2);
  // No IDAT or IEND follows IHDR here; the appended chunk claims 0x7FFFFFFF bytes of data while
  // only four are present.
  claim.Bytes().insert(claim.Bytes().end(), {0x7F, 0xFF, 0xFF, 0xFF, 's', 'P', 'L', 'T', 'p', 'a', 'l', 0});

  std::string notPng = ::testing::TempDir() + "notpng.png";
  // Text that does not begin with the PNG signature.
  std::ofstream(notPng) << "GIF89a and more";

  struct Case {
    std::string path, message;
  } cases[] = {
      {truncated.Save("truncated.png"), "bad PNG file"},
      {huge.Save("huge.png"), "cannot be held in a file this short"},
      {bomb.Save("bomb.png"), "image of 65535 x 65535 pixels is more than a frame holds"},
      {wide.Save("wide.png"), "larger than 65535 on a side"},
      {claim.Save("claim.png"), "bad PNG file"},
      {notPng, "not a PNG file"},
      {::testing::TempDir() + "missing.png", "cannot open"},
  };
  // Each refused file must give a FrameFileError that names both the fault and the path.
  for (const auto& c : cases) {
    try {
      ReadPngFile(c.path);
      // Reaching this line means the bad file was accepted.
      ADD_FAILURE() << c.path << " was read";
    } catch (const FrameFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
    }
  }
}

// The test's own G-buffer encoder, from the layout the header documents.
std::vector<BYTE> GBufferFixture(DWORD width, DWORD height, DWORD channels, const std::vector<BYTE>& body) {
  // The header is 'GBUF' and then version 1, width, height and channel bits, each four bytes
  // little-endian: 20 bytes before the body.
  std::vector<BYTE> out = {'G', 'B', 'U', 'F'};
  for (DWORD v : {DWORD(1), width, height, channels})
    for (int i = 0; i < 4; ++i) out.push_back(BYTE(v >> (8 * i)));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::string SaveBytes(const std::vector<BYTE>& bytes, const std::string& name) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

TEST(GBufferFile, ReadsTheDocumentedLayout) {
  // 2 x 1: depth -1.5 and 1.0e30, object ids 7 and 0x1234.
  std::vector<BYTE> body = {0x00, 0x00, 0xC0, 0xBF, 0xCA, 0xF2, 0x49, 0x71, 0x07, 0x00, 0x34, 0x12};
  Bitmap map(2, 1);
  // The normal channel made here is not in the file and must be gone after the read.
  map.pixelStore->CreateChannels(NormalChannel);
  ReadGBufferFile(SaveBytes(GBufferFixture(2, 1, DepthChannel | ObjectIdChannel, body), "two.gbuf"), map);
  EXPECT_EQ(map.pixelStore->Channels(), DepthChannel | ObjectIdChannel);
  auto* depth = static_cast<float*>(map.pixelStore->ChannelData(DepthChannel, nullptr));
  auto* ids = static_cast<WORD*>(map.pixelStore->ChannelData(ObjectIdChannel, nullptr));
  EXPECT_EQ(depth[0], -1.5f);
  EXPECT_EQ(depth[1], 1.0e30f);
  EXPECT_EQ(ids[0], 7);
  EXPECT_EQ(ids[1], 0x1234);
}

TEST(GBufferFile, WrittenFileReadsBack) {
  Bitmap map(3, 2);
  map.pixelStore->CreateChannels(AllGBufferChannels);
  auto* depth = static_cast<float*>(map.pixelStore->ChannelData(DepthChannel, nullptr));
  auto* effects = static_cast<BYTE*>(map.pixelStore->ChannelData(MaterialEffectsChannel, nullptr));
  auto* ids = static_cast<WORD*>(map.pixelStore->ChannelData(ObjectIdChannel, nullptr));
  auto* normals = static_cast<DWORD*>(map.pixelStore->ChannelData(NormalChannel, nullptr));
  for (int i = 0; i < 6; ++i) {
    depth[i] = -100.25f * i;
    effects[i] = BYTE(i + 1);
    ids[i] = WORD(1000 * i);
    // Multiplying 0x01020304 gives words with four distinct bytes, so any byte swap would show.
    normals[i] = 0x01020304u * DWORD(i);
  }
  std::string path = ::testing::TempDir() + "all.gbuf";
  WriteGBufferFile(path, map);

  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // 20 header bytes plus 6 pixels of 4 + 1 + 2 + 4 bytes gives 86.
  EXPECT_EQ(static_cast<size_t>(in.tellg()), 20u + 6 * (4 + 1 + 2 + 4));

  Bitmap back(3, 2);
  ReadGBufferFile(path, back);
  EXPECT_EQ(back.pixelStore->Channels(), AllGBufferChannels);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(static_cast<float*>(back.pixelStore->ChannelData(DepthChannel, nullptr))[i], depth[i]);
    EXPECT_EQ(static_cast<BYTE*>(back.pixelStore->ChannelData(MaterialEffectsChannel, nullptr))[i], effects[i]);
    EXPECT_EQ(static_cast<WORD*>(back.pixelStore->ChannelData(ObjectIdChannel, nullptr))[i], ids[i]);
    EXPECT_EQ(static_cast<DWORD*>(back.pixelStore->ChannelData(NormalChannel, nullptr))[i], normals[i]);
  }
}

TEST(GBufferFile, BadFilesGiveClearErrors) {
  std::vector<BYTE> wrongVersion = GBufferFixture(1, 1, 0, {});
  wrongVersion[4] = 2;
  std::vector<BYTE> notGbuf = GBufferFixture(1, 1, 0, {});
  notGbuf[0] = 'X';
  struct Case {
    std::vector<BYTE> bytes;
    std::string message;
  } cases[] = {
      {GBufferFixture(2, 1, ObjectIdChannel, {1, 0, 2}), "holds 23 bytes, its header needs 24"},
      {GBufferFixture(2, 1, ObjectIdChannel, {1, 0, 2, 0, 9}), "holds 25 bytes"},
      {GBufferFixture(3, 1, 0, {}), "does not match the image of 2 x 1"},
      {GBufferFixture(0xFFFFFFFF, 0xFFFFFFFF, DepthChannel, {}), "does not match"},
      {GBufferFixture(2, 1, 0x08, {0, 0}), "unknown G-buffer channel bits"},
      {wrongVersion, "format version 2 is not 1"},
      {notGbuf, "not a G-buffer file"},
      {{'G', 'B'}, "not a G-buffer file"},
  };
  int n = 0;
  for (const auto& c : cases) {
    Bitmap map(2, 1);
    map.pixelStore->CreateChannels(DepthChannel);
    std::string path = SaveBytes(c.bytes, "bad" + std::to_string(n++) + ".gbuf");
    try {
      ReadGBufferFile(path, map);
      ADD_FAILURE() << c.message;
    } catch (const FrameFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    // Every refusal has to come before the bitmap's channels are touched.
    EXPECT_EQ(map.pixelStore->Channels(), DepthChannel) << "a refused file leaves the channels as they were";
  }
}

}  // namespace
