// Painting: update regions, the paint cycle (WM_NCPAINT, WM_ERASEBKGND, WM_PAINT), device contexts
// on windows clipped to their visible regions, and presenting what was drawn.
//
// Every top-level window owns one 32-bit backing surface; a child draws into its top-level
// window's surface through a context whose visible region leaves out what covers it: the parts
// outside its ancestors' client areas and shapes, the siblings above it (and above each ancestor)
// and, with WS_CLIPCHILDREN, its own children.
#include <algorithm>

#include "platform/gfx/DcAccess.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/DcRedirection.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

gfx::Rect wholeRect(const Window* w) {
    return {0, 0, w->rect.width(), w->rect.height()};
}

// Screen coordinates to the surface coordinates of w's top-level window.
gfx::Region screenToSurface(const gfx::Region& r, const Window* w) {
    gfx::Region out = r;
    const gfx::Point o = windowOrigin(rootOf(const_cast<Window*>(w)));
    out.offset(-o.x, -o.y);
    return out;
}

gfx::Region updateOnSurface(const Window* w) {
    gfx::Region r = w->update;
    const gfx::Point o = surfaceOrigin(w) + w->client.topLeft();
    r.offset(o.x, o.y);
    return r;
}

const std::shared_ptr<gfx::Surface>& emptySurface() {
    static const auto s = std::make_shared<gfx::Surface>(1, 1, gfx::PixelFormat::Rgb32);
    return s;
}

}  // namespace

