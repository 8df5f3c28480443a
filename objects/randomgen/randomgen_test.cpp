#include "randomgen.h"

#include <gtest/gtest.h>

namespace {

// The runtime's sequence from its initial state 1, and after seed 10 (the
// glow filter's seed), worked by hand from the recurrence.
TEST(RandomNumbers, FollowTheRuntimeSequence) {
  const int fromOne[] = {41, 18467, 6334, 26500, 19169};
  for (int expected : fromOne) EXPECT_EQ(RandomNumber(), expected);

  SeedRandomNumbers(10);
  const int fromTen[] = {71, 16899, 3272, 13694};
  for (int expected : fromTen) EXPECT_EQ(RandomNumber(), expected);

  SeedRandomNumbers(1);
  EXPECT_EQ(RandomNumber(), 41);
}

TEST(RandomNumbers, StayInRange) {
  SeedRandomNumbers(0xDEADBEEF);
  for (int i = 0; i < 1000; ++i) {
    int n = RandomNumber();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, RandomNumberMax);
  }
}

}  // namespace
