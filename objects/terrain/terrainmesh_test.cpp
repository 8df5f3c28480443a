// The terrain's own rules for its random factors and its falloff.
#include "terrainmesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "randomgen.h"

namespace {

// The generator's next number from state x, worked out here on its own.
int NextFrom(uint32_t& x) {
  x = x * 214013u + 2531011u;
  return int((x >> 16) & 0x7FFF);
}

TEST(TerrainRandom, SeedIsTheTruncatedProductWith32767) {
  struct Case {
    float seed;
    uint32_t state;
  };
  const Case cases[] = {{0.25f, 8191},
                        {0.0001f, 3},
                        {1.0f, 32767},
                        {0.24999f, 8191},
                        {0.0f, 0},
                        // Stored seeds beyond an int: the x86 conversion's INT_MIN.
                        {1e30f, 0x80000000u},
                        {-1e30f, 0x80000000u},
                        {NAN, 0x80000000u}};
  for (const Case& c : cases) {
    SeedTerrainRandom(c.seed);
    uint32_t x = c.state;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(RandomNumber(), NextFrom(x)) << c.seed;
  }
  // Worked by hand: 8191 * 214013 + 2531011 = 1755511494, >> 16 = 26786.
  SeedTerrainRandom(0.25f);
  EXPECT_EQ(RandomNumber(), 26786);
}

TEST(TerrainRandom, FactorScalesTheDrawByTheAmount) {
  const float amounts[] = {0.25f, 1.0f, 0.0001f, 0.5f};
  for (float amount : amounts) {
    SeedRandomNumbers(77);
    uint32_t x = 77;
    for (int k = 0; k < 50; ++k) {
      int n = NextFrom(x);
      float factor = RandomScale(amount);
      EXPECT_NEAR(factor, 1.0 - n / 32767.0 * amount, 1e-6) << amount << " " << n;
      EXPECT_LE(factor, 1.0f);
      EXPECT_GE(factor, 1.0f - amount - 1e-6f);
    }
  }
  // The largest draw with amount 1 gives a factor of exactly 0.
  SeedRandomNumbers(0);
  uint32_t x = 0;
  int draws = 0;
  while (NextFrom(x) != 32767) ++draws;
  for (int k = 0; k < draws; ++k) RandomScale(1.0f);
  EXPECT_FLOAT_EQ(RandomScale(1.0f), 0.0f);
}

TEST(TerrainFalloff, PowerOfTheDistanceBeyondOne) {
  struct Case {
    float a, b, c;
    double expected;
  };
  const Case cases[] = {
      {1.1f, 20.0f, 1.37f, std::pow(double(18.9f), double(1.37f))},
      {1.0f, 20.0f, 1.37f, std::pow(19.0, double(1.37f))},
      {23.0f, 20.0f, 2.0f, 9.0},  // beyond the reach the term rises again
      {19.0f, 20.0f, 5.0f, 0.0},  // exactly 1 gives 0
      {20.5f, 20.0f, 5.0f, 0.0},
      {0.0f, 1.0f, 1.0f, 0.0},
      {0.0f, 4.0f, 0.0f, 1.0},  // Pert 0: 1 wherever the distance passes 1
      {0.0f, 4.0f, -1.0f, 0.25},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PeakFalloff(c.a, c.b, c.c), c.expected, 1e-4 * (1.0 + c.expected)) << c.a << " " << c.b;
}

}  // namespace