void redrawWindowArea(Window* w, const gfx::Region* area, UINT flags) {
    if (!w) return;
    const gfx::Region region = area ? (*area & gfx::Region(wholeRect(w))) : gfx::Region(wholeRect(w));
    const gfx::Region clientArea(w->client);
    gfx::Region inClient = region & clientArea;
    inClient.offset(-w->client.left, -w->client.top);
    if (flags & RDW_INVALIDATE) {
        if (isDrawable(w)) {
            if (!inClient.empty()) {
                w->update = w->update | inClient;
                if (flags & RDW_ERASE) w->erase = true;
            }
            if ((flags & RDW_FRAME) && !(region - clientArea).empty()) w->ncPaint = true;
            if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
        }
        if (flags & RDW_NOERASE) w->erase = false;
    } else if (flags & RDW_VALIDATE) {
        w->update = w->update - inClient;
        if (w->update.empty() || (flags & RDW_NOERASE)) w->erase = false;
        if (flags & RDW_NOFRAME) w->ncPaint = false;
        if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
    }
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (children && (flags & (RDW_INVALIDATE | RDW_VALIDATE))) {
        const std::vector<HWND> list = w->children;
        for (HWND c : list) {
            Window* cw = win(c);
            if (!cw) continue;
            gfx::Region part = inClient & gfx::Region(cw->rect);
            if (part.empty()) continue;
            part.offset(-cw->rect.left, -cw->rect.top);
            redrawWindowArea(cw, &part, flags & ~(RDW_UPDATENOW | RDW_ERASENOW));
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) paintNow(w, children, !(flags & RDW_UPDATENOW));
}

void clearUpdate(Window* w, bool children) {
    w->update = gfx::Region();
    w->erase = w->ncPaint = w->internalPaint = false;
    if (!children) return;
    for (HWND c : w->children)
        if (Window* cw = win(c)) clearUpdate(cw, true);
}

bool needsPaint(const Window* w) {
    return (!w->update.empty() || w->internalPaint || w->ncPaint) && isDrawable(w);
}

void paintNow(Window* w, bool children, bool eraseOnly) {
    const HWND h = w->handle;
    if (isDrawable(w)) {
        if (eraseOnly) {
            if (w->ncPaint) {
                w->ncPaint = false;
                send(h, WM_NCPAINT, 1, 0);
            }
            w = win(h);
            if (w && w->erase && !w->update.empty()) {
                const gfx::Region upd = updateOnSurface(w);
                HDC dc = makeWindowDc(w, false, (w->style & WS_CLIPCHILDREN) != 0, &upd, nullptr);
                w->erase = false;
                if (send(h, WM_ERASEBKGND, dc.toParam(), 0) == 0)
                    if (Window* again = win(h)) again->erase = true;
                releaseWindowDc(dc);
            }
        } else if (needsPaint(w)) {
            if (w->update.empty() && !w->internalPaint) {
                w->ncPaint = false;
                send(h, WM_NCPAINT, 1, 0);
            } else {
                send(h, WM_PAINT);
            }
        }
    }
    if (!children) return;
    Window* again = win(h);
    if (!again) return;
    const std::vector<HWND> list = again->children;
    for (HWND c : list)
        if (Window* cw = win(c)) paintNow(cw, true, eraseOnly);
}

gfx::Region visibleRegion(const Window* w, bool wholeWindow, bool clipChildren) {
    if (!isDrawable(w)) return {};
    const Window* root = rootOf(const_cast<Window*>(w));
    const gfx::Point origin = surfaceOrigin(w);
    gfx::Region vis = wholeWindow ? windowArea(w) : (gfx::Region(w->client) & windowArea(w));
    vis.offset(origin.x, origin.y);
    const Window* c = w;
    while (c->parent) {
        const Window* p = win(c->parent);
        if (!p) return {};
        const gfx::Point po = surfaceOrigin(p);
        gfx::Region pc = gfx::Region(p->client) & windowArea(p);
        pc.offset(po.x, po.y);
        vis = vis & pc;
        const gfx::Point pco = po + p->client.topLeft();
        for (HWND s : p->children) {
            if (s == c->handle) break;
            const Window* sw = win(s);
            if (!sw || !(sw->style & WS_VISIBLE)) continue;
            gfx::Region sa = windowArea(sw);
            sa.offset(pco.x + sw->rect.left, pco.y + sw->rect.top);
            vis = vis - sa;
        }
        c = p;
    }
    vis = vis.intersect(root->surface ? root->surface->bounds() : gfx::Rect{});
    if (clipChildren) {
        const gfx::Point co = origin + w->client.topLeft();
        for (HWND ch : w->children) {
            const Window* cw = win(ch);
            if (!cw || !(cw->style & WS_VISIBLE)) continue;
            gfx::Region a = windowArea(cw);
            a.offset(co.x + cw->rect.left, co.y + cw->rect.top);
            vis = vis - a;
        }
    }
    return vis;
}

HDC makeWindowDc(Window* w, bool wholeWindow, bool clipChildren, const gfx::Region* intersectSurface,
                 const gfx::Region* excludeSurface) {
    State& s = state();
    Window* root = rootOf(w);
    const gfx::Point origin = surfaceOrigin(w) + (wholeWindow ? gfx::Point{} : w->client.topLeft());
    std::unique_ptr<gfx::DeviceContext> dc;
    if (!root || !root->surface) {
        dc = gfx::DeviceContext::window(emptySurface(), {}, gfx::Region(), gfx::DeviceContext::Kind::Window);
    } else {
        gfx::Region vis = visibleRegion(w, wholeWindow, clipChildren);
        if (intersectSurface) vis = vis & *intersectSurface;
        if (excludeSurface) vis = vis - *excludeSurface;
        vis.offset(-origin.x, -origin.y);
        dc = gfx::DeviceContext::window(root->surface, origin, std::move(vis), gfx::DeviceContext::Kind::Window);
    }
    const HDC hdc = gfx::Gdi::instance().addDc(std::move(dc));
    s.windowDcs[hdc.v] = w->handle;
    return hdc;
}

void releaseWindowDc(HDC hdc) {
    State& s = state();
    auto it = s.windowDcs.find(hdc.v);
    if (it == s.windowDcs.end()) return;
    const HWND h = it->second;
    s.windowDcs.erase(it);
    gfx::Gdi::instance().removeDc(hdc);
    // What was drawn through a window context is shown when the context is let go, so drawing
    // frame after frame on a window is seen frame by frame.
    if (Window* w = win(h)) presentWindow(rootOf(w));
}

void presentWindow(Window* root) {
    if (!root || !root->surface || !root->native) return;
    if (!(root->style & WS_VISIBLE) || (root->style & WS_MINIMIZE)) return;
    const gfx::Rect d = root->surface->takeDirty();
    if (!d.empty()) backend().present(root->native, *root->surface, d);
}

void presentAll() {
    const std::vector<HWND> tops = state().topLevels;
    for (HWND h : tops) presentWindow(win(h));
}

void fillSolid(HDC hdc, const gfx::Rect& logical, COLORREF color) {
    if (gfx::DeviceContext* dc = gfx::drawableDc(hdc)) gfx::fillSolid(*dc, logical, color);
}

}  // namespace ui

