/*
 * Tests the terrain functions on their own: PackBits unpacking, delta row decoding, DEM reading,
 * STM writing and the full conversion. The dem_fixture helpers build DEM bytes. EncodeDemHeader
 * gives the header, PlainSamples and PackedSamples give the sample data, DeltaCode, PackBits and
 * StoredRow build one packed row, and ReadDemBytes writes them to a temp file for ReadDem. Most
 * tests are tables of named cases run under SCOPED_TRACE. The last test runs the conversion in a
 * child process with a small file size limit so that the write fails partway.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dem_fixture.h"
#include "terrain.h"

namespace {

namespace fs = std::filesystem;

// Every test file lives in gtest's temp folder; the same names are reused, so each test writes
// what it reads.
std::string TempPath(const std::string& name) { return (fs::path(::testing::TempDir()) / name).string(); }

// The DEM of these bytes, read from a file.
TerrainGrid* ReadDemBytes(const Bytes& bytes) {
  std::string path = TempPath("read.dem");
  WriteFile(path, bytes);
  return ReadDem(path.c_str());
}

// Copies each row through rowStride, so a grid whose stride differs from its width would still
// compare by its visible samples.
std::vector<Row> GridRows(const TerrainGrid* grid) {
  std::vector<Row> rows;
  for (LONG r = 0; r < grid->rows; ++r)
    rows.emplace_back(grid->samples + r * grid->rowStride, grid->samples + r * grid->rowStride + grid->columns);
  return rows;
}

// Rows with flat stretches (repeat runs), small steps, steps too large for a
// delta byte, and negative heights.
std::vector<Row> Landscape() {
  // In the last row, +127 and -127 still fit a step byte, while 874 to 2000 needs an absolute
  // sample. In the second row, -32767 to 32767 does too.
  return {{100, 100, 100, 100, 99, 102, 500, -300},
          {-32768, -32767, 32767, 0, 0, 0, 0, 0},
          {7, 7, 7, 7, 7, 7, 7, 7},
          {1000, 1127, 1000, 873, 874, 2000, 2001, 2001}};
}

// Header bytes are read as signed: 0xFE is -2, giving 1 - (-2) = 3 copies; 0x02 copies 2 + 1 = 3
// literal bytes; 0x80 (-128) is skipped.
TEST(UnpackBits, RunsLiteralsAndTheirLimits) {
  struct Case {
    const char* name;
    Bytes input;
    size_t capacity;
    bool unpacked;
    Bytes output;
  } cases[] = {
      {"repeat 0xFE gives three copies", {0xFE, 0x05}, 8, true, {0x05, 0x05, 0x05}},
      {"0x80 is skipped", {0x80}, 8, true, {}},
      {"literal 0x02 copies three bytes", {0x02, 0x0A, 0x0B, 0x0C}, 8, true, {0x0A, 0x0B, 0x0C}},
      {"mixed", {0x80, 0x01, 0x07, 0x08, 0xFD, 0x09}, 8, true, {0x07, 0x08, 0x09, 0x09, 0x09, 0x09}},
      {"repeat 0x81 gives 128 copies", {0x81, 0x33}, 128, true, Bytes(128, 0x33)},
      {"literal 0x7F copies 128 bytes", Concat({0x7F}, Bytes(128, 0x44)), 128, true, Bytes(128, 0x44)},
      {"no input", {}, 8, true, {}},
      {"literal runs over the input", {0x02, 0x0A, 0x0B}, 8, false, {}},
      {"repeat without its byte", {0xFE}, 8, false, {}},
      {"repeat over the capacity", {0xFE, 0x05}, 2, false, {}},
      {"literal over the capacity", {0x02, 0x0A, 0x0B, 0x0C}, 2, false, {}},
      {"128 copies into 127", {0x81, 0x33}, 127, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One guard byte past the capacity shows whether anything was written beyond it, even on
    // failure.
    Bytes output(c.capacity + 1, 0xEE);
    // 999 shows whether the count was set at all.
    size_t unpacked = 999;
    ASSERT_EQ(UnpackBits(c.input.data(), output.data(), c.input.size(), c.capacity, &unpacked), c.unpacked ? 1 : 0);
    EXPECT_EQ(output[c.capacity], 0xEE);  // nothing past the capacity
    if (!c.unpacked) continue;
    EXPECT_EQ(unpacked, c.output.size());
    EXPECT_EQ(Bytes(output.begin(), output.begin() + unpacked), c.output);
  }
}

// The first two bytes are a big-endian sample and each later byte a signed step, unless it is
// 0x80, which takes the next two bytes as an absolute sample. For example, 0x0064 = 100, then -1
// gives 99, +3 gives 102, and 0x80 then 0x01F4 gives 500.
TEST(DecodeDeltaRow, StepsAbsoluteSamplesAndShortRows) {
  struct Case {
    const char* name;
    Bytes delta;
    Row expected;  // the row's samples; empty when the row fails
    LONG columns;
  } cases[] = {
      {"steps and an absolute sample", {0x00, 0x64, 0xFF, 0x03, 0x80, 0x01, 0xF4}, {100, 99, 102, 500}, 4},
      {"negative first sample", {0xFF, 0x38, 0x7F, 0x81}, {-200, -73, -200}, 3},
      {"steps wrap in 16 bits", {0x7F, 0xFF, 0x01, 0xFF}, {32767, -32768, 32767}, 3},
      {"negative absolute sample", {0x00, 0x00, 0x80, 0x80, 0x00}, {0, -32768}, 2},
      {"one column", {0x12, 0x34}, {0x1234}, 1},
      {"bytes to spare are left", {0x00, 0x01, 0x01, 0x01, 0x01}, {1, 2}, 2},
      {"no first sample", {0x12}, {}, 1},
      {"ends before the last step", {0x00, 0x64, 0xFF}, {}, 4},
      {"absolute sample cut", {0x00, 0x64, 0x80, 0x01}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The buffer holds more than the row's bytes, as the reader's does: what
    // lies beyond must not be read.
    Bytes buffer = c.delta;
    // The padding of 0x01 bytes would let a decoder that ignores deltaLength finish the short
    // rows, so the failing cases catch such a read.
    buffer.resize(3 * c.columns + 4, 0x01);
    Row samples(c.columns, 0);
    int decoded = DecodeDeltaRow(buffer.data(), c.delta.size(), samples.data(), c.columns);
    EXPECT_EQ(decoded, c.expected.empty() ? 0 : 1);
    if (decoded) {
      EXPECT_EQ(samples, c.expected);
    }
  }
}

TEST(ReadDem, DecodesPlainAndPackedSamples) {
  std::vector<Row> wide(3, Row(300));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 300; ++x) wide[y][x] = static_cast<int16_t>(x < 150 ? 5 * y : (x * 37) % 700 - 350);
  std::vector<Row> square(258, Row(258));
  for (int y = 0; y < 258; ++y)
    for (int x = 0; x < 258; ++x) square[y][x] = static_cast<int16_t>((x * 7 + y * 13) % 4000 - 2000);
  struct Case {
    const char* name;
    Bytes file;
    std::vector<Row> expected;
  } cases[] = {
      {"plain", Concat(EncodeDemHeader(0, 8, 4), PlainSamples(Landscape())), Landscape()},
      {"packed", Concat(EncodeDemHeader(1, 8, 4), PackedSamples(Landscape())), Landscape()},
      {"any non-zero flag packs", Concat(EncodeDemHeader(-1, 8, 4), PackedSamples(Landscape())), Landscape()},
      {"packed, long runs", Concat(EncodeDemHeader(0x100, 300, 3), PackedSamples(wide)), wide},
      {"no columns means 258 x 258", Concat(EncodeDemHeader(0, 0, 100), PlainSamples(square)), square},
      {"no rows means 258 x 258", Concat(EncodeDemHeader(1, 5, 0), PackedSamples(square)), square},
      {"bytes after the samples", Concat(EncodeDemHeader(0, 2, 1), {0x12, 0x34, 0x56, 0x78, 0x9A}), {{0x3412, 0x7856}}},
      {"title followed by anything",
       Concat(EncodeDemHeader(0, 1, 1, std::string("Vista DEM File\0xyz", 18)), {1, 0}),
       {{1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerrainGrid* grid = ReadDemBytes(c.file);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columns, static_cast<LONG>(c.expected[0].size()));
    EXPECT_EQ(grid->rows, static_cast<LONG>(c.expected.size()));
    // ReadDem's grids are packed tightly: each row follows the last without a gap.
    EXPECT_EQ(grid->rowStride, grid->columns);
    EXPECT_EQ(GridRows(grid), c.expected);
    FreeTerrainGrid(grid);
  }
  // Freeing a null grid must be harmless; the failure tests below rely on it.
  FreeTerrainGrid(nullptr);
}

// A row's 16-bit length carries at most 32,767 PackBits bytes: 16,383 runs
// of 128 zeros are 2,097,024 delta bytes, a flat row of 2,097,023 samples.
// Wider packed DEMs cannot be decoded and are refused before any allocation.
TEST(ReadDem, PackedRowsAreAsWideAsTheirLengthCarries) {
  // 16,383 runs of 128 zeros give 2,097,024 delta bytes: a two-byte first sample plus 2,097,022
  // steps, which is 2,097,023 samples.
  const int32_t widest = 2097023;
  Bytes row = StoredRow(PackBits(DeltaCode(Row(widest, 0))));
  // The stored row is a two-byte length followed by 16,383 two-byte runs.
  ASSERT_EQ(row.size(), 2u + 32766u);
  TerrainGrid* grid = ReadDemBytes(Concat(EncodeDemHeader(1, widest, 1), row));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->columns, widest);
  EXPECT_EQ(std::count(grid->samples, grid->samples + widest, 0), widest);
  FreeTerrainGrid(grid);
  // One column more, or the largest positive width, must be refused before any allocation or
  // reading.
  for (int32_t columns : {widest + 1, 0x7FFFFFFF}) {
    SCOPED_TRACE(columns);
    EXPECT_EQ(ReadDemBytes(Concat(EncodeDemHeader(1, columns, 1), row)), nullptr);
  }
}

TEST(ReadDem, RefusesWhatIsNoReadableDem) {
  Bytes plain = Concat(EncodeDemHeader(0, 8, 4), PlainSamples(Landscape()));
  Bytes header = EncodeDemHeader(1, 4, 2);
  Bytes firstRow = StoredRow(PackBits(DeltaCode({100, 99, 102, 500})));
  // The header gives four columns and two rows. The first row is valid, so each case tests what
  // goes wrong in the second.
  auto withRow = [&](const Bytes& row) { return Concat(Concat(header, firstRow), row); };
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty file", {}},
      {"title cut short", Bytes(plain.begin(), plain.begin() + 20)},
      {"blank after the title", Concat(EncodeDemHeader(0, 8, 4, "Vista DEM File "), PlainSamples(Landscape()))},
      {"other title", Concat(EncodeDemHeader(0, 8, 4, std::string("Vista DEM Fila", 15)), PlainSamples(Landscape()))},
      {"header cut short", Bytes(plain.begin(), plain.begin() + 140)},
      {"negative columns", Concat(EncodeDemHeader(0, -8, 4), PlainSamples(Landscape()))},
      {"negative rows", Concat(EncodeDemHeader(0, 8, -4), PlainSamples(Landscape()))},
      {"samples past 32 bits", EncodeDemHeader(0, 0x7FFFFFFF, 0x7FFFFFFF)},
      {"samples exactly 4 GiB", EncodeDemHeader(0, 65536, 32768)},
      {"no samples", EncodeDemHeader(0, 8, 4)},
      {"plain samples one byte short", Bytes(plain.begin(), plain.end() - 1)},
      {"row length cut short", Concat(withRow({}), {0x00})},
      {"no second row", withRow({})},
      {"row length over 3 x columns", withRow(Concat({0x00, 13}, Bytes(13, 0x00)))},
      {"negative row length", withRow(Concat({0xFF, 0xFF}, Bytes(8, 0x00)))},
      {"row bytes cut short", withRow({0x00, 0x05, 0x03, 0x00, 0x64})},
      {"literal run over the row's bytes", withRow(StoredRow({0x05, 0x00, 0x64, 0xFF}))},
      {"repeat run over the row buffer", withRow(StoredRow({0x00, 0x00, 0x82, 0x01}))},
      // The first row left its bytes in the buffer; the second must not use them.
      {"row unpacks to fewer bytes than it needs", withRow(StoredRow({0x02, 0x00, 0x64, 0xFF}))},
      {"empty row", withRow(StoredRow({}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerrainGrid* grid = ReadDemBytes(c.file);
    EXPECT_EQ(grid, nullptr);
    FreeTerrainGrid(grid);
  }
  EXPECT_EQ(ReadDem(TempPath("no-such.dem").c_str()), nullptr);
}

// With one row of four columns the limit is 12 bytes. Twelve are read and decoded; thirteen are
// refused before unpacking.
TEST(ReadPackedRows, ARowOfThreeTimesColumnsBytesIsTheLimit) {
  // Four samples that each need an absolute value: 2 + 3 x 3 = 11 delta
  // bytes, stored as one literal run of 12 bytes, which is 3 x columns.
  Bytes delta = DeltaCode({1000, -1000, 1000, -1000});
  Bytes packed = Concat({static_cast<unsigned char>(delta.size() - 1)}, delta);
  ASSERT_EQ(packed.size(), 12u);
  std::string path = TempPath("limit.rows");
  for (bool over : {false, true}) {
    SCOPED_TRACE(over);
    // The 0x80 header adds one byte but no output, so only the length check can refuse it.
    WriteFile(path, StoredRow(over ? Concat(packed, {0x80}) : packed));  // a no-operation header makes 13
    FILE* file = fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    Row samples(4, 0);
    EXPECT_EQ(ReadPackedRows(samples.data(), 4, 1, file), over ? 0 : 1);
    if (!over) {
      EXPECT_EQ(samples, (Row{1000, -1000, 1000, -1000}));
    }
    fclose(file);
  }
}

// The 17 bytes are "STM 2 1 " (8), the order mark and the line end (5), and two samples (4).
// 0x1234 is written as 0x34 0x12, and -2 as 0xFE 0xFF.
TEST(WriteStm, TwoColumnsOneRowIsSeventeenBytes) {
  TerrainGrid* grid = NewTerrainGrid(2, 1);
  ASSERT_NE(grid, nullptr);
  // NewTerrainGrid zero-fills its samples.
  EXPECT_EQ(grid->samples[0], 0);
  EXPECT_EQ(grid->samples[1], 0);
  grid->samples[0] = 0x1234;
  grid->samples[1] = -2;
  std::string path = TempPath("small.stm");
  EXPECT_EQ(WriteStm(path.c_str(), grid), 1);
  FreeTerrainGrid(grid);
  Bytes expected = {'S', 'T', 'M', ' ', '2', ' ', '1', ' ', 0x01, 0x02, 0x03, 0x04, 0x0A, 0x34, 0x12, 0xFE, 0xFF};
  EXPECT_EQ(ReadFile(path), expected);
}

TEST(WriteStm, RowsFollowInOrderAfterAMultiDigitHeader) {
  TerrainGrid* grid = NewTerrainGrid(12, 3);
  ASSERT_NE(grid, nullptr);
  // Values run from -18,000 to 17,000, so half the samples are negative.
  for (int i = 0; i < 36; ++i) grid->samples[i] = static_cast<SHORT>(i * 1000 - 18000);
  std::string path = TempPath("rows.stm");
  // WriteStm opens the file with "wb", so the 5000-byte file must end up exactly the STM's length.
  std::string existing(5000, 'x');  // a longer file is truncated
  WriteFile(path, Bytes(existing.begin(), existing.end()));
  EXPECT_EQ(WriteStm(path.c_str(), grid), 1);
  Bytes expected = {'S', 'T', 'M', ' ', '1', '2', ' ', '3', ' ', 0x01, 0x02, 0x03, 0x04, 0x0A};
  for (int i = 0; i < 36; ++i) {
    expected.push_back(static_cast<unsigned char>(grid->samples[i] & 0xFF));
    expected.push_back(static_cast<unsigned char>(static_cast<WORD>(grid->samples[i]) >> 8));
  }
  FreeTerrainGrid(grid);
  EXPECT_EQ(ReadFile(path), expected);
}

class ConvertDemToStmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dem_ = TempPath("terrain.dem");
    stm_ = TempPath("terrain.stm");
    fs::remove(stm_);
  }
  std::string dem_;
  std::string stm_;
};

TEST_F(ConvertDemToStmTest, PlainSamplesReachTheStmByteForByte) {
  // Plain samples are read little-endian and written little-endian, so their bytes reach the STM
  // unchanged.
  WriteFile(dem_, Concat(EncodeDemHeader(0, 2, 1), {0x12, 0x34, 0xFF, 0x80}));
  EXPECT_EQ(ConvertDemToStm(dem_.c_str(), stm_.c_str()), 1);
  Bytes expected = {'S', 'T', 'M', ' ', '2', ' ', '1', ' ', 0x01, 0x02, 0x03, 0x04, 0x0A, 0x12, 0x34, 0xFF, 0x80};
  EXPECT_EQ(ReadFile(stm_), expected);
}

TEST_F(ConvertDemToStmTest, PackedRowsBecomeLittleEndianSamples) {
  WriteFile(dem_, Concat(EncodeDemHeader(1, 4, 1), StoredRow(PackBits({0x00, 0x64, 0xFF, 0x03, 0x80, 0x01, 0xF4}))));
  EXPECT_EQ(ConvertDemToStm(dem_.c_str(), stm_.c_str()), 1);
  // The delta row decodes to 100, 99, 102 and 500, each written low byte first; 500 is 0xF4 0x01.
  Bytes expected = {'S',  'T',  'M', ' ', '4', ' ', '1', ' ', 0x01, 0x02, 0x03,
                    0x04, 0x0A, 100, 0,   99,  0,   102, 0,   0xF4, 0x01};
  EXPECT_EQ(ReadFile(stm_), expected);
}

TEST_F(ConvertDemToStmTest, AFailedDemLeavesTheStmAsItWas) {
  Bytes good = {'g', 'o', 'o', 'd'};
  // Ten sample bytes are far fewer than the 64 that eight by four samples need, so ReadDem fails.
  WriteFile(dem_, Concat(EncodeDemHeader(0, 8, 4), Bytes(10, 0)));  // samples short
  EXPECT_EQ(ConvertDemToStm(dem_.c_str(), stm_.c_str()), 0);
  EXPECT_FALSE(fs::exists(stm_));
  WriteFile(stm_, good);
  // ReadDem fails before WriteStm opens the STM, so an existing file keeps its contents.
  EXPECT_EQ(ConvertDemToStm(dem_.c_str(), stm_.c_str()), 0);
  EXPECT_EQ(ReadFile(stm_), good);
}

TEST_F(ConvertDemToStmTest, AnStmThatCannotBeCreatedFails) {
  WriteFile(dem_, Concat(EncodeDemHeader(0, 8, 4), PlainSamples(Landscape())));
  EXPECT_EQ(ConvertDemToStm(dem_.c_str(), TempPath("no-such-folder/terrain.stm").c_str()), 0);
  EXPECT_EQ(ConvertDemToStm(dem_.c_str(), ""), 0);
}

// In a child process whose files may grow to 100 bytes only: exits with 0
// when the conversion failed.
void ConvertWithSmallFileLimit(const std::string& dem, const std::string& stm) {
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
  // process. This lets the code see the failure, clean up and report it.
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit = {100, 100};
  setrlimit(RLIMIT_FSIZE, &limit);
  // _exit ends the child without running exit handlers; only the exit code goes back to
  // EXPECT_EXIT.
  _exit(ConvertDemToStm(dem.c_str(), stm.c_str()) == 0 ? 0 : 1);
}

// A disk that fills up while the samples are written: the conversion fails
// and the cut-off file does not stay behind as if it were a terrain.
TEST_F(ConvertDemToStmTest, AnStmThatCannotBeWrittenWholeFailsAndIsRemoved) {
  // 40 × 40 two-byte samples are 3200 bytes, far over the 100-byte limit, so the limit is hit
  // while the samples are written.
  std::vector<Row> rows(40, Row(40, 3));
  WriteFile(dem_, Concat(EncodeDemHeader(0, 40, 40), PlainSamples(rows)));
  EXPECT_EXIT(ConvertWithSmallFileLimit(dem_, stm_), ::testing::ExitedWithCode(0), "");
  // WriteStm removes a file it could not write in full, so nothing is left behind.
  EXPECT_FALSE(fs::exists(stm_));
}

}  // namespace
