#include "platform/gfx/Blit.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/gfx/PixelRows.h"
#include "platform/gfx/RasterOps.h"

namespace gfx {

namespace {

// Row buffers reused across calls (the raster code runs on the GUI thread only).
struct Scratch {
    std::vector<uint32_t> d, s, p, m, o, cache, c;
    static uint32_t* take(std::vector<uint32_t>& v, size_t n) {
        if (v.size() < n) v.resize(n);
        return v.data();
    }
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

uint32_t* rowPtr32(Surface& s, int y, int x) {
    return reinterpret_cast<uint32_t*>(s.scanLine(y)) + x;
}
const uint32_t* rowPtr32(const Surface& s, int y, int x) {
    return reinterpret_cast<const uint32_t*>(s.scanLine(y)) + x;
}

// The per-row raster operation with its pattern and paint mask. For one rectangle at a time the
// pattern's rows are laid out once at the rectangle's width, so each row of the operation just
// points into them.
class RowOp {
public:
    RowOp(uint8_t idx, const BrushPattern* brush) : idx_(idx), fn_(ropRowFunction(idx)) {
        useP_ = ropUsesPattern(idx);
        useD_ = ropUsesDest(idx);
        if (useP_) {
            brush_ = brush;
            solid_ = brush->solid();
            masked_ = !brush->paint.empty();
            if (solid_) solidFn_ = ropRowSolidFunction(idx);
        }
    }
    bool needsOldDest() const { return useD_ || masked_; }
    uint8_t index() const { return idx_; }

    // Lays out the pattern rows for columns x0 .. x0+n-1 (when they fit in a reasonable size).
    void prepare(int x0, int n) {
        tiledX0_ = x0;
        tiledN_ = 0;
        if (!useP_ || solid_) return;
        const size_t total = static_cast<size_t>(brush_->height) * static_cast<size_t>(n);
        if (total > (size_t{1} << 20)) return;
        tiled_.resize(total);
        if (masked_) tiledMask_.resize(total);
        for (int py = 0; py < brush_->height; ++py) {
            const size_t off = static_cast<size_t>(py) * static_cast<size_t>(n);
            // Surface row y = origin.y + py has pattern row py.
            brush_->row(brush_->origin.y + py, x0, n, tiled_.data() + off, masked_ ? tiledMask_.data() + off : nullptr);
        }
        tiledN_ = n;
    }

