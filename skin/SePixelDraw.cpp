#include "skin/SePixelDraw.h"

#include <cstdlib>
#include <cstring>

namespace se {
namespace {

// memmove: a bitmap may be drawn onto itself.
void copyRow(Pixel* d, const Pixel* s, size_t n) {
    std::memmove(d, s, n * sizeof(Pixel));
}

void keyRow(Pixel* d, const Pixel* s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!isKey(s[i])) d[i] = s[i] | 0xFF000000u;
}

void applyRow(DrawMode mode, const AlphaBlender& blender, Pixel* d, const Pixel* s, size_t n) {
    switch (mode) {
        case DrawMode::Plain:
            copyRow(d, s, n);
            break;
        case DrawMode::Key:
            keyRow(d, s, n);
            break;
        case DrawMode::Alpha:
            blender.row(d, s, n);
            break;
    }
}

}  // namespace

int stretchSource(int srcStart, int srcSize, int dstSize, int i) {
    if (dstSize == 1) return static_cast<int>((int64_t{srcStart} + srcStart + srcSize - 1) / 2);
    const int64_t num = int64_t{i} * (srcSize - 1), den = dstSize - 1;
    int64_t q = num / den;
    const int64_t twiceRem = 2 * (num % den);
    int64_t v = srcStart + q;
    if (twiceRem > den || (twiceRem == den && (v & 1) != 0)) ++v;
    return static_cast<int>(v);
}

void drawPixels(const PixelView& dst, const gfx::Rect& d, const PixelView& src, const gfx::Rect& s, DrawMode mode,
                const AlphaBlender& blender) {
    if (d.empty() || s.empty() || !src.bounds().contains(s)) return;
    const gfx::Rect c = d.intersect(dst.bounds());
    if (c.empty()) return;
    const size_t n = static_cast<size_t>(c.width());

    if (d.width() == s.width() && d.height() == s.height()) {
        const int sx = s.left + (c.left - d.left);
        for (int y = c.top; y < c.bottom; ++y)
            applyRow(mode, blender, dst.row(y) + c.left, src.row(s.top + (y - d.top)) + sx, n);
        return;
    }

    // Source columns for the visible destination columns, gathered into one row per source row.
    thread_local std::vector<int> columns;
    thread_local std::vector<Pixel> gathered;
    columns.resize(n);
    gathered.resize(n);
    for (size_t i = 0; i < n; ++i)
        columns[i] = stretchSource(s.left, s.width(), d.width(), c.left - d.left + static_cast<int>(i));

    int previous = -1;
    for (int y = c.top; y < c.bottom; ++y) {
        const int sy = stretchSource(s.top, s.height(), d.height(), y - d.top);
        Pixel* out = dst.row(y) + c.left;
        if (sy == previous) {
            copyRow(out, dst.row(y - 1) + c.left, n);
            continue;
        }
        const Pixel* in = src.row(sy);
        const int* col = columns.data();
        if (mode == DrawMode::Plain) {
            // A plain copy goes straight into the row.
            for (size_t i = 0; i < n; ++i) out[i] = in[col[i]];
        } else {
            Pixel* g = gathered.data();
            for (size_t i = 0; i < n; ++i) g[i] = in[col[i]];
            applyRow(mode, blender, out, g, n);
        }
        previous = sy;
    }
}

bool replaceKeyColor(Pixel* bits, size_t count, COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        const Pixel p = bits[i];
        if (std::abs(redOf(p) - r) < 6 && std::abs(greenOf(p) - g) < 6 && std::abs(blueOf(p) - b) < 6) {
            bits[i] = kKeyPixel;
            any = true;
        }
    }
    return any;
}

bool hasPartialAlpha(const Pixel* bits, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t a = alphaOf(bits[i]);
        if (a != 0 && a != 255) return true;
    }
    return false;
}

void collectOpaqueRuns(const PixelView& view, int dx, int dy, std::vector<gfx::Rect>& out) {
    for (int y = 0; y < view.height; ++y) {
        const Pixel* row = view.row(y);
        int x = 0;
        while (x < view.width) {
            while (x < view.width && isKey(row[x])) ++x;
            if (x == view.width) break;
            const int start = x;
            while (x < view.width && !isKey(row[x])) ++x;
            out.push_back({start + dx, y + dy, x + dx, y + 1 + dy});
        }
    }
}

}  // namespace se
