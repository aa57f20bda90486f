// Input routing. Back-end events become messages: the mouse goes to the capture window, or to
// the deepest window under the pointer that does not answer WM_NCHITTEST with HTTRANSPARENT, as a
// client message (client coordinates) or a non-client one (screen coordinates and the hit-test
// code); keys go to the focus window (or, with none, to the active window as system keys).
// WM_SETCURSOR and WM_MOUSEACTIVATE are sent on the way, as the platform does.
#include <algorithm>
#include <cstdlib>

#include "platform/gfx/Cp1251.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

void setKey(int vk, bool down) {
    auto& keys = state().asyncKeys;
    if (vk < 0 || vk > 255) return;
    uint8_t& k = keys[static_cast<size_t>(vk)];
    if (down && !(k & 0x80) && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL)) k ^= 1;
    k = static_cast<uint8_t>(down ? (k | 0x80) : (k & ~0x80));
}

std::shared_ptr<std::array<uint8_t, 256>> keySnapshot() {
    return std::make_shared<std::array<uint8_t, 256>>(state().asyncKeys);
}

void queueInput(HWND h, UINT msg, WPARAM wp, LPARAM lp, bool withKeys, std::string chars = {}) {
    State& s = state();
    MSG m;
    m.hwnd = h;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = static_cast<DWORD>(tickMs());
    m.pt = s.cursorPos;
    // Mouse moves coalesce: only the latest position of an unread move matters.
    if ((msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) && !s.input.empty()) {
        QueuedMessage& last = s.input.back();
        if (last.msg.message == msg && last.msg.hwnd == h && last.msg.wParam == wp) {
            last.msg = m;
            return;
        }
    }
    s.input.push_back({m, std::move(chars), withKeys ? keySnapshot() : nullptr});
}

HWND windowOfNative(NativeWindow n) {
    for (HWND h : state().topLevels)
        if (Window* w = win(h); w && w->native == n) return h;
    return HWND();
}

bool inputBlocked(HWND target) {
    Window* r = rootOf(win(target));
    return !r || (r->style & WS_DISABLED);
}

// The window that pointer input goes to, and the hit-test code it answered.
HWND mouseTarget(gfx::Point pos, LRESULT& hit, HWND& under, LRESULT& underHit) {
    State& s = state();
    under = hitTestAt(pos, underHit);
    if (s.capture && win(s.capture)) {
        hit = HTCLIENT;
        return s.capture;
    }
    hit = underHit;
    return under;
}

void updateTracking(gfx::Point pos, HWND under, LRESULT hit) {
    State& s = state();
    MouseTracking& t = s.tracking;
    if (!t.hwnd) return;
    if (!win(t.hwnd)) {
        t = {};
        return;
    }
    const bool nonClient = (t.flags & TME_NONCLIENT) != 0;
    const bool inside = under == t.hwnd && ((hit == HTCLIENT) != nonClient);
    if (!inside) {
        if (t.flags & TME_LEAVE) postQueued(t.hwnd, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        t = {};
        return;
    }
    if (t.flags & TME_HOVER) {
        const int hw = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
        if (std::abs(pos.x - t.hoverOrigin.x) > hw || std::abs(pos.y - t.hoverOrigin.y) > hw) {
            t.hoverOrigin = pos;
            t.hoverSince = tickMs();
        }
    }
}

LPARAM clientParam(HWND h, gfx::Point screen) {
    const gfx::Point c = screen - clientOrigin(win(h));
    return MAKELPARAM(c.x, c.y);
}

void mouseButton(int button, bool down, gfx::Point pos) {
    State& s = state();
    static constexpr UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr int kVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    if (button < 1 || button > 3) return;
    const int b = button - 1;
    if (pos != s.cursorPos) mouseMovedTo(pos);
    setKey(kVk[b], down);
    LRESULT hit, underHit;
    HWND under;
    const HWND target = mouseTarget(pos, hit, under, underHit);
    if (!target) return;
    const UINT downMsg = kDown[b];
    if (inputBlocked(target)) {
        if (down) {
            send(target, WM_SETCURSOR, target.toParam(), MAKELPARAM(HTERROR, downMsg));
            if (HWND popup = GetWindow(rootOf(target), GW_ENABLEDPOPUP)) activateWindow(popup, true, false);
        }
        return;
    }
    const bool nonClient = hit != HTCLIENT;
    if (down) {
        bool eat = false;
        if (!s.capture) {
            Window* root = rootOf(win(target));
            if (root && root->handle != s.active && !(root->exStyle & WS_EX_NOACTIVATE)) {
                const LRESULT r = send(target, WM_MOUSEACTIVATE, root->handle.toParam(), MAKELPARAM(hit, downMsg));
                if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && win(root->handle))
                    activateWindow(root->handle, true, false);
                eat = r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
            }
            if (win(target)) send(target, WM_SETCURSOR, target.toParam(), MAKELPARAM(hit, downMsg));
        }
        if (eat || !win(target)) return;
        const uint64_t now = tickMs();
        const State::LastDown& last = s.lastDown;
        const int cx = GetSystemMetrics(SM_CXDOUBLECLK), cy = GetSystemMetrics(SM_CYDOUBLECLK);
        const bool classAsks = nonClient || (win(target)->cls->style & CS_DBLCLKS);
        const bool dbl = classAsks && last.hwnd == target && last.button == button && last.nonClient == nonClient &&
                         !last.wasDouble && now - last.time <= s.doubleClickTime &&
                         std::abs(pos.x - last.pos.x) <= cx / 2 && std::abs(pos.y - last.pos.y) <= cy / 2;
        s.lastDown = {target, button, nonClient, now, pos, dbl};
        const UINT msg =
            nonClient ? (downMsg - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN + (dbl ? 2 : 0)) : downMsg + (dbl ? 2 : 0);
        if (nonClient)
            queueInput(target, msg, static_cast<WPARAM>(hit), MAKELPARAM(pos.x, pos.y), true);
        else
            queueInput(target, msg, mouseKeyFlags(), clientParam(target, pos), true);
    } else {
        const UINT upMsg = downMsg + 1;
        if (nonClient)
            queueInput(target, upMsg - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit),
                       MAKELPARAM(pos.x, pos.y), true);
        else
            queueInput(target, upMsg, mouseKeyFlags(), clientParam(target, pos), true);
    }
}

