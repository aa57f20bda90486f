// Scrolling a window's client area: the pixels move (ScrollDC on a context of the window), the
// children can move along, the pending update region follows the pixels, and what was uncovered
// can be invalidated.
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

using namespace ui;

int ScrollWindowEx(HWND h, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags) {
    Window* w = win(h);
    if (!w) return gfx::RegionError;
    CallScope scope;
    gfx::Gdi& gdi = gfx::Gdi::instance();
    const RECT clientRect{0, 0, w->client.width(), w->client.height()};
    const RECT area = scroll ? scroll->intersect(clientRect) : clientRect;
    const HDC dc = GetDCEx(h, HRGN(), (flags & SW_SCROLLCHILDREN) ? 0 : DCX_CLIPCHILDREN);
    const HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    RECT bounds{};
    ScrollDC(dc, dx, dy, &area, clip, uncovered, &bounds);
    ReleaseDC(h, dc);
    if (!(w = win(h))) {
        DeleteObject(uncovered);
        return gfx::RegionError;
    }
    // Pending paint moves with the pixels it belongs to.
    if (!w->update.empty()) {
        gfx::Region moved = w->update.intersect(area);
        moved.offset(dx, dy);
        w->update = (w->update - gfx::Region(area)) | moved.intersect(clip ? clip->intersect(area) : area);
    }
    if (flags & SW_SCROLLCHILDREN) {
        const std::vector<HWND> children = w->children;
        for (HWND c : children) {
            Window* cw = win(c);
            if (!cw || (scroll && !cw->rect.intersects(*scroll))) continue;
            SetWindowPos(c, HWND(), cw->rect.left + dx, cw->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    if (flags & SW_INVALIDATE) InvalidateRgn(h, uncovered, (flags & SW_ERASE) ? TRUE : FALSE);
    int kind = gfx::NullRegion;
    if (gfx::RegionObject* r = gdi.region(uncovered)) {
        kind = r->region.kind();
        if (gfx::RegionObject* out = gdi.region(update)) out->region = r->region;
    }
    if (updateRect) *updateRect = bounds;
    DeleteObject(uncovered);
    return kind;
}

BOOL ScrollWindow(HWND h, int dx, int dy, const RECT* scroll, const RECT* clip) {
    return ScrollWindowEx(h, dx, dy, scroll, clip, HRGN(), nullptr,
                          SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN)) != gfx::RegionError
               ? TRUE
               : FALSE;
}
