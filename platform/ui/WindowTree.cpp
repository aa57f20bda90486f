// The window tree: creation and destruction in the platform's message order, parents, owners,
// stacking order and the relations a window can be asked about.
#include <algorithm>

#include "platform/gfx/Cp1251.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

std::vector<HWND>& siblingsOf(Window* w) {
    if (w->parent)
        if (Window* p = win(w->parent)) return p->children;
    return state().topLevels;
}

namespace {

size_t firstNonTopmost(const std::vector<HWND>& list) {
    size_t i = 0;
    while (i < list.size()) {
        Window* w = win(list[i]);
        if (!w || !(w->exStyle & WS_EX_TOPMOST)) break;
        ++i;
    }
    return i;
}

// Owned windows always stay above their owners.
void keepOwnedAboveOwners(std::vector<HWND>& list) {
    for (size_t guard = 0; guard < list.size() * list.size() + 1; ++guard) {
        bool moved = false;
        for (size_t i = 0; i < list.size() && !moved; ++i) {
            Window* w = win(list[i]);
            if (!w || !w->owner) continue;
            auto ownerIt = std::find(list.begin(), list.end(), w->owner);
            if (ownerIt == list.end()) continue;
            const size_t j = static_cast<size_t>(ownerIt - list.begin());
            if (j < i) {
                const HWND h = list[i];
                list.erase(list.begin() + static_cast<ptrdiff_t>(i));
                list.insert(list.begin() + static_cast<ptrdiff_t>(j), h);
                moved = true;
            }
        }
        if (!moved) return;
    }
}

void sendDestroyDown(HWND h) {
    Window* w = win(h);
    if (!w) return;
    send(h, WM_DESTROY);
    w = win(h);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND c : children) sendDestroyDown(c);
}

void freeWindow(HWND h) {
    State& s = state();
    Window* w = win(h);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND c : children) freeWindow(c);
    w = win(h);
    if (!w) return;
    send(h, WM_NCDESTROY);
    w = win(h);
    if (!w) return;
    std::erase(siblingsOf(w), h);
    killWindowTimers(h);
    for (auto it = s.windowDcs.begin(); it != s.windowDcs.end(); ++it)
        if (it->second == h) it->second = HWND();
    if (w->native) s.backend->destroyWindow(w->native);
    if (auto dead = s.windows.remove(h.v)) s.graveyard.push_back(std::move(dead));
}

void markDestroying(Window* w) {
    w->destroying = true;
    for (HWND c : w->children)
        if (Window* cw = win(c)) markDestroying(cw);
}

}  // namespace

void restack(Window* w, HWND after) {
    std::vector<HWND>& list = siblingsOf(w);
    std::erase(list, w->handle);
    size_t pos = 0;
    if (w->parent) {
        if (after == HWND_BOTTOM) {
            pos = list.size();
        } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
            auto it = std::find(list.begin(), list.end(), after);
            pos = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
        }
        list.insert(list.begin() + static_cast<ptrdiff_t>(pos), w->handle);
        return;
    }
    if (after == HWND_TOPMOST) {
        w->exStyle |= WS_EX_TOPMOST;
        pos = 0;
    } else if (after == HWND_NOTOPMOST) {
        w->exStyle &= ~WS_EX_TOPMOST;
        pos = firstNonTopmost(list);
    } else if (after == HWND_TOP) {
        pos = (w->exStyle & WS_EX_TOPMOST) ? 0 : firstNonTopmost(list);
    } else if (after == HWND_BOTTOM) {
        w->exStyle &= ~WS_EX_TOPMOST;
        pos = list.size();
    } else {
        auto it = std::find(list.begin(), list.end(), after);
        pos = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
        const size_t band = firstNonTopmost(list);
        if (w->exStyle & WS_EX_TOPMOST)
            pos = std::min(pos, band);
        else
            pos = std::max(pos, band);
    }
    list.insert(list.begin() + static_cast<ptrdiff_t>(pos), w->handle);
    keepOwnedAboveOwners(list);
    if (w->native) state().backend->setTopmost(w->native, (w->exStyle & WS_EX_TOPMOST) != 0);
    syncNativeZOrder();
}

void syncNativeZOrder() {
    State& s = state();
    std::vector<NativeWindow> order;
    for (HWND h : s.topLevels)
        if (Window* w = win(h); w && w->native) order.push_back(w->native);
    s.backend->setZOrder(order);
}

void ensureNative(Window* w) {
    if (w->parent || w->messageOnly) return;
    if (!w->surface)
        w->surface = std::make_shared<gfx::Surface>(std::max(0, w->rect.width()), std::max(0, w->rect.height()),
                                                    gfx::PixelFormat::Rgb32);
    if (!w->native) {
        NativeWindowOptions o;
        o.bounds = w->rect;
        o.title = gfx::ansiToUtf8(w->text);
        o.topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
        o.popup = (w->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) != 0;
        w->native = backend().createWindow(o);
        if (w->shape) backend().setShape(w->native, &*w->shape);
        if (state().appIcon) backend().setIcon(w->native, state().appIcon.get());
    }
}

