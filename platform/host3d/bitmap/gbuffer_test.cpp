/*
 * Checks the normal packing in gbuffer.h: the six axis normals come back exactly, word 0 means +z
 * both ways, other normals come back as unit vectors within 2e-4 of the input normalized, and the
 * zero vector packs to 0.
 */
#include "gbuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(CompressedNormal, AxisNormalsRoundTripExactly) {
  const Point3 axes[] = {{1.0f, 0.0f, 0.0f},  {-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                         {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f},  {0.0f, 0.0f, -1.0f}};
  for (const Point3& axis : axes) {
    Point3 back = DeCompressNormal(CompressNormal(axis));
    EXPECT_EQ(back, axis) << axis.x << " " << axis.y << " " << axis.z;
  }
}

TEST(CompressedNormal, WordZeroFacesTheCamera) {
  EXPECT_EQ(DeCompressNormal(0), Point3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(CompressNormal(Point3(0.0f, 0.0f, 1.0f)), 0u);
}

TEST(CompressedNormal, OtherNormalsComeBackAsCloseUnitVectors) {
  // The last vector is not unit length; it is compared with its normalized form, since packing
  // divides by the sum of absolute values.
  const Point3 normals[] = {{0.3f, -0.4f, 0.866f},
                            {-0.577f, 0.577f, -0.577f},
                            {0.1f, 0.99f, -0.05f},
                            {0.707f, 0.0f, -0.707f},
                            {-0.2f, -0.3f, 0.1f}};
  for (const Point3& n : normals) {
    Point3 unit = Normalize(n);
    Point3 back = DeCompressNormal(CompressNormal(n));
    EXPECT_NEAR(back.Length(), 1.0f, 1e-6f);
    EXPECT_NEAR(back.x, unit.x, 2e-4f);
    EXPECT_NEAR(back.y, unit.y, 2e-4f);
    EXPECT_NEAR(back.z, unit.z, 2e-4f);
  }
}

// Zero length shares word 0 with the +z normal.
TEST(CompressedNormal, ZeroVectorGivesWordZero) { EXPECT_EQ(CompressNormal(Point3()), 0u); }

}  // namespace