void keyEvent(const BackendEvent& e, bool down) {
    State& s = state();
    const int vk = e.vk;
    if (vk <= 0 || vk > 255) return;
    const bool wasDown = (s.asyncKeys[static_cast<size_t>(vk)] & 0x80) != 0;
    setKey(vk, down);
    if (vk == VK_SHIFT) setKey(e.extended ? VK_RSHIFT : VK_LSHIFT, down);
    if (vk == VK_CONTROL) setKey(e.extended ? VK_RCONTROL : VK_LCONTROL, down);
    if (vk == VK_MENU) setKey(e.extended ? VK_RMENU : VK_LMENU, down);
    const bool alt = (s.asyncKeys[VK_MENU] & 0x80) != 0;
    const bool ctrl = (s.asyncKeys[VK_CONTROL] & 0x80) != 0;
    HWND target = s.focus;
    bool sys = (alt && !ctrl) || vk == VK_F10;
    if (!win(target)) {
        target = s.active;
        sys = true;
    }
    if (!win(target) || inputBlocked(target)) return;
    LPARAM lp = 1 | (static_cast<LPARAM>(e.scanCode & 0xFF) << 16);
    if (e.extended) lp |= KF_EXTENDED_BIT;
    if (alt) lp |= KF_ALTDOWN_BIT;
    if (!down || wasDown) lp |= KF_REPEAT_BIT;
    if (!down) lp |= KF_UP_BIT;
    const UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    queueInput(target, msg, static_cast<WPARAM>(vk), lp, true);
}

// Characters typed without a key press of their own (an input method): WM_CHAR directly.
void textEvent(const std::string& utf8) {
    State& s = state();
    const std::string ansi = gfx::utf8ToAnsi(utf8);
    if (ansi.empty()) return;
    HWND target = win(s.focus) ? s.focus : s.active;
    if (!win(target) || inputBlocked(target)) return;
    for (char c : ansi) queueInput(target, WM_CHAR, static_cast<WPARAM>(static_cast<uint8_t>(c)), 1, false);
}

}  // namespace

