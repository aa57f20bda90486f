// The message queue of the GUI thread. Sent messages call the window procedure at once; posted
// messages wait in order. Retrieval takes, in this order: posted messages, WM_QUIT once nothing is
// posted, input turned into messages, then WM_PAINT for a window that needs painting and WM_TIMER
// for a due timer -- the last two are made up only when nothing else is waiting, as the platform
// does. When nothing is ready the loop idles: what was drawn is presented and the thread waits.
#include <algorithm>

#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

constexpr uint64_t kThreadOnly = ~uint64_t{0};

bool inRange(UINT m, UINT first, UINT last) {
    return (first == 0 && last == 0) || (m >= first && m <= last);
}

bool windowMatches(HWND msgWindow, HWND filter) {
    if (!filter) return true;
    if (filter.v == kThreadOnly) return !msgWindow;
    return msgWindow == filter;
}

MSG makeMsg(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    MSG msg;
    msg.hwnd = h;
    msg.message = m;
    msg.wParam = wp;
    msg.lParam = lp;
    msg.time = static_cast<DWORD>(tickMs());
    msg.pt = state().cursorPos;
    return msg;
}

Window* findPaintIn(Window* w) {
    if (!w || !isVisibleChain(w)) return nullptr;
    if (needsPaint(w)) return w;
    for (HWND c : w->children)
        if (Window* found = findPaintIn(win(c))) return found;
    return nullptr;
}

// The next window that needs WM_PAINT. Windows whose only need is their frame get WM_NCPAINT
// on the way, without a WM_PAINT.
Window* nextPaintTarget(HWND filter) {
    for (int guard = 0; guard < 10000; ++guard) {
        Window* target = nullptr;
        if (filter && filter.v != kThreadOnly) {
            Window* w = win(filter);
            if (w && needsPaint(w)) target = w;
        } else if (!filter) {
            for (HWND h : state().topLevels)
                if ((target = findPaintIn(win(h)))) break;
        }
        if (!target) return nullptr;
        if (!target->update.empty() || target->internalPaint) return target;
        target->ncPaint = false;
        send(target->handle, WM_NCPAINT, 1, 0);
    }
    return nullptr;
}

// Characters an unshifted and a shifted key of the usual layout give.
int charForKey(int vk, bool shift, bool caps, bool ctrl, bool alt) {
    if (vk < 0 || vk > 255) return -1;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl && !alt) return vk - 'A' + 1;
        return (shift != caps) ? vk : vk - 'A' + 'a';
    }
    if (ctrl) return vk == VK_RETURN ? '\n' : vk == VK_BACK ? 0x7F : -1;
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
        case VK_SPACE:
            return ' ';
        case VK_RETURN:
            return '\r';
        case VK_ESCAPE:
            return 0x1B;
        case VK_BACK:
            return 0x08;
        case VK_TAB:
            return '\t';
        case VK_MULTIPLY:
            return '*';
        case VK_ADD:
            return '+';
        case VK_SUBTRACT:
            return '-';
        case VK_DECIMAL:
            return '.';
        case VK_DIVIDE:
            return '/';
        case VK_OEM_1:
            return shift ? ':' : ';';
        case VK_OEM_PLUS:
            return shift ? '+' : '=';
        case VK_OEM_COMMA:
            return shift ? '<' : ',';
        case VK_OEM_MINUS:
            return shift ? '_' : '-';
        case VK_OEM_PERIOD:
            return shift ? '>' : '.';
        case VK_OEM_2:
            return shift ? '?' : '/';
        case VK_OEM_3:
            return shift ? '~' : '`';
        case VK_OEM_4:
            return shift ? '{' : '[';
        case VK_OEM_5:
            return shift ? '|' : '\\';
        case VK_OEM_6:
            return shift ? '}' : ']';
        case VK_OEM_7:
            return shift ? '"' : '\'';
        default:
            return -1;
    }
}

}  // namespace

void postQueued(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    state().posted.push_back({makeMsg(h, msg, wp, lp), {}, {}});
}

bool peekInternal(MSG& out, HWND filter, UINT first, UINT last, UINT remove) {
    backend();
    CallScope scope;
    pumpBackend();
    checkHover();
    State& s = state();
    const bool take = (remove & PM_REMOVE) != 0;
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
        if (!inRange(it->msg.message, first, last) || !windowMatches(it->msg.hwnd, filter)) continue;
        out = it->msg;
        if (take) s.posted.erase(it);
        s.lastMessage = out;
        return true;
    }
    if (s.quit && s.posted.empty()) {
        out = makeMsg(HWND(), WM_QUIT, static_cast<WPARAM>(s.quitCode), 0);
        if (take) s.quit = false;
        return true;
    }
    for (size_t scanned = 0;;) {
        for (auto it = s.input.begin() + static_cast<ptrdiff_t>(scanned); it != s.input.end(); ++it) {
            if (!inRange(it->msg.message, first, last) || !windowMatches(it->msg.hwnd, filter)) continue;
            out = it->msg;
            if (take) {
                if (it->keys) s.syncKeys = *it->keys;
                const UINT m = it->msg.message;
                if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) s.lastKey = {it->msg, it->chars, true};
                s.input.erase(it);
            }
            s.lastMessage = out;
            return true;
        }
        // Nothing routed matches: route the next raw event and look again at what it became.
        scanned = s.input.size();
        if (!routeNextInput()) break;
        scanned = std::min(scanned, s.input.size());
        // Routing may have posted messages (leave notifications) that come first.
        for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
            if (!inRange(it->msg.message, first, last) || !windowMatches(it->msg.hwnd, filter)) continue;
            out = it->msg;
            if (take) s.posted.erase(it);
            s.lastMessage = out;
            return true;
        }
    }
    if (inRange(WM_PAINT, first, last)) {
        if (Window* w = nextPaintTarget(filter)) {
            out = makeMsg(w->handle, WM_PAINT, 0, 0);
            s.lastMessage = out;
            return true;
        }
    }
    if (inRange(WM_TIMER, first, last)) {
        const uint64_t now = tickMs();
        if (const Timer* t = nextDueTimer(filter, now)) {
            out = makeMsg(t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc));
            if (take) rearmTimer(t->hwnd, t->id, now);
            s.lastMessage = out;
            return true;
        }
    }
    return false;
}

