// The drawing functions: block transfers, pattern fills, region fills, rectangles, lines, single
// pixels and scrolling. Each maps logical coordinates to the surface, clips to the context and
// leaves the work to the raster engine (Blit.h).
#include <algorithm>
#include <cstdlib>

#include "platform/gfx/DcAccess.h"
#include "platform/gfx/DibLayout.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/LinePixels.h"

using gfx::BrushPattern;
using gfx::DeviceContext;
using gfx::Gdi;
using gfx::Rect;
using gfx::Region;
using gfx::Surface;

namespace {

Gdi& G() {
    return Gdi::instance();
}

// A span given as position and signed size, normalised; a negative size counts back from the
// position, which is included ("x + w + 1 .. x"), as a mirrored stretch expects.
struct Extent {
    int start = 0, size = 0;
    bool mirror = false;
};
Extent extent(int pos, int size) {
    return size >= 0 ? Extent{pos, size, false} : Extent{pos + size + 1, -size, true};
}

bool usesPattern(uint8_t idx) {
    return gfx::ropUsesPattern(idx);
}

// Stretches the source span onto the destination span through the context's clip.
void stretchOnto(DeviceContext& d, Extent dx, Extent dy, const Surface& src, gfx::Point srcTopLeft, Extent sx,
                 Extent sy, uint8_t rop, const BrushPattern* brush, const gfx::BlitColors& colors, bool transparent,
                 COLORREF key) {
    const Rect D = d.toSurface(Rect::fromSize(dx.start, dy.start, dx.size, dy.size));
    const std::vector<Rect> rects = gfx::clipToDc(d, D);
    if (rects.empty()) return;
    Rect B;
    for (const Rect& r : rects) B = B.unite(r);
    gfx::StretchSpec plan;
    plan.dst = B;
    plan.cols.resize(static_cast<size_t>(B.width()));
    plan.rows.resize(static_cast<size_t>(B.height()));
    gfx::stretchMap(D.width(), sx.size, dx.mirror != sx.mirror, srcTopLeft.x, B.left - D.left, B.width(),
                    plan.cols.data());
    gfx::stretchMap(D.height(), sy.size, dy.mirror != sy.mirror, srcTopLeft.y, B.top - D.top, B.height(),
                    plan.rows.data());
    plan.transparent = transparent;
    plan.keyColor = key;
    gfx::stretchRects(*d.surface(), rects, src, plan, rop, brush, colors);
}

BOOL patBltImpl(DeviceContext& d, Extent ex, Extent ey, uint8_t rop) {
    BrushPattern brush;
    if (usesPattern(rop)) {
        brush = gfx::dcBrush(d, gfx::brushFromHandle(d.state().brush));
        if (brush.empty()) return TRUE;  // the null brush paints nothing
    }
    gfx::patternRect(d, Rect::fromSize(ex.start, ey.start, ex.size, ey.size), brush, rop);
    return TRUE;
}

// A region handle's region in surface coordinates, clipped to the context.
std::vector<Rect> regionRects(DeviceContext& d, const Region& r) {
    Region s = r;
    const gfx::Point o = d.toSurface(gfx::Point{0, 0});
    s.offset(o.x, o.y);
    return (s & d.surfaceClip()).rects();
}

void fillRects(DeviceContext& d, const std::vector<Rect>& rects, const BrushPattern& brush, uint8_t rop) {
    if (rects.empty()) return;
    gfx::blitRects(*d.surface(), rects, nullptr, {}, rop, &brush, gfx::dcColors(d, nullptr));
}

// The inside border of width w, height h of a region: what FrameRgn paints.
Region regionFrame(const Region& r, int w, int h) {
    Region inner = r;
    for (int k = 1; k <= w; ++k) {
        Region a = r, b = r;
        a.offset(k, 0);
        b.offset(-k, 0);
        inner = inner & a & b;
    }
    for (int k = 1; k <= h; ++k) {
        Region a = r, b = r;
        a.offset(0, k);
        b.offset(0, -k);
        inner = inner & a & b;
    }
    return r - inner;
}

// Dash patterns of the cosmetic pen styles, in pixels: on, off, on, off...
const std::vector<int>& dashPattern(int style) {
    static const std::vector<int> solid, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
        case PS_DASH:
            return dash;
        case PS_DOT:
            return dot;
        case PS_DASHDOT:
            return dashDot;
        case PS_DASHDOTDOT:
            return dashDotDot;
        default:
            return solid;
    }
}