using namespace ui;

HDC BeginPaint(HWND h, PAINTSTRUCT* ps) {
    if (const DcRedirection* r = DcRedirection::active(DcRedirection::kBeginPaint)) {
        if (!ps) return HDC();
        *ps = PAINTSTRUCT{};
        ps->hdc = r->dc();
        // The whole client area: a control that paints only rcPaint still paints everything.
        if (const Window* w = win(h)) ps->rcPaint = gfx::Rect{0, 0, w->client.width(), w->client.height()};
        return r->dc();
    }
    Window* w = win(h);
    if (!w || !ps) return HDC();
    if (w->ncPaint) {
        w->ncPaint = false;
        send(h, WM_NCPAINT, 1, 0);
        if (!(w = win(h))) return HDC();
    }
    const gfx::Region upd = updateOnSurface(w);
    const gfx::Rect paintRect = w->update.bounds();
    const bool erase = w->erase;
    w->update = gfx::Region();
    w->erase = false;
    w->internalPaint = false;
    const HDC dc = makeWindowDc(w, false, (w->style & WS_CLIPCHILDREN) != 0, &upd, nullptr);
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    ps->rcPaint = paintRect;
    ps->fErase = FALSE;
    if (erase) ps->fErase = send(h, WM_ERASEBKGND, dc.toParam(), 0) == 0 ? TRUE : FALSE;
    return dc;
}

BOOL EndPaint(HWND h, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    if (const DcRedirection* r = DcRedirection::active(DcRedirection::kEndPaint); r && ps->hdc == r->dc()) return TRUE;
    ReleaseDC(h, ps->hdc);
    return TRUE;
}

HDC GetDCEx(HWND h, HRGN clip, DWORD flags) {
    if (const DcRedirection* r = DcRedirection::active(DcRedirection::kGetDCEx)) return r->dc();
    return windowDcEx(h, clip, flags);
}

HDC ui::windowDcEx(HWND h, HRGN clip, DWORD flags) {
    backend();
    if (!h || isDesktop(h)) return screenDc();
    Window* w = win(h);
    if (!w) return HDC();
    const bool whole = (flags & DCX_WINDOW) != 0;
    const bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
    std::optional<gfx::Region> intersect, exclude;
    if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        if (gfx::RegionObject* r = gfx::Gdi::instance().region(clip)) {
            gfx::Region onSurface = screenToSurface(r->region, w);
            if (flags & DCX_INTERSECTRGN)
                intersect = std::move(onSurface);
            else
                exclude = std::move(onSurface);
        }
    }
    if (flags & DCX_INTERSECTUPDATE) {
        const gfx::Region upd = updateOnSurface(w);
        intersect = intersect ? (*intersect & upd) : upd;
        if (flags & DCX_VALIDATE) {
            w->update = gfx::Region();
            w->erase = false;
        }
    }
    if (flags & DCX_EXCLUDEUPDATE) {
        const gfx::Region upd = updateOnSurface(w);
        exclude = exclude ? (*exclude | upd) : upd;
    }
    return makeWindowDc(w, whole, clipChildren, intersect ? &*intersect : nullptr, exclude ? &*exclude : nullptr);
}

