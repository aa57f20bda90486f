#pragma once
// The bitmap-to-bitmap draw of skin pixels, over plain 32-bit buffers: unscaled or stretched
// nearest-neighbour with the corner pixels aligned, in one of three modes (plain copy, key
// transparency, alpha blend). TseBitmap draws through it, onto another TseBitmap or straight onto
// a 32-bit section selected into a device context.
#include <cstddef>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "skin/SeAlphaBlend.h"
#include "skin/SePixel.h"

namespace se {

// Rows of pixels; `step` is the distance in pixels from one row to the next (negative for a
// bottom-up buffer, whose `bits` then points at the top row).
struct PixelView {
    Pixel* bits = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t step = 0;

    Pixel* row(int y) const { return bits + static_cast<ptrdiff_t>(y) * step; }
    gfx::Rect bounds() const { return {0, 0, width, height}; }
    static PixelView topDown(Pixel* bits, int width, int height) { return {bits, width, height, width}; }
};

enum class DrawMode { Plain, Key, Alpha };

// The source column (or row) that destination index i (0-based inside a destination of
// `dstSize`) takes from a source run starting at `srcStart` of `srcSize`:
// round(srcStart + i * (srcSize - 1) / (dstSize - 1)) with ties to even; a destination of size 1
// takes the middle (srcStart + srcStart + srcSize - 1) div 2.
int stretchSource(int srcStart, int srcSize, int dstSize, int i);

// Draws rectangle `s` of `src` into rectangle `d` of `dst` (clipped to dst). Nothing happens when
// either rectangle is empty or `s` is not wholly inside `src`. When two consecutive destination
// rows take the same source row, the finished row is copied instead of being computed again.
void drawPixels(const PixelView& dst, const gfx::Rect& d, const PixelView& src, const gfx::Rect& s, DrawMode mode,
                const AlphaBlender& blender = currentAlphaBlender());

// Every pixel whose B, G and R each differ from those of `c` by less than 6 becomes the key
// pixel; true when at least one did.
bool replaceKeyColor(Pixel* bits, size_t count, COLORREF c);
// True when some pixel's alpha is neither 0 nor 255.
bool hasPartialAlpha(const Pixel* bits, size_t count);

// The rectangles of the non-key runs of each row, moved by (dx, dy), appended to `out` row by row.
void collectOpaqueRuns(const PixelView& view, int dx, int dy, std::vector<gfx::Rect>& out);

}  // namespace se