// Draws connected segments with the context's pen; each segment leaves out its end point.
void strokePath(DeviceContext& d, const POINT* pts, int count) {
    const gfx::PenObject* pen = G().pen(d.state().pen);
    if (!pen || pen->style == PS_NULL || count < 2) return;
    Surface& s = *d.surface();
    const Region& clip = d.surfaceClip();
    const uint8_t rop = gfx::dcRop2Index(d);
    const uint32_t penRaw = s.encode(gfx::resolveColor(d.state(), pen->color));
    const uint32_t gapRaw = s.encode(gfx::resolveColor(d.state(), d.state().bkColor));
    const bool opaqueGaps = d.state().bkMode == OPAQUE;
    const std::vector<int>& dashes = dashPattern(pen->style);
    const int width = pen->width > 1 && pen->style == PS_SOLID ? pen->width : 1;
    size_t dashIndex = 0;
    int dashLeft = dashes.empty() ? 0 : dashes[0];
    Rect touched;
    auto plot = [&](gfx::Point p, uint32_t raw) {
        if (width == 1) {
            if (!clip.contains(p)) return;
            gfx::ropPixel(s, p.x, p.y, rop, raw);
            touched = touched.unite(Rect{p.x, p.y, p.x + 1, p.y + 1});
            return;
        }
        // A wide pen is a square nib centred on the line.
        const Rect nib = Rect::fromSize(p.x - width / 2, p.y - width / 2, width, width);
        for (const Rect& c : gfx::clipToDc(d, nib))
            for (int y = c.top; y < c.bottom; ++y)
                for (int x = c.left; x < c.right; ++x) gfx::ropPixel(s, x, y, rop, raw);
        touched = touched.unite(nib);
    };
    const gfx::Point o = d.toSurface(gfx::Point{0, 0});
    const Rect reach = clip.bounds().inflate(width, width);
    long long period = 0;
    for (int len : dashes) period += len;
    for (int i = 0; i + 1 < count; ++i) {
        const gfx::Point a = pts[i] + o, b = pts[i + 1] + o;
        // Only the steps that fall within the clip's reach along the major axis are walked; the
        // dash pattern still advances over the others.
        const long long steps = gfx::lineSteps(a, b);
        const bool xMajor = std::abs(static_cast<long long>(b.x) - a.x) >= std::abs(static_cast<long long>(b.y) - a.y);
        long long first, last;
        gfx::lineStepsWithin(a, b, xMajor ? reach.left : reach.top, xMajor ? reach.right : reach.bottom, first, last);
        first = std::clamp(first, 0LL, steps);
        last = std::clamp(last, first, steps);
        auto advanceDashes = [&](long long k) {
            if (dashes.empty() || k <= 0) return;
            k %= period;
            while (k > 0) {
                const long long take = std::min<long long>(k, dashLeft);
                dashLeft -= static_cast<int>(take);
                k -= take;
                if (dashLeft == 0) {
                    dashIndex = (dashIndex + 1) % dashes.size();
                    dashLeft = dashes[dashIndex];
                }
            }
        };
        advanceDashes(first);
        gfx::forEachLinePixel(a, b, first, last, [&](gfx::Point p) {
            if (dashes.empty()) {
                plot(p, penRaw);
                return;
            }
            const bool on = (dashIndex & 1) == 0;
            if (on)
                plot(p, penRaw);
            else if (opaqueGaps)
                plot(p, gapRaw);
            if (--dashLeft == 0) {
                dashIndex = (dashIndex + 1) % dashes.size();
                dashLeft = dashes[dashIndex];
            }
        });
        advanceDashes(steps - last);
    }
    s.markDirty(touched);
}

}  // namespace

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    if (cx < 0 || cy < 0) return StretchBlt(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d) return FALSE;
    const uint8_t idx = gfx::ropIndex(rop);
    if (!gfx::ropUsesSource(idx)) return patBltImpl(*d, extent(x, cx), extent(y, cy), idx);
    DeviceContext* s = gfx::drawableDc(hdcSrc);
    if (!s) return FALSE;
    const Rect D = d->toSurface(Rect::fromSize(x, y, cx, cy));
    const std::vector<Rect> rects = gfx::clipToDc(*d, D);
    if (rects.empty()) return TRUE;
    BrushPattern brush;
    if (usesPattern(idx)) {
        brush = gfx::dcBrush(*d, gfx::brushFromHandle(d->state().brush));
        if (brush.empty()) return TRUE;
    }
    const gfx::Point sp = s->toSurface(gfx::Point{x1, y1});
    gfx::blitRects(*d->surface(), rects, s->surface(), sp - D.topLeft(), idx, &brush, gfx::dcColors(*d, s));
    return TRUE;
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop) {
    DeviceContext* d = gfx::drawableDc(hdcDest);
    if (!d) return FALSE;
    const uint8_t idx = gfx::ropIndex(rop);
    const Extent dx = extent(xDest, wDest), dy = extent(yDest, hDest);
    if (!gfx::ropUsesSource(idx)) return patBltImpl(*d, dx, dy, idx);
    DeviceContext* s = gfx::drawableDc(hdcSrc);
    if (!s || wSrc == 0 || hSrc == 0) return FALSE;
    if (dx.size == 0 || dy.size == 0) return TRUE;
    const Extent sx = extent(xSrc, wSrc), sy = extent(ySrc, hSrc);
    BrushPattern brush;
    if (usesPattern(idx)) {
        brush = gfx::dcBrush(*d, gfx::brushFromHandle(d->state().brush));
        if (brush.empty()) return TRUE;
    }
    stretchOnto(*d, dx, dy, *s->surface(), s->toSurface(gfx::Point{sx.start, sy.start}), sx, sy, idx, &brush,
                gfx::dcColors(*d, s), false, 0);
    return TRUE;
}