std::vector<HWND> ownedWindows(HWND owner) {
    std::vector<HWND> out;
    for (HWND h : state().topLevels)
        if (Window* w = win(h); w && w->owner == owner) out.push_back(h);
    return out;
}

}  // namespace ui

using namespace ui;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    backend();
    State& s = state();
    auto cls = findClass(className);
    if (!cls) return HWND();
    const HWND givenParent = parent;
    HWND owner;
    bool messageOnly = false;
    if (parent == HWND_MESSAGE) {
        messageOnly = true;
        parent = HWND();
        style &= ~(WS_CHILD | WS_VISIBLE);
    } else if (style & WS_CHILD) {
        if (!liveWin(parent)) return HWND();
        if (isDesktop(parent)) parent = HWND();
    } else if (parent) {
        if (!win(parent)) return HWND();
        if (!isDesktop(parent)) owner = rootOf(parent);
        parent = HWND();
    }
    const bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    if (overlapped) style |= WS_CAPTION;
    if (!parent) style |= WS_CLIPSIBLINGS;
    const gfx::Rect screen = screenRect();
    if (x == CW_USEDEFAULT) {
        static int cascade = 0;
        x = y = overlapped ? 26 * (1 + cascade++ % 8) : 0;
    }
    if (width == CW_USEDEFAULT) {
        width = overlapped ? screen.width() * 3 / 4 : 0;
        height = overlapped ? screen.height() * 3 / 4 : 0;
    }
    width = std::max(0, width);
    height = std::max(0, height);
    const bool visible = (style & WS_VISIBLE) != 0;
    style &= ~WS_VISIBLE;

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    const HWND h(s.windows.add(gfx::HandleKind::Window, std::move(owned)));
    w->handle = h;
    w->cls = cls;
    w->style = style;
    w->exStyle = exStyle;
    w->proc = cls->proc;
    w->instance = instance;
    w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    w->parent = parent;
    w->owner = owner;
    w->messageOnly = messageOnly;
    w->id = parent ? static_cast<LONG_PTR>(menu.v) : 0;
    w->rect = gfx::Rect::fromSize(x, y, width, height);
    w->client = {0, 0, width, height};
    w->normalRect = w->rect;
    if (parent)
        win(parent)->children.insert(win(parent)->children.begin(), h);
    else if (!messageOnly)
        s.topLevels.insert(s.topLevels.begin(), h);
    if (!parent && !messageOnly) {
        ensureNative(w);
        restack(w, HWND_TOP);
    }

    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = givenParent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style | (visible ? WS_VISIBLE : 0));
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    if (!parent && !messageOnly && ((style & WS_THICKFRAME) || (style & WS_CAPTION) == WS_CAPTION)) {
        MINMAXINFO mmi{};
        mmi.ptMaxSize = {screen.width(), screen.height()};
        mmi.ptMaxPosition = {0, 0};
        mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
        sendPtr(h, WM_GETMINMAXINFO, 0, &mmi);
        if (!(w = win(h))) return HWND();
    }
    if (!sendPtr(h, WM_NCCREATE, 0, &cs)) {
        if (win(h)) freeWindow(h);
        return HWND();
    }
    if (!(w = win(h))) return HWND();
    RECT r = w->rect;
    sendPtr(h, WM_NCCALCSIZE, FALSE, &r);
    if (!(w = win(h))) return HWND();
    r = r.offset(-w->rect.left, -w->rect.top).intersect({0, 0, w->rect.width(), w->rect.height()});
    w->client = r.empty() ? gfx::Rect{} : r;
    if (sendPtr(h, WM_CREATE, 0, &cs) == -1) {
        DestroyWindow(h);
        return HWND();
    }
    if (!(w = win(h))) return HWND();
    w->created = true;
    send(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client.width(), w->client.height()));
    if (!(w = win(h))) return HWND();
    {
        const gfx::Point c = w->rect.topLeft() + w->client.topLeft();
        send(h, WM_MOVE, 0, MAKELPARAM(c.x, c.y));
    }
    if (!(w = win(h))) return HWND();
    if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<int>(w->id)), static_cast<LPARAM>(h.v));
    if (!(w = win(h))) return HWND();
    if (visible) {
        int cmd = SW_SHOW;
        if (w->style & WS_MAXIMIZE) {
            w->style &= ~WS_MAXIMIZE;
            cmd = SW_SHOWMAXIMIZED;
        } else if (w->style & WS_MINIMIZE) {
            w->style &= ~WS_MINIMIZE;
            cmd = SW_SHOWMINIMIZED;
        }
        ShowWindow(h, cmd);
    }
    return win(h) ? h : HWND();
}

BOOL DestroyWindow(HWND h) {
    Window* w = liveWin(h);
    if (!w || isDesktop(h)) return FALSE;
    CallScope scope;
    if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<int>(w->id)), static_cast<LPARAM>(h.v));
    if (!(w = liveWin(h))) return TRUE;
    if (w->style & WS_VISIBLE)
        SetWindowPos(
            h, HWND(), 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (w->parent ? 0 : SWP_NOREDRAW));
    if (!(w = liveWin(h))) return TRUE;
    if (!w->parent)
        for (HWND o : ownedWindows(h)) DestroyWindow(o);
    if (!(w = liveWin(h))) return TRUE;
    markDestroying(w);
    onWindowDestroying(h);
    sendDestroyDown(h);
    freeWindow(h);
    windowsChangedUnderCursor();
    return TRUE;
}

