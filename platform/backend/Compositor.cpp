#include "platform/backend/Compositor.h"

#include <cstring>

#include "platform/gfx/DibLayout.h"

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

gfx::Surface makeScreenSurface(int width, int height, gfx::PixelFormat format) {
    gfx::Surface s(width, height, format);
    if (format == gfx::PixelFormat::Pal8) s.palette() = gfx::systemPalette();
    return s;
}

}  // namespace ui
