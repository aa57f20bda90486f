// Window positions: SetWindowPos and everything built on it (showing, hiding, moving, sizing,
// stacking, minimising, maximising), rectangles, coordinate mapping, hit-testing and regions.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/GdiObjects.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

// The client rectangle a window's frame leaves inside `windowRect`, as WM_NCCALCSIZE answers.
gfx::Rect askClientRect(HWND h, const gfx::Rect& newRect, const gfx::Rect& oldRect, const gfx::Rect& oldClient,
                        WINDOWPOS* wp) {
    NCCALCSIZE_PARAMS p;
    p.rgrc[0] = newRect;
    p.rgrc[1] = oldRect;
    p.rgrc[2] = oldClient.offset(oldRect.topLeft());
    p.lppos = wp;
    sendPtr(h, WM_NCCALCSIZE, TRUE, &p);
    gfx::Rect c = p.rgrc[0].offset(-newRect.left, -newRect.top);
    c.right = std::max(c.left, c.right);
    c.bottom = std::max(c.top, c.bottom);
    return c;
}

// Resizes a top-level window's backing surface, keeping the pixels that still fit.
void resizeSurface(Window* w) {
    const int cx = std::max(0, w->rect.width()), cy = std::max(0, w->rect.height());
    if (!w->surface || (w->surface->width() == cx && w->surface->height() == cy)) return;
    auto fresh = std::make_shared<gfx::Surface>(cx, cy, gfx::PixelFormat::Rgb32);
    gfx::convertCopy(*w->surface, w->surface->bounds(), *fresh, {0, 0});
    fresh->takeDirty();
    w->surface = std::move(fresh);
}

HWND findChildAt(Window* w, gfx::Point screen, LRESULT& hit) {
    if (clientRectOnScreen(w).contains(screen)) {
        const std::vector<HWND> children = w->children;
        for (HWND c : children) {
            Window* cw = win(c);
            if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED)) continue;
            const gfx::Rect r = windowRectOnScreen(cw);
            if (!r.contains(screen)) continue;
            if (cw->shape && !cw->shape->contains(screen - r.topLeft())) continue;
            if (HWND found = findChildAt(cw, screen, hit)) return found;
        }
    }
    hit = send(w->handle, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (hit == HTTRANSPARENT) return HWND();
    return w->handle;
}

}  // namespace

HWND hitTestAt(gfx::Point screen, LRESULT& hit) {
    hit = HTNOWHERE;
    const std::vector<HWND> tops = state().topLevels;
    for (HWND h : tops) {
        Window* w = win(h);
        if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
        const gfx::Rect r = w->rect;
        if (!r.contains(screen)) continue;
        if (w->shape && !w->shape->contains(screen - r.topLeft())) continue;
        if (HWND found = findChildAt(w, screen, hit)) return found;
    }
    hit = HTNOWHERE;
    return HWND();
}

}  // namespace ui

using namespace ui;