BOOL TransparentBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                    int hSrc, UINT transparentColor) {
    DeviceContext* d = gfx::drawableDc(hdcDest);
    DeviceContext* s = gfx::drawableDc(hdcSrc);
    // Mirroring is not offered by this call.
    if (!d || !s || wDest < 0 || hDest < 0 || wSrc <= 0 || hSrc <= 0) return FALSE;
    if (wDest == 0 || hDest == 0) return TRUE;
    stretchOnto(*d, extent(xDest, wDest), extent(yDest, hDest), *s->surface(), s->toSurface(gfx::Point{xSrc, ySrc}),
                extent(xSrc, wSrc), extent(ySrc, hSrc), gfx::ropIndex(SRCCOPY), nullptr, gfx::dcColors(*d, s), true,
                transparentColor & 0x00FFFFFF);
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d) return FALSE;
    const uint8_t idx = gfx::ropIndex(rop);
    if (gfx::ropUsesSource(idx)) return FALSE;
    // A negative size extends from the position back, the position itself excluded.
    const Extent ex = w >= 0 ? Extent{x, w} : Extent{x + w, -w}, ey = h >= 0 ? Extent{y, h} : Extent{y + h, -h};
    return patBltImpl(*d, ex, ey, idx);
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop) {
    DeviceContext* d = gfx::drawableDc(hdc);
    gfx::DibLayout l;
    if (!d || !bits || !gfx::readDibLayout(bmi, usage, &d->state(), l) || srcWidth == 0 || srcHeight == 0) return 0;
    const Surface src = gfx::surfaceFromDibBits(l, bits);
    const Extent sx = extent(xSrc, srcWidth);
    Extent sy = extent(ySrc, srcHeight);
    // Source rows of a bottom-up image count from its last line.
    if (l.bottomUp) sy.start = l.height - (sy.start + sy.size);
    const uint8_t idx = gfx::ropIndex(rop);
    BrushPattern brush;
    if (usesPattern(idx)) brush = gfx::dcBrush(*d, gfx::brushFromHandle(d->state().brush));
    stretchOnto(*d, extent(xDest, destWidth), extent(yDest, destHeight), src, gfx::Point{sx.start, sy.start}, sx, sy,
                idx, &brush, gfx::dcColors(*d, nullptr), false, 0);
    return sy.size;
}