WPARAM mouseKeyFlags() {
    const auto& k = state().asyncKeys;
    WPARAM f = 0;
    if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

void mouseMovedTo(gfx::Point pos) {
    State& s = state();
    s.cursorPos = pos;
    LRESULT hit, underHit;
    HWND under;
    const HWND target = mouseTarget(pos, hit, under, underHit);
    s.underCursor = under;
    updateTracking(pos, under, underHit);
    if (!target) return;
    if (inputBlocked(target)) {
        if (!s.capture) send(target, WM_SETCURSOR, target.toParam(), MAKELPARAM(HTERROR, WM_MOUSEMOVE));
        return;
    }
    if (!s.capture) send(target, WM_SETCURSOR, target.toParam(), MAKELPARAM(hit, WM_MOUSEMOVE));
    if (!win(target)) return;
    if (hit == HTCLIENT)
        queueInput(target, WM_MOUSEMOVE, mouseKeyFlags(), clientParam(target, pos), false);
    else
        queueInput(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(pos.x, pos.y), false);
}

void checkHover() {
    State& s = state();
    MouseTracking& t = s.tracking;
    if (!t.hwnd || !(t.flags & TME_HOVER)) return;
    if (!win(t.hwnd)) {
        t = {};
        return;
    }
    if (tickMs() < t.hoverSince + t.hoverTime) return;
    if (t.flags & TME_NONCLIENT) {
        LRESULT hit = send(t.hwnd, WM_NCHITTEST, 0, MAKELPARAM(s.cursorPos.x, s.cursorPos.y));
        postQueued(t.hwnd, WM_NCMOUSEHOVER, static_cast<WPARAM>(hit), MAKELPARAM(s.cursorPos.x, s.cursorPos.y));
    } else {
        postQueued(t.hwnd, WM_MOUSEHOVER, mouseKeyFlags(), clientParam(t.hwnd, s.cursorPos));
    }
    t.flags &= ~TME_HOVER;
    if (!(t.flags & TME_LEAVE)) t = {};
}

void handleBackendEvent(const BackendEvent& e) {
    State& s = state();
    using T = BackendEvent::Type;
    switch (e.type) {
        case T::MouseMove:
            mouseMovedTo(e.pos);
            break;
        case T::ButtonDown:
            mouseButton(e.button, true, e.pos);
            break;
        case T::ButtonUp:
            mouseButton(e.button, false, e.pos);
            break;
        case T::Wheel: {
            if (e.pos != s.cursorPos) mouseMovedTo(e.pos);
            const HWND target = win(s.focus) ? s.focus : s.active;
            if (!win(target) || inputBlocked(target)) break;
            queueInput(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(mouseKeyFlags()), e.wheelDelta),
                       MAKELPARAM(e.pos.x, e.pos.y), false);
            break;
        }
        case T::KeyDown:
            keyEvent(e, true);
            break;
        case T::KeyUp:
            keyEvent(e, false);
            break;
        case T::Text:
            textEvent(e.text);
            break;
        case T::FocusGained: {
            HWND h = windowOfNative(e.window);
            if (!h) break;
            if (inputBlocked(h))
                if (HWND popup = GetWindow(h, GW_ENABLEDPOPUP)) h = popup;
            if (h != s.active) activateWindow(h, false, true);
            break;
        }
        case T::FocusLost:
            if (s.active) activateWindow(HWND(), false, true);
            break;
        case T::CloseRequest:
            if (HWND h = windowOfNative(e.window)) postQueued(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case T::Quit:
            // Asked to end from outside (a termination signal, the session closing): the message
            // loop ends as after PostQuitMessage, without questions, and the program then frees its
            // windows, which keeps what they save.
            PostQuitMessage(0);
            break;
        case T::Exposed:
            if (Window* w = win(windowOfNative(e.window)); w && w->surface) w->surface->markDirty(w->surface->bounds());
            break;
        case T::Minimized:
            if (HWND h = windowOfNative(e.window); h && !IsIconic(h)) postQueued(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            break;
        case T::Restored:
            if (HWND h = windowOfNative(e.window); h && IsIconic(h)) postQueued(h, WM_SYSCOMMAND, SC_RESTORE, 0);
            break;
        case T::DisplayChanged:
            displayModeChanged();
            break;
    }
}

void pumpBackend() {
    BackendEvent e;
    Backend& b = backend();
    State& s = state();
    while (b.pollEvent(e)) s.raw.push_back(std::move(e));
}

void windowsChangedUnderCursor() {
    state().pointerCheckDue = true;
}

bool routeNextInput() {
    State& s = state();
    // When windows appear, vanish or move under a resting pointer, the window now under it hears
    // a move, as if the pointer had come to it, so hover states follow.
    if (s.raw.empty() && s.pointerCheckDue) {
        s.pointerCheckDue = false;
        LRESULT hit;
        const HWND under = hitTestAt(s.cursorPos, hit);
        if (under != s.underCursor) {
            BackendEvent e;
            e.type = BackendEvent::Type::MouseMove;
            e.pos = s.cursorPos;
            s.raw.push_back(e);
        }
    }
    if (s.raw.empty()) return false;
    BackendEvent e = std::move(s.raw.front());
    s.raw.pop_front();
    // The characters a key press typed come right after it; they travel with the key message.
    std::string typed;
    if (e.type == BackendEvent::Type::KeyDown)
        while (!s.raw.empty() && s.raw.front().type == BackendEvent::Type::Text) {
            typed += s.raw.front().text;
            s.raw.pop_front();
        }
    const size_t before = s.input.size();
    handleBackendEvent(e);
    if (!typed.empty()) {
        if (s.input.size() > before && s.input.back().chars.empty() &&
            (s.input.back().msg.message == WM_KEYDOWN || s.input.back().msg.message == WM_SYSKEYDOWN))
            s.input.back().chars = gfx::utf8ToAnsi(typed);
        else
            textEvent(typed);
    }
    return true;
}

}  // namespace ui

using namespace ui;

HWND SetCapture(HWND h) {
    State& s = state();
    const HWND old = s.capture;
    if (!win(h) || old == h) return old;
    s.capture = h;
    backend().setMouseCapture(true);
    if (old && win(old)) send(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(h.v));
    return old;
}

BOOL ReleaseCapture() {
    State& s = state();
    if (!s.capture) return TRUE;
    const HWND old = s.capture;
    s.capture = HWND();
    backend().setMouseCapture(false);
    if (win(old)) send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    State& s = state();
    if (s.capture && !win(s.capture)) s.capture = HWND();
    return s.capture;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme) {
    if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
    State& s = state();
    MouseTracking& t = s.tracking;
    if (tme->dwFlags & TME_QUERY) {
        tme->dwFlags = t.hwnd ? t.flags : 0;
        tme->hwndTrack = t.hwnd;
        tme->dwHoverTime = t.hoverTime;
        return TRUE;
    }
    if (tme->dwFlags & TME_CANCEL) {
        if (t.hwnd == tme->hwndTrack) {
            t.flags &= ~(tme->dwFlags & (TME_LEAVE | TME_HOVER));
            if (!(t.flags & (TME_LEAVE | TME_HOVER))) t = {};
        }
        return TRUE;
    }
    if (!win(tme->hwndTrack)) return FALSE;
    const bool nonClient = (tme->dwFlags & TME_NONCLIENT) != 0;
    LRESULT hit;
    const HWND under = hitTestAt(s.cursorPos, hit);
    const bool inside = under == tme->hwndTrack && ((hit == HTCLIENT) != nonClient);
    if (t.hwnd && t.hwnd != tme->hwndTrack && (t.flags & TME_LEAVE))
        postQueued(t.hwnd, (t.flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    if (!inside) {
        t = {};
        if (tme->dwFlags & TME_LEAVE) postQueued(tme->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    const DWORD keepHover = (t.hwnd == tme->hwndTrack) ? (t.flags & TME_HOVER) : 0;
    if (t.hwnd != tme->hwndTrack) t = {};
    t.hwnd = tme->hwndTrack;
    t.flags = (tme->dwFlags & (TME_LEAVE | TME_HOVER | TME_NONCLIENT)) | keepHover;
    if (tme->dwFlags & TME_HOVER) {
        t.hoverTime = tme->dwHoverTime == HOVER_DEFAULT ? 400 : tme->dwHoverTime;
        t.hoverOrigin = s.cursorPos;
        t.hoverSince = tickMs();
    }
    return TRUE;
}

BOOL GetCursorPos(POINT* out) {
    if (!out) return FALSE;
    backend();
    *out = state().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    backend().setCursorPos({x, y});
    return TRUE;
}

SHORT GetKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    const uint8_t k = state().syncKeys[static_cast<size_t>(vk)];
    return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    return (state().asyncKeys[static_cast<size_t>(vk)] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetKeyboardState(BYTE* keys256) {
    if (!keys256) return FALSE;
    const auto& k = state().syncKeys;
    std::copy(k.begin(), k.end(), keys256);
    return TRUE;
}

UINT GetDoubleClickTime() {
    return state().doubleClickTime;
}

BOOL SetDoubleClickTime(UINT ms) {
    state().doubleClickTime = ms ? ms : 500;
    return TRUE;
}

BOOL MessageBeep(UINT) {
    return TRUE;
}
