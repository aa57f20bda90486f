#pragma once
// Puts text pixels on a device context's surface: glyph coverage blended with the text colour
// (24 and 32 bits; the reserved byte of a 32-bit pixel is written as 0) or thresholded (1, 4, 8,
// 15 and 16 bits, or a font that asks for no anti-aliasing), solid background and line fills.
// Coordinates are logical; everything is clipped to the context's clip and, optionally, to one
// more logical rectangle. The touched area is reported to the surface when the painter ends.
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/FontFace.h"

namespace gfx {

class TextPainter {
public:
    TextPainter(DeviceContext& dc, const Rect* logicalClip);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False when nothing can be drawn (no surface or an empty clip).
    bool canDraw() const { return surface_ && !clip_.empty(); }
    void setAntialias(bool on) { antialias_ = on; }

    void fill(const Rect& logical, COLORREF color);
    // A glyph with its pen at x on the baseline y.
    void glyph(const Glyph& g, int x, int y, COLORREF color);

    // The colour a COLORREF names in this context (palette-relative references resolved).
    static COLORREF resolve(const DeviceContext& dc, COLORREF c);

private:
    void blend32(const Glyph& g, int gx, int gy, const Rect& r, uint32_t pixel);
    void blend24(const Glyph& g, int gx, int gy, const Rect& r, COLORREF c);
    void threshold(const Glyph& g, int gx, int gy, const Rect& r, uint32_t raw);

    Surface* surface_ = nullptr;
    Point offset_;            // logical -> surface
    std::vector<Rect> clip_;  // surface coordinates
    Rect clipBounds_;
    Rect dirty_;
    bool antialias_ = true;
};

}  // namespace gfx
