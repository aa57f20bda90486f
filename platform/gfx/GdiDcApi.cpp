// Device-context state: colours, modes, origins, the current position, saved states, and what a
// context reports about its device.
#include "platform/gfx/DcAccess.h"
#include "platform/gfx/Gdi.h"

using gfx::DeviceContext;
using gfx::Gdi;

namespace {

Gdi& G() {
    return Gdi::instance();
}

struct ScreenInfo {
    gfx::Size size{800, 600};
    int bpp = 32;
};
ScreenInfo& screen() {
    static ScreenInfo s;
    return s;
}

// Setter helper: applies f to the context's state and returns what `get` read before.
template <class T, class Get, class Set>
T swapState(HDC hdc, T fail, Get get, Set set) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc) return fail;
    const T prev = get(dc->state());
    set(dc->state());
    return prev;
}

BOOL movePoint(HDC hdc, POINT* previous, POINT gfx::DcState::*member, POINT to) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc) return FALSE;
    if (previous) *previous = dc->state().*member;
    dc->state().*member = to;
    return TRUE;
}

BOOL readPoint(HDC hdc, POINT* out, POINT gfx::DcState::*member) {
    const DeviceContext* dc = G().dc(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->state().*member;
    return TRUE;
}

// Points a memory context at the surface of the bitmap its state now names (after RestoreDC).
void retarget(HDC hdc, DeviceContext& dc, HBITMAP before) {
    if (dc.kind() != DeviceContext::Kind::Memory || dc.state().bitmap == before) return;
    if (gfx::BitmapObject* old = G().bitmap(before); old && old->selectedInto == hdc) old->selectedInto = HDC();
    gfx::BitmapObject* b = G().bitmap(dc.state().bitmap);
    // A bitmap deleted since the state was saved, or now selected elsewhere, leaves the default.
    if (!b || (b->selectedInto && b->selectedInto != hdc && G().dc(b->selectedInto))) {
        dc.state().bitmap = G().defaultBitmap();
        b = G().bitmap(dc.state().bitmap);
    }
    if (!G().isStock(dc.state().bitmap)) b->selectedInto = hdc;
    dc.setSurface(b->surface);
}

}  // namespace

void gfx::setScreenInfo(Size size, int bitsPerPixel) {
    screen().size = size;
    screen().bpp = bitsPerPixel;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return swapState<COLORREF>(
        hdc, CLR_INVALID, [](const gfx::DcState& s) { return s.textColor; },
        [&](gfx::DcState& s) { s.textColor = color; });
}
COLORREF GetTextColor(HDC hdc) {
    const DeviceContext* dc = G().dc(hdc);
    return dc ? dc->state().textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return swapState<COLORREF>(
        hdc, CLR_INVALID, [](const gfx::DcState& s) { return s.bkColor; }, [&](gfx::DcState& s) { s.bkColor = color; });
}
COLORREF GetBkColor(HDC hdc) {
    const DeviceContext* dc = G().dc(hdc);
    return dc ? dc->state().bkColor : CLR_INVALID;
}
int SetBkMode(HDC hdc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return swapState<int>(
        hdc, 0, [](const gfx::DcState& s) { return s.bkMode; }, [&](gfx::DcState& s) { s.bkMode = mode; });
}
int GetBkMode(HDC hdc) {
    const DeviceContext* dc = G().dc(hdc);
    return dc ? dc->state().bkMode : 0;
}
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return movePoint(hdc, previous, &gfx::DcState::brushOrg, POINT{x, y});
}
BOOL GetBrushOrgEx(HDC hdc, POINT* out) {
    return readPoint(hdc, out, &gfx::DcState::brushOrg);
}
int SetROP2(HDC hdc, int rop2) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return swapState<int>(
        hdc, 0, [](const gfx::DcState& s) { return s.rop2; }, [&](gfx::DcState& s) { s.rop2 = rop2; });
}
int GetROP2(HDC hdc) {
    const DeviceContext* dc = G().dc(hdc);
    return dc ? dc->state().rop2 : 0;
}
int SetStretchBltMode(HDC hdc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return swapState<int>(
        hdc, 0, [](const gfx::DcState& s) { return s.stretchMode; }, [&](gfx::DcState& s) { s.stretchMode = mode; });
}
int GetStretchBltMode(HDC hdc) {
    const DeviceContext* dc = G().dc(hdc);
    return dc ? dc->state().stretchMode : 0;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = G().dc(hdc);
    return dc ? dc->save() : 0;
}