HDC GetWindowDC(HWND h) {
    if (const DcRedirection* r = DcRedirection::active(DcRedirection::kGetWindowDC)) return r->dc();
    return windowDcEx(h, HRGN(), DCX_WINDOW);
}

int ReleaseDC(HWND, HDC dc) {
    if (const DcRedirection* r = DcRedirection::active(DcRedirection::kReleaseDC); r && dc == r->dc()) return 1;
    State& s = state();
    if (s.windowDcs.count(dc.v)) {
        releaseWindowDc(dc);
        return 1;
    }
    gfx::DeviceContext* d = gfx::Gdi::instance().dc(dc);
    if (d && d->kind() == gfx::DeviceContext::Kind::Screen) {
        gfx::Gdi::instance().removeDc(dc);
        return 1;
    }
    return 0;
}

HWND WindowFromDC(HDC dc) {
    State& s = state();
    auto it = s.windowDcs.find(dc.v);
    if (it != s.windowDcs.end()) return win(it->second) ? it->second : HWND();
    gfx::DeviceContext* d = gfx::Gdi::instance().dc(dc);
    if (d && d->kind() == gfx::DeviceContext::Kind::Screen) return s.desktop;
    return HWND();
}

namespace {

void redrawAllTopLevels(UINT flags) {
    const std::vector<HWND> tops = state().topLevels;
    for (HWND t : tops)
        if (Window* tw = win(t)) redrawWindowArea(tw, nullptr, flags | RDW_ALLCHILDREN);
}

gfx::Region clientToWindow(const Window* w, const gfx::Region& r) {
    gfx::Region out = r;
    out.offset(w->client.left, w->client.top);
    return out;
}

}  // namespace

BOOL RedrawWindow(HWND h, const RECT* rect, HRGN region, UINT flags) {
    backend();
    CallScope scope;
    if (!h || isDesktop(h)) {
        redrawAllTopLevels(flags);
        return TRUE;
    }
    Window* w = win(h);
    if (!w) return FALSE;
    std::optional<gfx::Region> area;
    if (region) {
        if (gfx::RegionObject* r = gfx::Gdi::instance().region(region)) area = clientToWindow(w, r->region);
    } else if (rect) {
        area = clientToWindow(w, gfx::Region(*rect));
    }
    redrawWindowArea(w, area ? &*area : nullptr, flags);
    return TRUE;
}

BOOL InvalidateRect(HWND h, const RECT* rect, BOOL erase) {
    return RedrawWindow(h, rect, HRGN(), RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND h, HRGN region, BOOL erase) {
    if (region && !gfx::Gdi::instance().region(region)) return FALSE;
    return RedrawWindow(h, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND h, const RECT* rect) {
    return RedrawWindow(h, rect, HRGN(), RDW_VALIDATE);
}

BOOL ValidateRgn(HWND h, HRGN region) {
    return RedrawWindow(h, nullptr, region, RDW_VALIDATE);
}

BOOL GetUpdateRect(HWND h, RECT* out, BOOL erase) {
    Window* w = win(h);
    if (!w) return FALSE;
    if (erase && w->erase) paintNow(w, false, true);
    if (!(w = win(h))) return FALSE;
    if (out) *out = w->update.bounds();
    return w->update.empty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND h, HRGN out, BOOL erase) {
    Window* w = win(h);
    gfx::RegionObject* r = gfx::Gdi::instance().region(out);
    if (!w || !r) return gfx::RegionError;
    if (erase && w->erase) paintNow(w, false, true);
    if (!(w = win(h))) return gfx::RegionError;
    r->region = w->update;
    return r->region.kind();
}

BOOL UpdateWindow(HWND h) {
    Window* w = win(h);
    if (!w) return FALSE;
    CallScope scope;
    paintNow(w, false, false);
    return TRUE;
}

BOOL LockWindowUpdate(HWND) {
    return TRUE;
}
