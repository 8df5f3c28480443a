// The terrain converter's conversion of a Vistapro DEM into a Simple Terrain
// Map, as the program runs it once the user chose both files.
#include "dem_fixture.h"
#include "fuzzing.h"
#include "terrain.h"

namespace {

std::vector<Row> Slope(int columns, int rows) {
  std::vector<Row> samples(rows, Row(columns));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) samples[y][x] = int16_t(x * 40 - y * 300 + (x == 2 ? 1000 : 0));
  return samples;
}

// DEMs of the tests' own writing: plain and packed samples, with steps that
// fit a delta byte and steps that do not.
void WriteSeeds(const std::string& folder) {
  std::vector<Row> samples = Slope(6, 4);
  fuzzing::Seed(folder, "plain.dem", Concat(EncodeDemHeader(0, 6, 4), PlainSamples(samples)));
  fuzzing::Seed(folder, "packed.dem", Concat(EncodeDemHeader(1, 6, 4), PackedSamples(samples)));
  fuzzing::Seed(folder, "flat.dem", Concat(EncodeDemHeader(1, 40, 2), PackedSamples(std::vector<Row>(2, Row(40, 7)))));
  // Packed rows wider than a row's length can carry, in a file of a few
  // bytes: refused before the samples or the row buffers are allocated.
  fuzzing::Seed(folder, "wide.dem", Concat(EncodeDemHeader(1, 0x7FFFFFFF, 1), PackedSamples({Row(2, 7)})));
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string dem = fuzzing::InputFile(data, size, "input.dem");
  ConvertDemToStm(dem.c_str(), fuzzing::ScratchFile("output.stm").c_str());
  return 0;
}
