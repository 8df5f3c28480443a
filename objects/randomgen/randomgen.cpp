/*
 * Keeps the shared generator state that RandomNumber advances and SeedRandomNumbers replaces.
 */
#include "randomgen.h"

#include <cstdint>

namespace {
uint32_t state = 1;
}

int RandomNumber() {
  state = state * 214013u + 2531011u;
  // From state 1: 1 * 214013 + 2531011 = 2745024, and 2745024 >> 16 = 41, the first number.
  return static_cast<int>((state >> 16) & 0x7FFF);
}

void SeedRandomNumbers(unsigned int seed) { state = seed; }