BOOL RestoreDC(HDC hdc, int savedLevel) {
    DeviceContext* dc = G().dc(hdc);
    if (!dc) return FALSE;
    const HBITMAP before = dc->state().bitmap;
    if (!dc->restore(savedLevel)) return FALSE;
    retarget(hdc, *dc, before);
    return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return movePoint(hdc, previous, &gfx::DcState::windowOrg, POINT{x, y});
}
BOOL GetWindowOrgEx(HDC hdc, POINT* out) {
    return readPoint(hdc, out, &gfx::DcState::windowOrg);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* previous) {
    const DeviceContext* dc = G().dc(hdc);
    if (!dc) return FALSE;
    const POINT p = dc->state().windowOrg;
    return movePoint(hdc, previous, &gfx::DcState::windowOrg, POINT{p.x + dx, p.y + dy});
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return movePoint(hdc, previous, &gfx::DcState::viewportOrg, POINT{x, y});
}
BOOL GetViewportOrgEx(HDC hdc, POINT* out) {
    return readPoint(hdc, out, &gfx::DcState::viewportOrg);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous) {
    const DeviceContext* dc = G().dc(hdc);
    if (!dc) return FALSE;
    const POINT p = dc->state().viewportOrg;
    return movePoint(hdc, previous, &gfx::DcState::viewportOrg, POINT{p.x + dx, p.y + dy});
}

BOOL LPtoDP(HDC hdc, POINT* points, int count) {
    const DeviceContext* dc = G().dc(hdc);
    if (!dc || (count > 0 && !points)) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = dc->toDevice(points[i]);
    return TRUE;
}
BOOL DPtoLP(HDC hdc, POINT* points, int count) {
    const DeviceContext* dc = G().dc(hdc);
    if (!dc || (count > 0 && !points)) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = dc->toLogical(points[i]);
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    return movePoint(hdc, previous, &gfx::DcState::penPos, POINT{x, y});
}
BOOL GetCurrentPositionEx(HDC hdc, POINT* out) {
    return readPoint(hdc, out, &gfx::DcState::penPos);
}

int GetDeviceCaps(HDC hdc, int index) {
    const DeviceContext* dc = G().dc(hdc);
    if (!dc) return 0;
    // Every context answers for the display, as memory contexts do on the platform; the pixel
    // format is the screen's.
    const ScreenInfo& s = screen();
    switch (index) {
        case DRIVERVERSION:
            return 0x4000;
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            return s.size.cx * 254 / 960;
        case VERTSIZE:
            return s.size.cy * 254 / 960;
        case HORZRES:
        case DESKTOPHORZRES:
            return s.size.cx;
        case VERTRES:
        case DESKTOPVERTRES:
            return s.size.cy;
        case BITSPIXEL:
            return s.bpp;
        case PLANES:
            return 1;
        case NUMBRUSHES:
        case NUMPENS:
            return -1;
        case NUMFONTS:
            return 0;
        case NUMCOLORS:
            return s.bpp <= 8 ? 20 : -1;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
                   (s.bpp <= 8 ? RC_PALETTE : 0);
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case SIZEPALETTE:
            return s.bpp <= 8 ? 256 : 0;
        case NUMRESERVED:
            return s.bpp <= 8 ? 20 : 0;
        case COLORRES:
            return 24;
        case VREFRESH:
            return 60;
        case BLTALIGNMENT:
            return 0;
        default:
            return 0;
    }
}