int FillRect(HDC hdc, const RECT* r, HBRUSH hbr) {
    DeviceContext* d = gfx::drawableDc(hdc);
    const gfx::BrushObject* b = gfx::brushFromHandle(hbr);
    if (!d || !r || !b) return 0;
    gfx::patternRect(*d, *r, gfx::dcBrush(*d, b), gfx::ropIndex(PATCOPY));
    return 1;
}

int FrameRect(HDC hdc, const RECT* r, HBRUSH hbr) {
    DeviceContext* d = gfx::drawableDc(hdc);
    const gfx::BrushObject* b = gfx::brushFromHandle(hbr);
    if (!d || !r || !b) return 0;
    if (r->empty()) return 1;
    const BrushPattern p = gfx::dcBrush(*d, b);
    const uint8_t rop = gfx::ropIndex(PATCOPY);
    gfx::patternRect(*d, Rect{r->left, r->top, r->right, r->top + 1}, p, rop);
    if (r->height() > 1) gfx::patternRect(*d, Rect{r->left, r->bottom - 1, r->right, r->bottom}, p, rop);
    gfx::patternRect(*d, Rect{r->left, r->top + 1, r->left + 1, r->bottom - 1}, p, rop);
    if (r->width() > 1) gfx::patternRect(*d, Rect{r->right - 1, r->top + 1, r->right, r->bottom - 1}, p, rop);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* r) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d || !r) return FALSE;
    gfx::patternRect(*d, *r, BrushPattern{}, gfx::ropIndex(DSTINVERT));
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
    DeviceContext* d = gfx::drawableDc(hdc);
    const gfx::RegionObject* r = G().region(hrgn);
    const gfx::BrushObject* b = gfx::brushFromHandle(hbr);
    if (!d || !r || !b) return FALSE;
    fillRects(*d, regionRects(*d, r->region), gfx::dcBrush(*d, b), gfx::ropIndex(PATCOPY));
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN hrgn) {
    const DeviceContext* d = gfx::drawableDc(hdc);
    return d ? FillRgn(hdc, hrgn, d->state().brush) : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h) {
    DeviceContext* d = gfx::drawableDc(hdc);
    const gfx::RegionObject* r = G().region(hrgn);
    const gfx::BrushObject* b = gfx::brushFromHandle(hbr);
    if (!d || !r || !b || w < 0 || h < 0) return FALSE;
    // A border wider than the region is the whole region.
    w = std::min(w, r->region.bounds().width());
    h = std::min(h, r->region.bounds().height());
    fillRects(*d, regionRects(*d, regionFrame(r->region, w, h)), gfx::dcBrush(*d, b), gfx::ropIndex(PATCOPY));
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN hrgn) {
    DeviceContext* d = gfx::drawableDc(hdc);
    const gfx::RegionObject* r = G().region(hrgn);
    if (!d || !r) return FALSE;
    fillRects(*d, regionRects(*d, r->region), BrushPattern{}, gfx::ropIndex(DSTINVERT));
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d) return FALSE;
    const Rect r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    const gfx::PenObject* pen = G().pen(d->state().pen);
    const gfx::BrushObject* brush = gfx::brushFromHandle(d->state().brush);
    const uint8_t rop = gfx::dcRop2Index(*d);
    const BrushPattern fill = gfx::dcBrush(*d, brush);
    if (!pen || pen->style == PS_NULL) {
        // Without an outline the platform fills one pixel less to the right and bottom.
        if (!fill.empty()) gfx::patternRect(*d, Rect{r.left, r.top, r.right - 1, r.bottom - 1}, fill, rop);
        return TRUE;
    }
    const int pw = std::max(1, pen->width);
    const BrushPattern ink = gfx::solidPattern(d->surface()->encode(gfx::resolveColor(d->state(), pen->color)));
    if (r.width() <= 2 * pw || r.height() <= 2 * pw) {
        gfx::patternRect(*d, r, ink, rop);  // all outline
        return TRUE;
    }
    if (pen->style == PS_SOLID || pen->style == PS_INSIDEFRAME || pw > 1) {
        gfx::patternRect(*d, Rect{r.left, r.top, r.right, r.top + pw}, ink, rop);
        gfx::patternRect(*d, Rect{r.left, r.bottom - pw, r.right, r.bottom}, ink, rop);
        gfx::patternRect(*d, Rect{r.left, r.top + pw, r.left + pw, r.bottom - pw}, ink, rop);
        gfx::patternRect(*d, Rect{r.right - pw, r.top + pw, r.right, r.bottom - pw}, ink, rop);
    } else {
        const POINT loop[5] = {{r.left, r.top},
                               {r.right - 1, r.top},
                               {r.right - 1, r.bottom - 1},
                               {r.left, r.bottom - 1},
                               {r.left, r.top}};
        strokePath(*d, loop, 5);
    }
    if (!fill.empty()) gfx::patternRect(*d, Rect{r.left + pw, r.top + pw, r.right - pw, r.bottom - pw}, fill, rop);
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d) return FALSE;
    const POINT pts[2] = {d->state().penPos, POINT{x, y}};
    strokePath(*d, pts, 2);
    d->state().penPos = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d || !points || count < 2) return FALSE;
    strokePath(*d, points, count);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d) return CLR_INVALID;
    const gfx::Point p = d->toSurface(gfx::Point{x, y});
    if (!d->surfaceClip().contains(p)) return CLR_INVALID;
    Surface& s = *d->surface();
    const uint32_t raw = s.encode(gfx::resolveColor(d->state(), color));
    s.setRawPixel(p.x, p.y, raw);
    s.markDirty(Rect{p.x, p.y, p.x + 1, p.y + 1});
    return s.decode(raw);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
    return SetPixel(hdc, x, y, color) != CLR_INVALID;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d) return CLR_INVALID;
    const gfx::Point p = d->toSurface(gfx::Point{x, y});
    if (!d->surfaceClip().contains(p)) return CLR_INVALID;
    return d->surface()->pixel(p.x, p.y);
}

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d) return FALSE;
    // Work in surface coordinates; the drawable area is the context's clip.
    const Region& visible = d->surfaceClip();
    const Rect src = scroll ? d->toSurface(*scroll) : visible.bounds();
    Region limit = clip ? visible.intersect(d->toSurface(*clip)) : visible;
    // Pixels that exist to be moved: the scrolled rectangle where the context can see.
    Region movable = visible.intersect(src);
    movable.offset(dx, dy);
    const Region written = movable & limit;
    if (!written.empty()) {
        gfx::blitRects(*d->surface(), written.rects(), d->surface(), gfx::Point{-dx, -dy}, gfx::ropIndex(SRCCOPY),
                       nullptr, gfx::dcColors(*d, d));
    }
    // What should now show scrolled content but received none.
    Region uncovered = limit.intersect(src) - written;
    const gfx::Point toDevice = gfx::Point{0, 0} - d->origin();
    uncovered.offset(toDevice.x, toDevice.y);
    if (gfx::RegionObject* u = G().region(update)) u->region = uncovered;
    if (updateRect) *updateRect = uncovered.bounds();
    return TRUE;
}