BOOL SetWindowPos(HWND h, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = win(h);
    if (!w || isDesktop(h)) return FALSE;
    CallScope scope;
    State& s = state();
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (wasVisible) flags &= ~SWP_SHOWWINDOW;
    if (!wasVisible) flags &= ~SWP_HIDEWINDOW;
    if (insertAfter == h) flags |= SWP_NOZORDER;

    WINDOWPOS wp;
    wp.hwnd = h;
    wp.hwndInsertAfter = insertAfter;
    wp.x = x;
    wp.y = y;
    wp.cx = cx;
    wp.cy = cy;
    wp.flags = flags;
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->rect.width();
        wp.cy = w->rect.height();
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        sendPtr(h, WM_WINDOWPOSCHANGING, 0, &wp);
        if (!(w = win(h))) return FALSE;
        flags = wp.flags;
        if (flags & SWP_NOMOVE) {
            wp.x = w->rect.left;
            wp.y = w->rect.top;
        }
        if (flags & SWP_NOSIZE) {
            wp.cx = w->rect.width();
            wp.cy = w->rect.height();
        }
    }
    wp.cx = std::max(0, wp.cx);
    wp.cy = std::max(0, wp.cy);

    const gfx::Rect oldRect = w->rect;
    const gfx::Rect oldClient = w->client;
    const gfx::Rect newRect = gfx::Rect::fromSize(wp.x, wp.y, wp.cx, wp.cy);
    const bool sized = newRect.width() != oldRect.width() || newRect.height() != oldRect.height();
    const bool moved = newRect.topLeft() != oldRect.topLeft();
    gfx::Rect newClient = oldClient;
    if (sized || (flags & SWP_FRAMECHANGED)) {
        newClient = askClientRect(h, newRect, oldRect, oldClient, &wp);
        if (!(w = win(h))) return FALSE;
    }
    // The parent's area the window leaves (its old place), before anything changes.
    std::optional<gfx::Region> uncovered;
    if (w->parent && wasVisible && isDrawable(w) &&
        (moved || sized || (flags & (SWP_HIDEWINDOW | SWP_FRAMECHANGED)) || !(flags & SWP_NOZORDER))) {
        gfx::Region old = windowArea(w);
        old.offset(oldRect.left, oldRect.top);
        uncovered = std::move(old);
    }

    w->rect = newRect;
    w->client = newClient;
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = newRect;
    if (!(flags & SWP_NOZORDER)) restack(w, wp.hwndInsertAfter);
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    const bool visible = (w->style & WS_VISIBLE) != 0;

    if (!w->parent && !w->messageOnly) {
        ensureNative(w);
        resizeSurface(w);
        // A minimised window keeps its native window where it was; the desktop shows it as an icon.
        if ((moved || sized) && !(w->style & WS_MINIMIZE)) s.backend->setBounds(w->native, w->rect);
        if (flags & SWP_SHOWWINDOW) {
            if (!w->shownOnce || sized) seedFromScreen(w);
            w->shownOnce = true;
            w->surface->markDirty(w->surface->bounds());
            s.backend->setVisible(w->native, true, false);
        }
        if (flags & SWP_HIDEWINDOW) s.backend->setVisible(w->native, false, false);
    }

    if (!(flags & SWP_NOREDRAW)) {
        if (uncovered) {
            Window* p = win(w->parent);
            uncovered->offset(p->client.left, p->client.top);
            redrawWindowArea(p, &*uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        const bool changed =
            moved || sized || (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || (!(flags & SWP_NOZORDER) && w->parent);
        if (visible && changed && (w->parent || sized || (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))))
            redrawWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (flags & SWP_HIDEWINDOW) {
        clearUpdate(w, true);
        onWindowHidden(h);
        if (!(w = win(h))) return TRUE;
    }

    if (moved || sized || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) || !(flags & SWP_NOZORDER))
        windowsChangedUnderCursor();
    wp.flags = flags;
    if (newClient.width() == oldClient.width() && newClient.height() == oldClient.height())
        wp.flags |= SWP_NOCLIENTSIZE;
    if (newRect.topLeft() + newClient.topLeft() == oldRect.topLeft() + oldClient.topLeft())
        wp.flags |= SWP_NOCLIENTMOVE;
    wp.x = newRect.left;
    wp.y = newRect.top;
    wp.cx = newRect.width();
    wp.cy = newRect.height();
    sendPtr(h, WM_WINDOWPOSCHANGED, 0, &wp);
    if (!(w = win(h))) return TRUE;

    if (!w->parent && !w->messageOnly && visible && !(flags & SWP_NOACTIVATE) && !(w->style & WS_DISABLED) &&
        !(w->style & WS_MINIMIZE) && !(w->exStyle & WS_EX_NOACTIVATE))
        activateWindow(h, false, false);
    return TRUE;
}

BOOL ShowWindow(HWND h, int command) {
    Window* w = win(h);
    if (!w || isDesktop(h)) return FALSE;
    CallScope scope;
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool child = w->parent != HWND();
    UINT flags = SWP_NOSIZE | SWP_NOMOVE;
    if (child) flags |= SWP_NOACTIVATE | SWP_NOZORDER;

    auto restoreFromState = [&](bool activate) {
        w = win(h);
        if (!w) return;
        const bool wasMin = (w->style & WS_MINIMIZE) != 0;
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
            if (!wasVisible) {
                send(h, WM_SHOWWINDOW, TRUE, 0);
                SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, flags | SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE));
            } else if (activate && !child) {
                SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, flags);
            }
            return;
        }
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        if (wasMin && w->native) state().backend->setMinimized(w->native, false);
        if (!wasVisible) send(h, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = win(h))) return;
        const gfx::Rect r = w->normalRect;
        SetWindowPos(h, HWND_TOP, r.left, r.top, r.width(), r.height(),
                     SWP_FRAMECHANGED | SWP_SHOWWINDOW | (child ? SWP_NOZORDER | SWP_NOACTIVATE : 0) |
                         (activate ? 0 : SWP_NOACTIVATE));
    };

    switch (command) {
        case SW_HIDE:
            if (!wasVisible) return FALSE;
            send(h, WM_SHOWWINDOW, FALSE, 0);
            if (win(h)) SetWindowPos(h, HWND(), 0, 0, 0, 0, flags | SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
            return wasVisible;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE: {
            if (w->style & WS_MINIMIZE) {
                if (!wasVisible) ShowWindow(h, SW_SHOWNA);
                return wasVisible;
            }
            if (!(w->style & WS_MAXIMIZE)) w->normalRect = w->rect;
            w->style |= WS_MINIMIZE;
            w->style &= ~WS_MAXIMIZE;
            if (!wasVisible) send(h, WM_SHOWWINDOW, TRUE, 0);
            if (!(w = win(h))) return wasVisible;
            if (w->native) state().backend->setMinimized(w->native, true);
            const gfx::Rect keep = w->normalRect;
            if (child)
                SetWindowPos(
                    h, HWND(), 0, 0, 0, 0,
                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE);
            else
                SetWindowPos(h, HWND(), -32000, -32000, GetSystemMetrics(SM_CXMINIMIZED),
                             GetSystemMetrics(SM_CYMINIMIZED),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
            if ((w = win(h))) w->normalRect = keep;
            if (!child && state().active == h) onWindowHidden(h);
            return wasVisible;
        }
        case SW_SHOWMAXIMIZED: {
            if (w->style & WS_MINIMIZE) {
                w->style &= ~WS_MINIMIZE;
                if (w->native) state().backend->setMinimized(w->native, false);
            } else if (!(w->style & WS_MAXIMIZE)) {
                w->normalRect = w->rect;
            }
            w->style |= WS_MAXIMIZE;
            gfx::Rect area =
                child ? gfx::Rect{0, 0, win(w->parent)->client.width(), win(w->parent)->client.height()} : screenRect();
            const FrameInsets f = frameInsets(w->style, w->exStyle);
            area = {area.left - f.border, area.top - f.border, area.right + f.border, area.bottom + f.border};
            if (!wasVisible) send(h, WM_SHOWWINDOW, TRUE, 0);
            if (!win(h)) return wasVisible;
            const gfx::Rect keep = win(h)->normalRect;
            SetWindowPos(h, HWND_TOP, area.left, area.top, area.width(), area.height(),
                         SWP_FRAMECHANGED | SWP_SHOWWINDOW | (child ? SWP_NOZORDER | SWP_NOACTIVATE : 0));
            if ((w = win(h))) w->normalRect = keep;
            return wasVisible;
        }
        case SW_SHOWNOACTIVATE:
        case SW_SHOWNA:
            if (w->style & (WS_MINIMIZE | WS_MAXIMIZE) && command == SW_SHOWNOACTIVATE) {
                restoreFromState(false);
                return wasVisible;
            }
            if (!wasVisible) {
                send(h, WM_SHOWWINDOW, TRUE, 0);
                if (win(h)) SetWindowPos(h, HWND(), 0, 0, 0, 0, flags | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
            }
            return wasVisible;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
        case SW_SHOWDEFAULT:
            restoreFromState(true);
            return wasVisible;
        case SW_SHOW:
        default:
            if (!wasVisible) {
                send(h, WM_SHOWWINDOW, TRUE, 0);
                if (win(h)) SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, flags | SWP_SHOWWINDOW);
            } else if (!child) {
                SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, flags);
            }
            return wasVisible;
    }
}

BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(h, HWND(), x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND h) {
    return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {
struct DeferredMove {
    HWND h, after;
    int x, y, cx, cy;
    UINT flags;
};
std::vector<std::vector<DeferredMove>>& batches() {
    static std::vector<std::vector<DeferredMove>> b;
    return b;
}
}  // namespace

HDWP BeginDeferWindowPos(int) {
    auto& b = batches();
    b.emplace_back();
    return HDWP(b.size());
}

HDWP DeferWindowPos(HDWP batch, HWND h, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto& b = batches();
    if (!batch || batch.v > b.size()) return HDWP();
    b[batch.v - 1].push_back({h, insertAfter, x, y, cx, cy, flags});
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
    auto& b = batches();
    if (!batch || batch.v > b.size()) return FALSE;
    const std::vector<DeferredMove> moves = std::move(b[batch.v - 1]);
    b[batch.v - 1].clear();
    while (!b.empty() && b.back().empty()) b.pop_back();
    for (const DeferredMove& m : moves) SetWindowPos(m.h, m.after, m.x, m.y, m.cx, m.cy, m.flags);
    return TRUE;
}

BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* out) {
    Window* w = win(h);
    if (!w || !out) return FALSE;
    out->flags = 0;
    out->showCmd = !(w->style & WS_VISIBLE)   ? SW_HIDE
                   : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                   : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                              : SW_SHOWNORMAL;
    out->ptMinPosition = {-1, -1};
    out->ptMaxPosition = {-1, -1};
    out->rcNormalPosition = w->normalRect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND h, const WINDOWPLACEMENT* p) {
    Window* w = win(h);
    if (!w || !p) return FALSE;
    w->normalRect = p->rcNormalPosition;
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        const gfx::Rect& r = p->rcNormalPosition;
        SetWindowPos(h, HWND(), r.left, r.top, r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(h, static_cast<int>(p->showCmd));
    return TRUE;
}

BOOL IsWindowVisible(HWND h) {
    Window* w = win(h);
    return w && isVisibleChain(w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND h) {
    Window* w = win(h);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND h) {
    Window* w = win(h);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND h) {
    Window* w = win(h);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL IsWindowUnicode(HWND) {
    return FALSE;
}

BOOL EnableWindow(HWND h, BOOL enable) {
    Window* w = win(h);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
    State& s = state();
    if (!enable) {
        if (s.capture && isAncestor(h, s.capture)) send(s.capture, WM_CANCELMODE);
        if (!(w = win(h))) return wasDisabled;
        w->style |= WS_DISABLED;
        if (s.focus == h) setFocusWindow(HWND());
    } else {
        w->style &= ~WS_DISABLED;
    }
    send(h, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL GetWindowRect(HWND h, RECT* out) {
    Window* w = win(h);
    if (!w || !out) return FALSE;
    *out = windowRectOnScreen(w);
    return TRUE;
}

BOOL GetClientRect(HWND h, RECT* out) {
    Window* w = win(h);
    if (!w || !out) return FALSE;
    *out = {0, 0, w->client.width(), w->client.height()};
    return TRUE;
}

BOOL ClientToScreen(HWND h, POINT* p) {
    Window* w = win(h);
    if (!w || !p) return FALSE;
    *p = *p + clientOrigin(w);
    return TRUE;
}

BOOL ScreenToClient(HWND h, POINT* p) {
    Window* w = win(h);
    if (!w || !p) return FALSE;
    *p = *p - clientOrigin(w);
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    Window* f = isDesktop(from) ? nullptr : win(from);
    Window* t = isDesktop(to) ? nullptr : win(to);
    if ((from && !isDesktop(from) && !f) || (to && !isDesktop(to) && !t)) return 0;
    const gfx::Point d = (f ? clientOrigin(f) : gfx::Point{}) - (t ? clientOrigin(t) : gfx::Point{});
    for (UINT i = 0; points && i < count; ++i) points[i] = points[i] + d;
    return static_cast<int>(MAKELPARAM(d.x, d.y));
}

int MapWindowPoints(HWND from, HWND to, RECT* rect, UINT count) {
    if (!rect) return MapWindowPoints(from, to, static_cast<POINT*>(nullptr), 0);
    POINT pts[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    const int r = MapWindowPoints(from, to, pts, std::min<UINT>(count, 2));
    *rect = {pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    return r;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    const FrameInsets f = frameInsets(style, exStyle);
    rect->left -= f.left;
    rect->top -= f.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->right += f.right;
    rect->bottom += f.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}

HWND WindowFromPoint(POINT screen) {
    backend();
    LRESULT hit;
    HWND h = hitTestAt(screen, hit);
    return h ? h : state().desktop;
}

HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT flags) {
    Window* p = win(parent);
    if (!p) return HWND();
    if (!gfx::Rect{0, 0, p->client.width(), p->client.height()}.contains(client)) return HWND();
    const std::vector<HWND>& list = isDesktop(parent) ? state().topLevels : p->children;
    for (HWND c : list) {
        Window* cw = win(c);
        if (!cw) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(cw->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (cw->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (cw->exStyle & WS_EX_TRANSPARENT)) continue;
        if (!cw->rect.contains(client)) continue;
        if (cw->shape && !cw->shape->contains(client - cw->rect.topLeft())) continue;
        return c;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    return ChildWindowFromPointEx(parent, client, CWP_ALL);
}

int SetWindowRgn(HWND h, HRGN region, BOOL redraw) {
    Window* w = win(h);
    if (!w) return 0;
    gfx::Gdi& gdi = gfx::Gdi::instance();
    std::optional<gfx::Region> shape;
    if (region) {
        gfx::RegionObject* r = gdi.region(region);
        if (!r) return 0;
        shape = r->region;
        gdi.remove(region);
    }
    std::optional<gfx::Region> uncovered;
    if (redraw && w->parent && isDrawable(w)) {
        gfx::Region old = windowArea(w);
        old.offset(w->rect.left + win(w->parent)->client.left, w->rect.top + win(w->parent)->client.top);
        uncovered = std::move(old);
    }
    w->shape = std::move(shape);
    if (w->native) state().backend->setShape(w->native, w->shape ? &*w->shape : nullptr);
    windowsChangedUnderCursor();
    if (redraw) {
        if (uncovered) redrawWindowArea(win(w->parent), &*uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        redrawWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return 1;
}

int GetWindowRgn(HWND h, HRGN out) {
    Window* w = win(h);
    if (!w || !w->shape) return gfx::RegionError;
    gfx::RegionObject* r = gfx::Gdi::instance().region(out);
    if (!r) return gfx::RegionError;
    r->region = *w->shape;
    return r->region.kind();
}
