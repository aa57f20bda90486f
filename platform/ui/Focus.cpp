// Keyboard focus and window activation. One top-level window is active (its frame drawn active,
// its owned windows above it); the focus window is it or one of its descendants. Activation
// messages come in the platform's order: the old window hears WM_NCACTIVATE and WM_ACTIVATE going
// inactive, the application hears WM_ACTIVATEAPP when it gains or loses the desktop, then the new
// window hears WM_NCACTIVATE and WM_ACTIVATE, and DefWindowProc's answer moves the focus.
#include <algorithm>

#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

void broadcastActivateApp(bool active) {
    const std::vector<HWND> tops = state().topLevels;
    for (HWND t : tops)
        if (win(t)) send(t, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

// The window to activate when `leaving` stops being active: its owner if it can be, else the
// topmost other visible, enabled window.
HWND successorOf(HWND leaving) {
    Window* w = win(leaving);
    auto usable = [&](HWND h) {
        Window* c = win(h);
        return c && h != leaving && !c->destroying && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) &&
               !(c->style & WS_MINIMIZE) && !c->messageOnly && !(c->exStyle & WS_EX_NOACTIVATE);
    };
    if (w && w->owner && usable(w->owner)) return w->owner;
    for (HWND h : state().topLevels)
        if (usable(h) && !(w && isAncestor(leaving, h))) return h;
    return HWND();
}

}  // namespace

HWND setFocusWindow(HWND h) {
    State& s = state();
    if (h && !win(h)) return HWND();
    const HWND old = s.focus;
    CallScope scope;
    if (h) {
        const HWND root = rootOf(h);
        if (root != s.active) {
            activateWindow(root, false, false);
            if (s.focus == h || !win(h)) return old;
        }
    }
    const HWND current = s.focus;
    if (current == h) return old;
    s.focus = h;
    if (current && win(current)) send(current, WM_KILLFOCUS, h.toParam(), 0);
    if (h && win(h) && s.focus == h) send(h, WM_SETFOCUS, current.toParam(), 0);
    return old;
}

void activateWindow(HWND h, bool byClick, bool fromDesktop) {
    State& s = state();
    if (h) {
        h = rootOf(h);
        Window* nw = win(h);
        if (!nw || (nw->style & WS_DISABLED) || nw->messageOnly) return;
    }
    const HWND old = s.active;
    if (h == old) return;
    CallScope scope;
    if (old && win(old)) {
        send(old, WM_NCACTIVATE, FALSE, 0);
        if (win(old)) send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), static_cast<LPARAM>(h.v));
    }
    if (!h || !win(h)) {
        s.active = HWND();
        if (s.appActive) {
            s.appActive = false;
            broadcastActivateApp(false);
        }
        if (s.capture && win(s.capture)) send(s.capture, WM_CANCELMODE);
        if (s.focus) {
            const HWND f = s.focus;
            s.focus = HWND();
            if (win(f)) send(f, WM_KILLFOCUS, 0, 0);
        }
        return;
    }
    if (!s.appActive) {
        s.appActive = true;
        broadcastActivateApp(true);
        if (!win(h)) return;
    }
    s.active = h;
    Window* w = win(h);
    if (!s.topLevels.empty() && s.topLevels.front() != h && (w->style & WS_VISIBLE))
        SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!(w = win(h)) || s.active != h) return;
    if (!fromDesktop && w->native && (w->style & WS_VISIBLE)) s.backend->focusWindow(w->native);
    send(h, WM_NCACTIVATE, TRUE, 0);
    if (!win(h) || s.active != h) return;
    send(h, WM_ACTIVATE, MAKEWPARAM(byClick ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(h) ? 1 : 0),
         static_cast<LPARAM>(old.v));
    // The focus never stays in a window that is no longer active.
    if (s.active == h && s.focus && !isAncestor(h, s.focus)) setFocusWindow(HWND());
}

void onWindowHidden(HWND h) {
    State& s = state();
    Window* w = win(h);
    if (!w) return;
    if (s.focus && isAncestor(h, s.focus)) {
        HWND next;
        if (w->parent && IsWindowVisible(w->parent)) next = w->parent;
        setFocusWindow(next);
    }
    if (s.active == h) activateWindow(successorOf(h), false, false);
}

void onWindowDestroying(HWND h) {
    State& s = state();
    if (s.capture && isAncestor(h, s.capture)) ReleaseCapture();
    if (s.focus && isAncestor(h, s.focus)) {
        Window* w = win(h);
        setFocusWindow(w && w->parent && IsWindowVisible(w->parent) ? w->parent : HWND());
    }
    if (s.active == h) activateWindow(successorOf(h), false, false);
    if (s.tracking.hwnd && isAncestor(h, s.tracking.hwnd)) s.tracking = {};
    if (s.lastDown.hwnd && isAncestor(h, s.lastDown.hwnd)) s.lastDown = {};
}

}  // namespace ui

using namespace ui;

HWND SetFocus(HWND h) {
    backend();
    if (h && !win(h)) return HWND();
    return setFocusWindow(h);
}

HWND GetFocus() {
    State& s = state();
    return win(s.focus) ? s.focus : HWND();
}

HWND SetActiveWindow(HWND h) {
    State& s = state();
    const HWND old = s.active;
    if (h && !win(h)) return HWND();
    activateWindow(h, false, false);
    return old;
}

HWND GetActiveWindow() {
    State& s = state();
    return win(s.active) ? s.active : HWND();
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

BOOL SetForegroundWindow(HWND h) {
    if (!win(h)) return FALSE;
    activateWindow(h, false, false);
    return TRUE;
}
