// Region objects, the clip region of a context, and the rectangle helpers.
#include <cstring>
#include <span>
#include <stdexcept>

#include "platform/gfx/DcAccess.h"
#include "platform/gfx/Gdi.h"

using gfx::DeviceContext;
using gfx::Gdi;
using gfx::Region;

namespace {

Gdi& G() {
    return Gdi::instance();
}

Region* regionOf(HRGN h) {
    gfx::RegionObject* r = G().region(h);
    return r ? &r->region : nullptr;
}

// Region constructors order the corners, as the platform does.
RECT ordered(int l, int t, int r, int b) {
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

int kindOf(const Region& r) {
    return static_cast<int>(r.kind());
}

// The clip a context has when none was selected: everything it can draw on, in device coordinates.
Region fullClip(const DeviceContext& dc) {
    return Region(dc.visible().bounds());
}

int clipKind(DeviceContext& dc) {
    return kindOf(dc.surfaceClip());
}

// Logical rectangle -> device rectangle.
RECT toDevice(const DeviceContext& dc, const RECT& r) {
    const POINT d = dc.toDevice(POINT{0, 0});
    return r.offset(d);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return G().addRegion(Region(ordered(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : HRGN();
}

HRGN ExtCreateRegion(const void* xform, DWORD size, const RGNDATA* data) {
    // Transforms are not supported; the system's callers never pass one.
    if (xform || !data || size < sizeof(RGNDATAHEADER)) return {};
    try {
        return G().addRegion(Region::fromData(std::span(reinterpret_cast<const uint8_t*>(data), size)));
    } catch (const std::exception&) {
        return {};
    }
}

DWORD GetRegionData(HRGN hrgn, DWORD size, RGNDATA* out) {
    const Region* r = regionOf(hrgn);
    if (!r) return 0;
    const std::vector<uint8_t> data = r->toData();
    if (!out) return static_cast<DWORD>(data.size());
    if (size < data.size()) return 0;
    std::memcpy(out, data.data(), data.size());
    return size;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    Region* d = regionOf(dest);
    const Region* a = regionOf(src1);
    if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    if (mode == RGN_COPY) {
        *d = *a;
    } else {
        const Region* b = regionOf(src2);
        if (!b) return ERROR;
        *d = Region::combine(*a, *b, static_cast<gfx::RegionOp>(mode));
    }
    return kindOf(*d);
}

int OffsetRgn(HRGN hrgn, int dx, int dy) {
    Region* r = regionOf(hrgn);
    if (!r) return ERROR;
    r->offset(dx, dy);
    return kindOf(*r);
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
    const Region* r = regionOf(hrgn);
    return r && r->contains(POINT{x, y}) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hrgn, const RECT* rc) {
    const Region* r = regionOf(hrgn);
    if (!r || !rc) return FALSE;
    return r->intersects(ordered(rc->left, rc->top, rc->right, rc->bottom)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN hrgn, RECT* out) {
    const Region* r = regionOf(hrgn);
    if (!r || !out) return ERROR;
    *out = r->bounds();
    return kindOf(*r);
}

BOOL EqualRgn(HRGN a, HRGN b) {
    const Region* ra = regionOf(a);
    const Region* rb = regionOf(b);
    if (!ra || !rb) return ERROR;
    return *ra == *rb ? TRUE : FALSE;
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
    Region* r = regionOf(hrgn);
    if (!r) return FALSE;
    *r = Region(ordered(left, top, right, bottom));
    return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN hrgn) {
    return ExtSelectClipRgn(hdc, hrgn, RGN_COPY);
}

int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    std::optional<Region>& clip = dc->state().clip;
    if (!hrgn) {
        // Only a copy may take a null region: it removes the clip.
        if (mode != RGN_COPY) return ERROR;
        clip.reset();
    } else {
        const Region* r = regionOf(hrgn);
        if (!r) return ERROR;
        if (mode == RGN_COPY)
            clip = *r;
        else
            clip = Region::combine(clip ? *clip : fullClip(*dc), *r, static_cast<gfx::RegionOp>(mode));
    }
    dc->invalidateClip();
    return clipKind(*dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc) return ERROR;
    std::optional<Region>& clip = dc->state().clip;
    const Region r(toDevice(*dc, ordered(left, top, right, bottom)));
    clip = (clip ? *clip : fullClip(*dc)) & r;
    dc->invalidateClip();
    return clipKind(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc) return ERROR;
    std::optional<Region>& clip = dc->state().clip;
    const Region r(toDevice(*dc, ordered(left, top, right, bottom)));
    clip = (clip ? *clip : fullClip(*dc)) - r;
    dc->invalidateClip();
    return clipKind(*dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc) return ERROR;
    if (dc->state().clip) {
        dc->state().clip->offset(dx, dy);
        dc->invalidateClip();
    }
    return clipKind(*dc);
}

int GetClipBox(HDC hdc, RECT* out) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc || !out) return ERROR;
    *out = dc->clipBoxLogical();
    return clipKind(*dc);
}

int GetClipRgn(HDC hdc, HRGN hrgn) {
    const DeviceContext* dc = G().dc(hdc);
    Region* r = regionOf(hrgn);
    if (!dc || !r) return -1;
    if (!dc->state().clip) return 0;
    *r = *dc->state().clip;
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc) return FALSE;
    return dc->surfaceClip().contains(dc->toSurface(POINT{x, y})) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* r) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc || !r) return FALSE;
    return dc->surfaceClip().intersects(dc->toSurface(ordered(r->left, r->top, r->right, r->bottom))) ? TRUE : FALSE;
}

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
    if (!r) return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* r) {
    if (!r) return FALSE;
    *r = RECT{};
    return TRUE;
}

BOOL CopyRect(RECT* dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL OffsetRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    *r = r->offset(dx, dy);
    return TRUE;
}

BOOL InflateRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    *r = r->inflate(dx, dy);
    return TRUE;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    *dst = a->intersect(*b);  // empty comes out as all zeros
    return dst->empty() ? FALSE : TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    *dst = a->unite(*b);
    return dst->empty() ? FALSE : TRUE;
}

BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // The result is a rectangle only when b covers a whole side of a; otherwise a is kept.
    RECT r = *a;
    if (a->empty()) {
        *dst = RECT{};
        return FALSE;
    }
    if (b->top <= a->top && b->bottom >= a->bottom) {
        if (b->left <= a->left && b->right > a->left)
            r.left = std::min(b->right, a->right);
        else if (b->right >= a->right && b->left < a->right)
            r.right = std::max(b->left, a->left);
    } else if (b->left <= a->left && b->right >= a->right) {
        if (b->top <= a->top && b->bottom > a->top)
            r.top = std::min(b->bottom, a->bottom);
        else if (b->bottom >= a->bottom && b->top < a->bottom)
            r.bottom = std::max(b->top, a->top);
    }
    if (r.empty()) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL PtInRect(const RECT* r, POINT p) {
    return r && r->contains(p) ? TRUE : FALSE;
}

BOOL IsRectEmpty(const RECT* r) {
    return !r || r->empty() ? TRUE : FALSE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && *a == *b ? TRUE : FALSE;
}
