#include "platform/gfx/BrushPattern.h"

#include "platform/gfx/PixelRows.h"

namespace gfx {

namespace {
int floorMod(int a, int m) {
    const int r = a % m;
    return r < 0 ? r + m : r;
}

constexpr uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL "\"
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL "/"
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};
}  // namespace

const uint8_t* hatchBits(int hatchStyle) {
    if (hatchStyle < 0 || hatchStyle > 5) hatchStyle = 0;
    return kHatch[hatchStyle];
}

void BrushPattern::row(int y, int x0, int n, uint32_t* out, uint32_t* paintOut) const {
    if (width == 0 || n <= 0) return;
    const int py = floorMod(y - origin.y, height);
    const uint32_t* src = pixels.data() + static_cast<size_t>(py) * static_cast<size_t>(width);
    if (width == 1) {
        for (int i = 0; i < n; ++i) out[i] = src[0];
    } else {
        int px = floorMod(x0 - origin.x, width);
        for (int i = 0; i < n; ++i) {
            out[i] = src[px];
            if (++px == width) px = 0;
        }
    }
    if (paintOut && !paint.empty()) {
        const uint32_t* m = paint.data() + static_cast<size_t>(py) * static_cast<size_t>(width);
        int px = floorMod(x0 - origin.x, width);
        for (int i = 0; i < n; ++i) {
            paintOut[i] = m[px];
            if (++px == width) px = 0;
        }
    }
}

BrushPattern solidPattern(uint32_t raw) {
    BrushPattern p;
    p.width = p.height = 1;
    p.pixels = {raw};
    return p;
}

COLORREF resolveColor(const DcState& st, COLORREF c) {
    if ((c >> 24) == 0x01) {
        const PaletteObject* pal = Gdi::instance().palette(st.palette);
        const uint32_t i = c & 0xFFFF;
        if (pal && i < pal->entries.size()) return pal->entries[i].toColorRef();
        return RGB(0, 0, 0);
    }
    return c & 0x00FFFFFF;
}

BrushPattern realizeBrush(const BrushObject* brush, const DcState& st, const Surface& dst, Point surfaceOrigin) {
    BrushPattern p;
    if (!brush) return p;
    p.origin = surfaceOrigin + st.brushOrg;
    switch (brush->style) {
        case BS_SOLID: {
            BrushPattern s = solidPattern(dst.encode(resolveColor(st, brush->color)));
            s.origin = p.origin;
            return s;
        }
        case BS_HATCHED: {
            const uint8_t* bits = hatchBits(brush->hatch);
            const uint32_t fg = dst.encode(resolveColor(st, brush->color));
            const uint32_t bg = dst.encode(resolveColor(st, st.bkColor));
            const bool opaque = st.bkMode != TRANSPARENT;
            p.width = p.height = 8;
            p.pixels.resize(64);
            if (!opaque) p.paint.resize(64);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const bool line = (bits[y] >> (7 - x)) & 1;
                    p.pixels[static_cast<size_t>(y * 8 + x)] = line ? fg : bg;
                    if (!opaque) p.paint[static_cast<size_t>(y * 8 + x)] = line ? ~0u : 0u;
                }
            return p;
        }
        case BS_PATTERN:
        case BS_DIBPATTERN: {
            const Surface* pat = brush->pattern.get();
            if (!pat || pat->width() == 0 || pat->height() == 0) return p;
            p.width = pat->width();
            p.height = pat->height();
            p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
            // A monochrome pattern takes the context's colours: 0 bits the text colour, 1 bits the
            // background colour, like any monochrome source.
            const RowConverter conv(*pat, dst, resolveColor(st, st.textColor), resolveColor(st, st.bkColor),
                                    resolveColor(st, st.bkColor));
            for (int y = 0; y < p.height; ++y) {
                uint32_t* row = p.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width);
                readRawRow(*pat, y, 0, p.width, row);
                conv.convert(row, row, p.width);
            }
            return p;
        }
        default:
            return p;  // BS_NULL and unknown styles draw nothing
    }
}

}  // namespace gfx