BOOL IsWindow(HWND h) {
    return win(h) != nullptr;
}

BOOL IsChild(HWND parent, HWND h) {
    if (!parent || parent == h) return FALSE;
    Window* w = win(h);
    return w && w->parent && isAncestor(parent, w->parent) ? TRUE : FALSE;
}

HWND SetParent(HWND h, HWND newParent) {
    Window* w = win(h);
    if (!w || isDesktop(h)) return HWND();
    if (isDesktop(newParent)) newParent = HWND();
    if (newParent && (!win(newParent) || isAncestor(h, newParent))) return HWND();
    State& s = state();
    const HWND oldParent = w->parent ? w->parent : s.desktop;
    if (w->parent == newParent) return oldParent;
    const bool visible = isDrawable(w);
    if (visible) {
        if (w->parent) {
            gfx::Region old(w->rect);
            Window* p = win(w->parent);
            old.offset(p->client.left, p->client.top);
            redrawWindowArea(p, &old, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
    if (s.focus && isAncestor(h, s.focus) && newParent && rootOf(newParent) != s.active) setFocusWindow(HWND());
    std::erase(siblingsOf(w), h);
    if (newParent) {
        if (w->native) {
            s.backend->destroyWindow(w->native);
            w->native = 0;
        }
        w->surface.reset();
        w->owner = HWND();
        w->parent = newParent;
        Window* p = win(newParent);
        p->children.insert(p->children.begin(), h);
        syncNativeZOrder();
    } else {
        w->parent = HWND();
        s.topLevels.insert(s.topLevels.begin(), h);
        ensureNative(w);
        restack(w, HWND_TOP);
        s.backend->setBounds(w->native, w->rect);
        s.backend->setVisible(w->native, (w->style & WS_VISIBLE) != 0, false);
    }
    if (w->style & WS_VISIBLE) redrawWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return oldParent;
}

HWND GetParent(HWND h) {
    Window* w = win(h);
    if (!w) return HWND();
    if (w->parent) return w->parent;
    if (w->style & WS_POPUP) return w->owner;
    return HWND();
}

HWND GetAncestor(HWND h, UINT flags) {
    Window* w = win(h);
    if (!w || isDesktop(h)) return HWND();
    switch (flags) {
        case GA_PARENT:
            return w->parent ? w->parent : state().desktop;
        case GA_ROOT:
            return rootOf(h);
        case GA_ROOTOWNER: {
            HWND r = rootOf(h);
            for (int guard = 0; guard < 1000; ++guard) {
                Window* rw = win(r);
                if (!rw || !rw->owner) break;
                r = rw->owner;
            }
            return r;
        }
        default:
            return HWND();
    }
}

HWND GetWindow(HWND h, UINT relation) {
    Window* w = win(h);
    if (!w) return HWND();
    State& s = state();
    if (relation == GW_CHILD) {
        const std::vector<HWND>& list = isDesktop(h) ? s.topLevels : w->children;
        return list.empty() ? HWND() : list.front();
    }
    if (relation == GW_OWNER) return w->owner;
    if (relation == GW_ENABLEDPOPUP) {
        for (HWND o : ownedWindows(rootOf(h)))
            if (Window* ow = win(o); ow && (ow->style & WS_VISIBLE) && !(ow->style & WS_DISABLED)) return o;
        return HWND();
    }
    if (isDesktop(h)) return HWND();
    const std::vector<HWND>& list = siblingsOf(w);
    auto it = std::find(list.begin(), list.end(), h);
    if (it == list.end()) return HWND();
    switch (relation) {
        case GW_HWNDFIRST:
            return list.front();
        case GW_HWNDLAST:
            return list.back();
        case GW_HWNDNEXT:
            return it + 1 == list.end() ? HWND() : *(it + 1);
        case GW_HWNDPREV:
            return it == list.begin() ? HWND() : *(it - 1);
        default:
            return HWND();
    }
}

HWND GetTopWindow(HWND h) {
    return GetWindow(h ? h : GetDesktopWindow(), GW_CHILD);
}

HWND GetDesktopWindow() {
    backend();
    return state().desktop;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
    if (!proc) return FALSE;
    const std::vector<HWND> list = state().topLevels;
    for (HWND h : list)
        if (win(h) && !proc(h, param)) return FALSE;
    return TRUE;
}

namespace {
bool enumDescendants(HWND parent, WNDENUMPROC proc, LPARAM param) {
    Window* w = win(parent);
    if (!w) return true;
    const std::vector<HWND> children = w->children;
    for (HWND c : children) {
        if (!win(c)) continue;
        if (!proc(c, param)) return false;
        if (!enumDescendants(c, proc, param)) return false;
    }
    return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    if (!proc) return FALSE;
    if (!parent || isDesktop(parent)) return EnumWindows(proc, param);
    return enumDescendants(parent, proc, param) ? TRUE : FALSE;
}
