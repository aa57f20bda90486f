#pragma once
// The raster engine under BitBlt, PatBlt, StretchBlt and TransparentBlt: runs a ternary raster
// operation over rectangles of a destination surface, row by row over plain arrays of raw pixel
// values. Callers (the GDI functions) have mapped coordinates to the surfaces and clipped the
// rectangles to the context's clip; the engine clips to the source's bounds, handles overlapping
// copies within one surface and marks the destination dirty.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/BrushPattern.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

namespace gfx {

struct BlitColors {
    COLORREF textColor = RGB(0, 0, 0);         // destination context: 0 bits of a monochrome source
    COLORREF bkColor = RGB(255, 255, 255);     // destination context: 1 bits of a monochrome source
    COLORREF srcBkColor = RGB(255, 255, 255);  // source context: the colour that becomes 1 on a mono target
};

// Destination pixel (x, y) takes source pixel (x + srcDelta.x, y + srcDelta.y). `src` may be null
// when the operation does not use a source; `brush` may be null when it does not use a pattern
// (an operation that needs an absent source or pattern draws nothing). Rectangles must lie inside
// the destination. Returns the bounds of what was drawn.
Rect blitRects(Surface& dst, std::span<const Rect> rects, const Surface* src, Point srcDelta, uint8_t ropIdx,
               const BrushPattern* brush, const BlitColors& colors);

// Nearest-neighbour mapping of a destination span onto a source span, with the end pixels
// aligned: destination i of n takes source round(i * (m - 1) / (n - 1)) of m (halves to even); a
// one-pixel destination takes the middle source pixel (m - 1) / 2. Mirrored maps run backwards.
// Fills out[k] for destination indices first .. first+count-1, adding srcStart.
void stretchMap(int n, int m, bool mirror, int srcStart, int first, int count, int* out);

struct StretchSpec {
    Rect dst;               // destination area covered by the maps (surface coordinates, normalised)
    std::vector<int> cols;  // source column for each column of dst (may lie outside the source)
    std::vector<int> rows;  // source row for each row of dst
    bool transparent = false;
    COLORREF keyColor = 0;  // with `transparent`: source pixels of this colour are skipped
};

// Stretches through the maps. Rectangles must lie inside both the destination and plan.dst.
Rect stretchRects(Surface& dst, std::span<const Rect> rects, const Surface& src, const StretchSpec& plan,
                  uint8_t ropIdx, const BrushPattern* brush, const BlitColors& colors);

// Applies a raster operation with a solid pattern value to single pixels (lines, SetPixel).
void ropPixel(Surface& dst, int x, int y, uint8_t ropIdx, uint32_t patternRaw);

}  // namespace gfx
