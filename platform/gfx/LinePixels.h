#pragma once
// The pixels of a one-pixel line with integer end points, chosen by the diamond rule the platform
// uses for cosmetic lines: one pixel per column of an x-major line (per row of a y-major one), the
// line's exact position rounded to the nearest pixel, a tie going to the upper pixel (x-major) or
// the left pixel (y-major) whichever way the line runs. The first point is drawn, the last is not.
#include <algorithm>

#include "platform/gfx/Geometry.h"

namespace gfx {

namespace detail {
constexpr int floorDiv(long long a, long long b) {  // b > 0
    return static_cast<int>(a / b - ((a % b != 0) && (a < 0) ? 1 : 0));
}
// Nearest integer to num/den (den > 0), halves going down.
constexpr int roundHalfDown(long long num, long long den) {
    return -floorDiv(-(2 * num - den), 2 * den);
}
}  // namespace detail

// Steps of the line from a to b: max(|dx|, |dy|); step i lights one pixel.
inline long long lineSteps(Point a, Point b) {
    const long long dx = b.x - a.x, dy = b.y - a.y;
    return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
}

// Calls emit(p) for the pixels of steps first .. last-1 (clamped to the line), in drawing order.
template <class Emit>
void forEachLinePixel(Point a, Point b, long long first, long long last, Emit&& emit) {
    const long long dx = b.x - a.x, dy = b.y - a.y;
    const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const long long steps = std::max(adx, ady);
    first = std::max(first, 0LL);
    last = std::min(last, steps);
    if (adx >= ady) {
        const int sx = dx < 0 ? -1 : 1;
        for (long long i = first; i < last; ++i)
            emit(Point{a.x + static_cast<int>(i) * sx, a.y + detail::roundHalfDown(i * dy, adx)});
    } else {
        const int sy = dy < 0 ? -1 : 1;
        for (long long i = first; i < last; ++i)
            emit(Point{a.x + detail::roundHalfDown(i * dx, ady), a.y + static_cast<int>(i) * sy});
    }
}

template <class Emit>
void forEachLinePixel(Point a, Point b, Emit&& emit) {
    forEachLinePixel(a, b, 0, lineSteps(a, b), emit);
}

// The steps of the line whose major coordinate lies in [lo, hi) -- the only ones that can
// light a pixel inside a box spanning lo .. hi-1 along the major axis.
inline void lineStepsWithin(Point a, Point b, int lo, int hi, long long& first, long long& last) {
    const long long dx = b.x - a.x, dy = b.y - a.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const long long start = xMajor ? a.x : a.y;
    const long long dir = (xMajor ? dx : dy) < 0 ? -1 : 1;
    // Coordinate after i steps: start + dir * i.
    if (dir > 0) {
        first = lo - start;
        last = hi - start;
    } else {
        first = start - (hi - 1);
        last = start - lo + 1;
    }
}

}  // namespace gfx