bool workPending() {
    State& s = state();
    pumpBackend();
    checkHover();
    if (!s.posted.empty() || !s.input.empty() || !s.raw.empty() || s.quit) return true;
    for (HWND h : s.topLevels)
        if (findPaintIn(win(h))) return true;
    return nextDueTimer(HWND(), tickMs()) != nullptr;
}

void waitForWork() {
    presentAll();
    if (!state().raw.empty()) return;
    const uint64_t now = tickMs();
    int timeout = msUntilNextTimer(now);
    const State& s = state();
    if (s.tracking.hwnd && (s.tracking.flags & TME_HOVER)) {
        const uint64_t due = s.tracking.hoverSince + s.tracking.hoverTime;
        const int hover = due > now ? static_cast<int>(due - now) : 0;
        timeout = timeout < 0 ? hover : std::min(timeout, hover);
    }
    backend().waitEvent(timeout);
}

}  // namespace ui

using namespace ui;

LRESULT SendMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    backend();
    if (h == HWND_BROADCAST) {
        const std::vector<HWND> tops = state().topLevels;
        for (HWND t : tops)
            if (win(t)) send(t, msg, wParam, lParam);
        return 0;
    }
    return send(h, msg, wParam, lParam);
}

BOOL SendNotifyMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (h != HWND_BROADCAST && !win(h)) return FALSE;
    SendMessageA(h, msg, wParam, lParam);
    return TRUE;
}

BOOL PostMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    backend();
    if (h == HWND_BROADCAST) {
        for (HWND t : state().topLevels) postQueued(t, msg, wParam, lParam);
        return TRUE;
    }
    if (h && !win(h)) return FALSE;
    postQueued(h, msg, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    State& s = state();
    s.quit = true;
    s.quitCode = exitCode;
}

BOOL GetMessageA(MSG* out, HWND h, UINT first, UINT last) {
    if (!out) return -1;
    if (h && h.v != ~uint64_t{0} && !win(h)) return -1;
    for (;;) {
        if (peekInternal(*out, h, first, last, PM_REMOVE)) return out->message == WM_QUIT ? FALSE : TRUE;
        waitForWork();
    }
}

BOOL PeekMessageA(MSG* out, HWND h, UINT first, UINT last, UINT remove) {
    MSG m;
    if (peekInternal(m, h, first, last, remove)) {
        if (out) *out = m;
        return TRUE;
    }
    presentAll();
    return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return (m == WM_KEYUP || m == WM_SYSKEYUP) ? TRUE : FALSE;
    State& s = state();
    std::string chars;
    const State::LastKey& lk = s.lastKey;
    const bool same = lk.valid && lk.msg.hwnd == msg->hwnd && lk.msg.message == m && lk.msg.wParam == msg->wParam &&
                      lk.msg.lParam == msg->lParam && lk.msg.time == msg->time;
    if (same && !lk.chars.empty()) {
        chars = lk.chars;
    } else {
        const auto down = [&](int vk) { return (s.syncKeys[static_cast<size_t>(vk)] & 0x80) != 0; };
        const int c = charForKey(static_cast<int>(msg->wParam), down(VK_SHIFT), (s.syncKeys[VK_CAPITAL] & 1) != 0,
                                 down(VK_CONTROL), down(VK_MENU));
        if (c >= 0) chars.push_back(static_cast<char>(c));
    }
    const UINT charMsg = m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    for (char c : chars)
        s.posted.push_back(
            {makeMsg(msg->hwnd, charMsg, static_cast<WPARAM>(static_cast<uint8_t>(c)), msg->lParam), {}, {}});
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only the procedure of a live timer is called, never an address a posted message made up.
        const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        for (const Timer& t : state().timers)
            if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc) {
                CallScope scope;
                proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(tickMs()));
                return 0;
            }
        return 0;
    }
    Window* w = win(msg->hwnd);
    if (!w) return 0;
    return callProc(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage() {
    if (!workPending()) waitForWork();
    return TRUE;
}

LONG GetMessageTime() {
    return static_cast<LONG>(state().lastMessage.time);
}

DWORD GetMessagePos() {
    const POINT p = state().lastMessage.pt;
    return static_cast<DWORD>(MAKELPARAM(p.x, p.y));
}

BOOL InSendMessage() {
    return FALSE;
}
