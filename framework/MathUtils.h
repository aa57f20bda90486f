#pragma once
// Rounding as the runtime does it, and the platform's MulDiv.
#include <cstdint>

// Nearest integer, a tie going to the even neighbour: Round(2.5) = 2, Round(3.5) = 4,
// Round(-2.5) = -2. NaN and values outside the 64-bit range raise EInvalidOp.
int64_t Round(double x);
// Toward zero. NaN and values outside the 64-bit range raise EInvalidOp.
int64_t Trunc(double x);
// a * b / c with a 64-bit intermediate, rounded to the nearest integer (a half away from zero);
// -1 when c is 0 or the result does not fit in 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
