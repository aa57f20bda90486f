#include "platform/gfx/TextPainter.h"

#include <cstring>

namespace gfx {

namespace {

// x / 255 rounded, exact for 0 <= x <= 255 * 255.
inline uint32_t div255(uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

}  // namespace

TextPainter::TextPainter(DeviceContext& dc, const Rect* logicalClip) {
    surface_ = dc.surface();
    if (!surface_) return;
    offset_ = dc.toSurface(Point{0, 0});
    const Region& clip = dc.surfaceClip();
    if (logicalClip) {
        const Region r = clip.intersect(logicalClip->offset(offset_));
        clip_ = r.rects();
        clipBounds_ = r.bounds();
    } else {
        clip_ = clip.rects();
        clipBounds_ = clip.bounds();
    }
    antialias_ = surface_->bpp() >= 24;
}

TextPainter::~TextPainter() {
    if (surface_ && !dirty_.empty()) surface_->markDirty(dirty_);
}

COLORREF TextPainter::resolve(const DeviceContext& dc, COLORREF c) {
    if ((c >> 24) == 0x01) {  // PALETTEINDEX
        if (const PaletteObject* pal = Gdi::instance().palette(dc.state().palette)) {
            const size_t i = c & 0xFFFF;
            if (i < pal->entries.size()) return pal->entries[i].toColorRef();
        }
        return RGB(0, 0, 0);
    }
    return c & 0x00FFFFFF;
}

void TextPainter::fill(const Rect& logical, COLORREF color) {
    if (!canDraw()) return;
    const Rect target = logical.offset(offset_).intersect(clipBounds_);
    if (target.empty()) return;
    const PixelFormat f = surface_->format();
    const uint32_t raw = surface_->encode(color);
    for (const Rect& c : clip_) {
        const Rect r = target.intersect(c);
        if (r.empty()) continue;
        dirty_ = dirty_.unite(r);
        for (int y = r.top; y < r.bottom; ++y) {
            uint8_t* row = surface_->scanLine(y);
            if (f == PixelFormat::Rgb32) {
                const uint32_t px = packPixel(color);
                uint32_t* p = reinterpret_cast<uint32_t*>(row) + r.left;
                for (int x = 0; x < r.width(); ++x) p[x] = px;
            } else if (f == PixelFormat::Rgb24) {
                uint8_t* p = row + static_cast<ptrdiff_t>(r.left) * 3;
                for (int x = 0; x < r.width(); ++x, p += 3) {
                    p[0] = GetBValue(color);
                    p[1] = GetGValue(color);
                    p[2] = GetRValue(color);
                }
            } else {
                for (int x = r.left; x < r.right; ++x) surface_->setRawPixel(x, y, raw);
            }
        }
    }
}

void TextPainter::glyph(const Glyph& g, int x, int y, COLORREF color) {
    if (g.width <= 0 || !canDraw()) return;
    const int gx = x + offset_.x + g.left;
    const int gy = y + offset_.y - g.top;
    const Rect box = Rect::fromSize(gx, gy, g.width, g.height).intersect(clipBounds_);
    if (box.empty()) return;
    const PixelFormat f = surface_->format();
    const bool blend = antialias_ && (f == PixelFormat::Rgb32 || f == PixelFormat::Rgb24);
    const uint32_t raw = f == PixelFormat::Rgb32 ? packPixel(color) : surface_->encode(color);
    for (const Rect& c : clip_) {
        const Rect r = box.intersect(c);
        if (r.empty()) continue;
        dirty_ = dirty_.unite(r);
        if (!blend)
            threshold(g, gx, gy, r, raw);
        else if (f == PixelFormat::Rgb32)
            blend32(g, gx, gy, r, raw);
        else
            blend24(g, gx, gy, r, color);
    }
}

void TextPainter::blend32(const Glyph& g, int gx, int gy, const Rect& r, uint32_t pixel) {
    const uint32_t cb = pixel & 0xFF, cg = (pixel >> 8) & 0xFF, cr = (pixel >> 16) & 0xFF;
    const int w = r.width();
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = surface_->scanLine(y) + static_cast<ptrdiff_t>(r.left) * 4;
        const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - gy) * static_cast<size_t>(g.width) +
                             static_cast<size_t>(r.left - gx);
        for (int i = 0; i < w; ++i, p += 4) {
            const uint32_t a = cov[i];
            if (a == 0) continue;
            if (a == 255) {
                std::memcpy(p, &pixel, 4);
                continue;
            }
            const uint32_t ia = 255 - a;
            p[0] = static_cast<uint8_t>(div255(cb * a + p[0] * ia));
            p[1] = static_cast<uint8_t>(div255(cg * a + p[1] * ia));
            p[2] = static_cast<uint8_t>(div255(cr * a + p[2] * ia));
            p[3] = 0;
        }
    }
}

void TextPainter::blend24(const Glyph& g, int gx, int gy, const Rect& r, COLORREF c) {
    const uint32_t cb = GetBValue(c), cg = GetGValue(c), cr = GetRValue(c);
    const int w = r.width();
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = surface_->scanLine(y) + static_cast<ptrdiff_t>(r.left) * 3;
        const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - gy) * static_cast<size_t>(g.width) +
                             static_cast<size_t>(r.left - gx);
        for (int i = 0; i < w; ++i, p += 3) {
            const uint32_t a = cov[i];
            if (a == 0) continue;
            const uint32_t ia = 255 - a;
            p[0] = static_cast<uint8_t>(div255(cb * a + p[0] * ia));
            p[1] = static_cast<uint8_t>(div255(cg * a + p[1] * ia));
            p[2] = static_cast<uint8_t>(div255(cr * a + p[2] * ia));
        }
    }
}

void TextPainter::threshold(const Glyph& g, int gx, int gy, const Rect& r, uint32_t raw) {
    for (int y = r.top; y < r.bottom; ++y) {
        const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - gy) * static_cast<size_t>(g.width);
        for (int x = r.left; x < r.right; ++x)
            if (cov[x - gx] >= 128) surface_->setRawPixel(x, y, raw);
    }
}

}  // namespace gfx
