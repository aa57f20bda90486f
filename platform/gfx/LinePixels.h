#pragma once
// The pixels of a one-pixel line with integer end points, chosen by the diamond rule the platform
// uses for cosmetic lines: one pixel per column of an x-major line (per row of a y-major one), the
// line's exact position rounded to the nearest pixel, a tie going to the upper pixel (x-major) or
// the left pixel (y-major) whichever way the line runs. The first point is drawn, the last is not.
#include "platform/gfx/Geometry.h"

namespace gfx {

namespace detail {
constexpr int floorDiv(long long a, long long b) {  // b > 0
    return static_cast<int>(a / b - ((a % b != 0) && (a < 0) ? 1 : 0));
}
// Nearest integer to num/den (den > 0), halves going down.
constexpr int roundHalfDown(long long num, long long den) { return -floorDiv(-(2 * num - den), 2 * den); }
}  // namespace detail

template <class Emit>
void forEachLinePixel(Point a, Point b, Emit&& emit) {
    const long long dx = b.x - a.x, dy = b.y - a.y;
    const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx >= ady) {
        const int sx = dx < 0 ? -1 : 1;
        for (long long i = 0; i < adx; ++i)
            emit(Point{a.x + static_cast<int>(i) * sx, a.y + detail::roundHalfDown(i * dy, adx)});
    } else {
        const int sy = dy < 0 ? -1 : 1;
        for (long long i = 0; i < ady; ++i)
            emit(Point{a.x + detail::roundHalfDown(i * dx, ady), a.y + static_cast<int>(i) * sy});
    }
}

}  // namespace gfx
