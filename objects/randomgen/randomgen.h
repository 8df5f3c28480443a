// The modules' own random numbers: the generator of the C runtime that the
// modules were written against, x = x * 214013 + 2531011 (32-bit wrap) with
// the result (x >> 16) & 0x7FFF. Terrains, trees, scatter tables, glows and
// dithers depend on this exact sequence, so no module uses the library's
// rand. A module that links this frame has its own state, which starts at 1
// when the module is loaded, as the runtime's does.
#pragma once

const int RandomNumberMax = 0x7FFF;

// The next number, 0 to RandomNumberMax.
int RandomNumber();

// Restarts the sequence: the state becomes seed.
void SeedRandomNumbers(unsigned int seed);
