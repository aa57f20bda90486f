#pragma once
// The runtime's pseudo-random generator: a 32-bit linear congruential generator,
//   RandSeed := RandSeed * 134775813 + 1 (mod 2^32),
// whose next value scales to a range by taking the high 32 bits of RandSeed * n. A given seed
// always yields the same sequence; Randomize seeds it from the clock.
#include <cstdint>

extern int32_t RandSeed;

// A uniform integer in 0 .. n-1 (0 for n = 0).
int32_t Random(int32_t n);
// A uniform real in [0, 1).
double Random();
void Randomize();
