#include "platform/gfx/DcAccess.h"

#include "platform/gfx/RasterOps.h"
#include "platform/gfx/SysColors.h"

namespace gfx {

DeviceContext* drawableDc(HDC h) {
    DeviceContext* dc = Gdi::instance().dc(h);
    return dc && dc->surface() ? dc : nullptr;
}

const BrushObject* brushFromHandle(HBRUSH h) {
    if (h.v > 0 && h.v <= static_cast<uint64_t>(sysColorCount()))
        return Gdi::instance().brush(GetSysColorBrush(static_cast<int>(h.v) - 1));
    return Gdi::instance().brush(h);
}

std::vector<Rect> clipToDc(DeviceContext& dc, const Rect& surfaceRect) {
    std::vector<Rect> out;
    if (surfaceRect.empty()) return out;
    const Region& clip = dc.surfaceClip();
    if (!clip.bounds().intersects(surfaceRect)) return out;
    for (const Rect& c : clip.rects()) {
        if (c.top >= surfaceRect.bottom) break;  // bands are sorted by y
        const Rect r = c.intersect(surfaceRect);
        if (!r.empty()) out.push_back(r);
    }
    return out;
}

BrushPattern dcBrush(DeviceContext& dc, const BrushObject* brush) {
    return realizeBrush(brush, dc.state(), *dc.surface(), dc.origin());
}

BlitColors dcColors(const DeviceContext& dst, const DeviceContext* src) {
    BlitColors c;
    c.textColor = resolveColor(dst.state(), dst.state().textColor);
    c.bkColor = resolveColor(dst.state(), dst.state().bkColor);
    c.srcBkColor = src ? resolveColor(src->state(), src->state().bkColor) : c.bkColor;
    return c;
}

bool patternRect(DeviceContext& dc, const Rect& logical, const BrushPattern& brush, uint8_t ropIdx) {
    if (logical.empty()) return false;
    const std::vector<Rect> rects = clipToDc(dc, dc.toSurface(logical));
    if (rects.empty()) return false;
    blitRects(*dc.surface(), rects, nullptr, {}, ropIdx, &brush, dcColors(dc, nullptr));
    return true;
}

void fillSolid(DeviceContext& dc, const Rect& logical, COLORREF color) {
    const BrushPattern p = solidPattern(dc.surface()->encode(resolveColor(dc.state(), color)));
    patternRect(dc, logical, p, ropIndex(ROP_PATCOPY));
}

uint8_t dcRop2Index(const DeviceContext& dc) {
    const int r2 = dc.state().rop2;
    return rop2ToIndex(r2 >= 1 && r2 <= 16 ? r2 : 13);
}

}  // namespace gfx