    // d: destination values (in/out), s: source values or null; (y, x0): the surface position of d[0].
    void apply(uint32_t* d, const uint32_t* s, int y, int x0, int n, Scratch& sc) const {
        if (solid_) {
            solidFn_(d, s, brush_->solidValue(), n);
            return;
        }
        if (!useP_) {
            fn_(d, s, nullptr, n);
            return;
        }
        const uint32_t* p;
        const uint32_t* m = nullptr;
        if (tiledN_ == n && tiledX0_ == x0) {
            const int h = brush_->height;
            const int py = ((y - brush_->origin.y) % h + h) % h;
            p = tiled_.data() + static_cast<size_t>(py) * static_cast<size_t>(n);
            if (masked_) m = tiledMask_.data() + static_cast<size_t>(py) * static_cast<size_t>(n);
        } else {
            uint32_t* pb = Scratch::take(sc.p, static_cast<size_t>(n));
            uint32_t* mb = masked_ ? Scratch::take(sc.m, static_cast<size_t>(n)) : nullptr;
            brush_->row(y, x0, n, pb, mb);
            p = pb;
            m = mb;
        }
        if (!masked_) {
            fn_(d, s, p, n);
            return;
        }
        uint32_t* o = Scratch::take(sc.o, static_cast<size_t>(n));
        std::memcpy(o, d, 4 * static_cast<size_t>(n));
        fn_(d, s, p, n);
        for (int i = 0; i < n; ++i) d[i] = (d[i] & m[i]) | (o[i] & ~m[i]);
    }

private:
    uint8_t idx_;
    RopRowFn fn_;
    RopRowSolidFn solidFn_ = nullptr;
    const BrushPattern* brush_ = nullptr;
    bool useP_ = false, useD_ = false, solid_ = false, masked_ = false;
    std::vector<uint32_t> tiled_, tiledMask_;
    int tiledX0_ = 0, tiledN_ = 0;
};

bool bytePixels(PixelFormat f) {
    return bitsPerPixel(f) >= 8;
}

// A copy of part of a surface, in the same format and palette, for copies whose source and
// destination overlap in ways row ordering cannot untangle.
Surface snapshot(const Surface& s, const Rect& area) {
    Surface copy(area.width(), area.height(), s.format());
    copy.palette() = s.palette();
    std::vector<uint32_t> row(static_cast<size_t>(area.width()));
    for (int y = 0; y < area.height(); ++y) {
        readRawRow(s, area.top + y, area.left, area.width(), row.data());
        writeRawRow(copy, y, 0, area.width(), row.data());
    }
    return copy;
}

void blitOne(Surface& dst, const Rect& r, const Surface* src, Point delta, RowOp& op, const RowConverter* conv) {
    Scratch& sc = scratch();
    const int n = r.width();
    op.prepare(r.left, n);
    const bool same = src == &dst;
    const bool dst32 = dst.format() == PixelFormat::Rgb32;
    // Source rows below the destination rows are read before they are overwritten, and the
    // other way round.
    const bool bottomUp = same && delta.y < 0;
    const int yStart = bottomUp ? r.bottom - 1 : r.top;
    const int yEnd = bottomUp ? r.top - 1 : r.bottom;
    const int yStep = bottomUp ? -1 : 1;

    // Plain copies between identical encodings move bytes.
    if (op.index() == 0xCC && src && conv->identity() && src->format() == dst.format() && bytePixels(dst.format())) {
        const size_t bpp = static_cast<size_t>(dst.bpp() / 8);
        for (int y = yStart; y != yEnd; y += yStep)
            std::memmove(dst.scanLine(y) + bpp * static_cast<size_t>(r.left),
                         src->scanLine(y + delta.y) + bpp * static_cast<size_t>(r.left + delta.x),
                         bpp * static_cast<size_t>(n));
        return;
    }
    const bool srcInPlace = src && !same && src->format() == PixelFormat::Rgb32 && conv->identity();
    for (int y = yStart; y != yEnd; y += yStep) {
        uint32_t* d;
        if (dst32) {
            d = rowPtr32(dst, y, r.left);
        } else {
            d = Scratch::take(sc.d, static_cast<size_t>(n));
            if (op.needsOldDest()) readRawRow(dst, y, r.left, n, d);
        }
        const uint32_t* s = nullptr;
        if (src) {
            const int sy = y + delta.y, sx = r.left + delta.x;
            if (srcInPlace) {
                s = rowPtr32(*src, sy, sx);
            } else {
                uint32_t* sb = Scratch::take(sc.s, static_cast<size_t>(n));
                readRawRow(*src, sy, sx, n, sb);
                conv->convert(sb, sb, n);
                s = sb;
            }
        }
        op.apply(d, s, y, r.left, n, sc);
        if (!dst32) writeRawRow(dst, y, r.left, n, d);
    }
}

}  // namespace

Rect blitRects(Surface& dst, std::span<const Rect> rects, const Surface* src, Point srcDelta, uint8_t ropIdx,
               const BrushPattern* brush, const BlitColors& colors) {
    const bool useS = ropUsesSource(ropIdx), useP = ropUsesPattern(ropIdx);
    if (useS && !src) return {};
    if (useP && (!brush || brush->empty())) return {};
    if (!useS) src = nullptr;

    const Rect srcArea = src ? src->bounds().offset(-srcDelta.x, -srcDelta.y) : dst.bounds();
    std::vector<Rect> work;
    work.reserve(rects.size());
    Rect bounds;
    for (const Rect& r : rects) {
        const Rect c = r.intersect(dst.bounds()).intersect(srcArea);
        if (c.empty()) continue;
        work.push_back(c);
        bounds = bounds.unite(c);
    }
    if (work.empty()) return {};

    if (src == &dst && work.size() > 1) {
        const Rect need = bounds.offset(srcDelta);
        const Surface copy = snapshot(dst, need);
        return blitRects(dst, work, &copy, srcDelta - need.topLeft(), ropIdx, brush, colors);
    }

    RowOp op(ropIdx, brush);
    if (src) {
        const RowConverter conv(*src, dst, colors.textColor, colors.bkColor, colors.srcBkColor);
        for (const Rect& r : work) blitOne(dst, r, src, srcDelta, op, &conv);
    } else {
        for (const Rect& r : work) blitOne(dst, r, nullptr, {}, op, nullptr);
    }
    dst.markDirty(bounds);
    return bounds;
}

void stretchMap(int n, int m, bool mirror, int srcStart, int first, int count, int* out) {
    for (int k = 0; k < count; ++k) {
        const int i = first + k;
        const int j = mirror ? n - 1 - i : i;
        int v;
        if (n <= 1) {
            v = (m - 1) / 2;
        } else {
            const int64_t num = static_cast<int64_t>(j) * (m - 1), den = n - 1;
            int64_t q = num / den;
            const int64_t r2 = 2 * (num % den);
            if (r2 > den || (r2 == den && (q & 1))) ++q;
            v = static_cast<int>(q);
        }
        out[k] = srcStart + v;
    }
}

namespace {

// First and one-past-last index of a monotonic map whose values lie in [0, limit).
void validRange(const std::vector<int>& map, int limit, int& first, int& last) {
    first = 0;
    last = static_cast<int>(map.size());
    while (first < last && (map[static_cast<size_t>(first)] < 0 || map[static_cast<size_t>(first)] >= limit)) ++first;
    while (last > first && (map[static_cast<size_t>(last - 1)] < 0 || map[static_cast<size_t>(last - 1)] >= limit))
        --last;
}

void stretchOne(Surface& dst, const Rect& r, const Surface& src, const StretchSpec& plan, RowOp& op,
                const RowConverter& conv, uint32_t keyRaw, uint32_t keyMask) {
    Scratch& sc = scratch();
    const int n = r.width();
    op.prepare(r.left, n);
    const bool dst32 = dst.format() == PixelFormat::Rgb32;
    const int* cols = plan.cols.data() + (r.left - plan.dst.left);
    const int c0 = std::min(cols[0], cols[n - 1]), c1 = std::max(cols[0], cols[n - 1]);
    const int span = c1 - c0 + 1;
    // A plain copy of a row that maps to the same source row as the previous one is that row again.
    const bool rowReuse = op.index() == 0xCC && !plan.transparent;
    int cachedRow = INT_MIN, prevRow = INT_MIN;
    for (int y = r.top; y < r.bottom; ++y) {
        const int sy = plan.rows[static_cast<size_t>(y - plan.dst.top)];
        if (rowReuse && sy == prevRow) {
            if (dst32)
                std::memcpy(rowPtr32(dst, y, r.left), rowPtr32(dst, y - 1, r.left), 4 * static_cast<size_t>(n));
            else
                writeRawRow(dst, y, r.left, n, sc.d.data());
            continue;
        }
        prevRow = sy;
        uint32_t* cache = Scratch::take(sc.cache, static_cast<size_t>(span));
        if (sy != cachedRow) {
            readRawRow(src, sy, c0, span, cache);
            if (!plan.transparent) conv.convert(cache, cache, span);
            cachedRow = sy;
        }
        uint32_t* s = Scratch::take(sc.s, static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) s[i] = cache[cols[i] - c0];
        uint32_t* d;
        if (dst32) {
            d = rowPtr32(dst, y, r.left);
        } else {
            d = Scratch::take(sc.d, static_cast<size_t>(n));
            if (op.needsOldDest() || plan.transparent) readRawRow(dst, y, r.left, n, d);
        }
        if (plan.transparent) {
            for (int i = 0; i < n; ++i)
                if ((s[i] & keyMask) != keyRaw) d[i] = conv.convertOne(s[i]);
        } else {
            op.apply(d, s, y, r.left, n, sc);
        }
        if (!dst32) writeRawRow(dst, y, r.left, n, d);
    }
}

}  // namespace

Rect stretchRects(Surface& dst, std::span<const Rect> rects, const Surface& src, const StretchSpec& plan,
                  uint8_t ropIdx, const BrushPattern* brush, const BlitColors& colors) {
    if (plan.dst.empty() || src.width() == 0 || src.height() == 0) return {};
    if (static_cast<int>(plan.cols.size()) != plan.dst.width() ||
        static_cast<int>(plan.rows.size()) != plan.dst.height())
        return {};
    if (ropUsesPattern(ropIdx) && (!brush || brush->empty())) return {};
    if (&src == &dst) {
        const Surface copy = snapshot(src, src.bounds());
        return stretchRects(dst, rects, copy, plan, ropIdx, brush, colors);
    }
    int cFirst, cLast, rFirst, rLast;
    validRange(plan.cols, src.width(), cFirst, cLast);
    validRange(plan.rows, src.height(), rFirst, rLast);
    const Rect valid{plan.dst.left + cFirst, plan.dst.top + rFirst, plan.dst.left + cLast, plan.dst.top + rLast};

    RowOp op(ropIdx, brush);
    const RowConverter conv(src, dst, colors.textColor, colors.bkColor, colors.srcBkColor);
    const uint32_t keyMask = colorBitsMask(src.format());
    const uint32_t keyRaw = plan.transparent ? (src.encode(plan.keyColor) & keyMask) : 0;
    Rect bounds;
    for (const Rect& r : rects) {
        const Rect c = r.intersect(dst.bounds()).intersect(valid);
        if (c.empty()) continue;
        stretchOne(dst, c, src, plan, op, conv, keyRaw, keyMask);
        bounds = bounds.unite(c);
    }
    dst.markDirty(bounds);
    return bounds;
}

void ropPixel(Surface& dst, int x, int y, uint8_t ropIdx, uint32_t patternRaw) {
    if (x < 0 || y < 0 || x >= dst.width() || y >= dst.height()) return;
    const uint32_t d = dst.rawPixel(x, y);
    dst.setRawPixel(x, y, ropEvaluate(ropIdx, patternRaw, 0, d));
}

}  // namespace gfx
