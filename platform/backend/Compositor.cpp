#include "platform/backend/Compositor.h"

#include <cstring>

namespace ui {

namespace {

void fill(gfx::Surface& dst, const gfx::Rect& r, COLORREF color) {
    const gfx::Rect c = r.intersect(dst.bounds());
    if (c.empty()) return;
    const uint32_t raw = dst.encode(color);
    if (dst.format() == gfx::PixelFormat::Rgb32) {
        for (int y = c.top; y < c.bottom; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(dst.scanLine(y));
            for (int x = c.left; x < c.right; ++x) row[x] = raw;
        }
    } else {
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) dst.setRawPixel(x, y, raw);
    }
}

}  // namespace

void composeLayers(gfx::Surface& dst, const gfx::Rect& area, std::span<const ScreenLayer> bottomFirst,
                   COLORREF background) {
    fill(dst, {0, 0, area.width(), area.height()}, background);
    for (const ScreenLayer& layer : bottomFirst) {
        if (!layer.surface) continue;
        const gfx::Rect visible = layer.bounds.intersect(area);
        if (visible.empty()) continue;
        gfx::Region parts(visible);
        if (layer.shape) {
            gfx::Region shape = *layer.shape;
            shape.offset(layer.bounds.left, layer.bounds.top);
            parts = parts & shape;
        }
        for (const gfx::Rect& r : parts.rects())
            gfx::convertCopy(*layer.surface, r.offset(-layer.bounds.left, -layer.bounds.top), dst,
                             {r.left - area.left, r.top - area.top});
    }
}

const std::vector<gfx::Bgra>& systemPalette() {
    static const std::vector<gfx::Bgra> palette = [] {
        std::vector<gfx::Bgra> p(256);
        const COLORREF low[10] = {RGB(0, 0, 0),       RGB(128, 0, 0),    RGB(0, 128, 0),   RGB(128, 128, 0),
                                  RGB(0, 0, 128),     RGB(128, 0, 128),  RGB(0, 128, 128), RGB(192, 192, 192),
                                  RGB(192, 220, 192), RGB(166, 202, 240)};
        const COLORREF high[10] = {RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),
                                   RGB(0, 255, 0),     RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),
                                   RGB(0, 255, 255),   RGB(255, 255, 255)};
        for (int i = 0; i < 10; ++i) {
            p[static_cast<size_t>(i)] = gfx::Bgra::fromColorRef(low[i]);
            p[static_cast<size_t>(246 + i)] = gfx::Bgra::fromColorRef(high[i]);
        }
        size_t k = 10;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p[k++] = gfx::Bgra::fromColorRef(
                        RGB(static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)));
        for (int i = 0; k < 246; ++i, ++k) {
            const auto v = static_cast<uint8_t>(8 + i * 12);
            p[k] = gfx::Bgra::fromColorRef(RGB(v, v, v));
        }
        return p;
    }();
    return palette;
}

gfx::Surface makeScreenSurface(int width, int height, gfx::PixelFormat format) {
    gfx::Surface s(width, height, format);
    if (format == gfx::PixelFormat::Pal8) s.palette() = systemPalette();
    return s;
}

}  // namespace ui
