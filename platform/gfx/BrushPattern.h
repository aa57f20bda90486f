#pragma once
// A brush made ready for one destination surface: its pattern as raw values in the surface's
// encoding, anchored at a point of the surface. Hatched brushes in transparent background mode
// carry a paint mask: the brush leaves the destination alone where the mask is 0.
#include <cstdint>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

namespace gfx {

struct BrushPattern {
    int width = 0;  // 0: the brush draws nothing (null brush)
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height raw values, row by row
    std::vector<uint32_t> paint;   // empty (paints everywhere) or ~0u / 0 per pixel
    Point origin;                  // surface point where pattern pixel (0, 0) lies

    bool empty() const { return width == 0; }
    bool solid() const { return width == 1 && height == 1 && paint.empty(); }
    uint32_t solidValue() const { return pixels.empty() ? 0 : pixels[0]; }
    // Pattern values for surface row y, columns x0 .. x0+n-1; paintOut (if the pattern has a
    // paint mask and paintOut is not null) receives the mask.
    void row(int y, int x0, int n, uint32_t* out, uint32_t* paintOut) const;
};

// A pattern of one raw value.
BrushPattern solidPattern(uint32_t raw);

// The 8x8 hatch bitmaps, one byte per row, most significant bit = leftmost pixel, 1 = line.
const uint8_t* hatchBits(int hatchStyle);

// Realises `brush` for drawing on `dst` through a context with state `st`; `surfaceOrigin` is where
// the context's device point (0, 0) lies on the surface (the brush origin counts from there).
// A null `brush` (a stale handle) draws nothing.
BrushPattern realizeBrush(const BrushObject* brush, const DcState& st, const Surface& dst, Point surfaceOrigin);

// A colour reference as a plain colour: palette-relative references go through the context's palette.
COLORREF resolveColor(const DcState& st, COLORREF c);

}  // namespace gfx
