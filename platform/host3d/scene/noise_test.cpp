/*
 * Checks NoiseDisplacement from outside: one seed and point give a repeatable result and another
 * seed gives a different one, each axis stays near its strength and a zero strength leaves its
 * axis at 0, huge, infinite and NaN coordinates stay finite, and enabling fractal octaves changes
 * the value.
 */
#include "noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Noise, SameSeedAndPointGiveTheSameDisplacement) {
  NoiseSettings settings;
  settings.seed = 7;
  settings.strength = Point3(10, 10, 10);
  Point3 p(12.5f, -3.0f, 40.0f);
  EXPECT_EQ(NoiseDisplacement(p, settings), NoiseDisplacement(p, settings));
  NoiseSettings other = settings;
  other.seed = 8;
  EXPECT_NE(NoiseDisplacement(p, settings), NoiseDisplacement(p, other));
}

TEST(Noise, StrengthBoundsEachAxisAndZeroMovesNothing) {
  NoiseSettings settings;
  settings.seed = 3;
  settings.scale = 7.0f;
  settings.strength = Point3(4.0f, 0.0f, 1.0f);
  bool moved = false;
  for (int i = 0; i < 200; ++i) {
    Point3 d = NoiseDisplacement(Point3(i * 1.37f, i * -0.61f, i * 0.29f), settings);
    ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.z));
    // SolidNoise is only about [-1, 1], so the bound allows half the strength again as a margin.
    EXPECT_LE(std::fabs(d.x), 4.0f * 1.5f);
    EXPECT_EQ(0.0f, d.y);
    EXPECT_LE(std::fabs(d.z), 1.5f);
    moved = moved || d.x != 0.0f;
  }
  // Without this, a field that returned 0 everywhere would pass every bound above.
  EXPECT_TRUE(moved);
}

TEST(Noise, FarAndNonFinitePointsStayFinite) {
  NoiseSettings settings;
  settings.strength = Point3(1, 1, 1);
  // A zero scale is raised to 1e-6, so 1e30 becomes 1e36, beyond kNoiseRange; infinity also fails
  // the range test, and NaN fails any comparison, so SolidNoise returns 0 for each of them.
  settings.scale = 0.0f;
  for (float v : {1.0e30f, -1.0e30f, INFINITY, NAN}) {
    Point3 d = NoiseDisplacement(Point3(v, 0.0f, 0.0f), settings);
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
  }
}

// The default iterations of 6 give five finer octaves here, weighted 0.5, 0.25 and so on down to
// 0.03125.
TEST(Noise, FractalOctavesChangeTheField) {
  NoiseSettings plain;
  plain.strength = Point3(1, 1, 1);
  NoiseSettings fractal = plain;
  fractal.fractal = 1;
  fractal.roughness = 0.5f;
  Point3 p(33.3f, 12.1f, 7.7f);
  EXPECT_NE(NoiseDisplacement(p, plain), NoiseDisplacement(p, fractal));
}

}  // namespace
