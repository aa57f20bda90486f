#include "framework/WindowScrollBars.h"

#include <algorithm>

#include "framework/ControlMessages.h"
#include "platform/gfx/GdiObjects.h"

namespace {

constexpr UINT_PTR kRepeatTimer = 0x5C01;

DWORD styleBit(int bar) {
    return bar == TWindowScrollBars::SB_VERT_BAR ? WS_VSCROLL : WS_HSCROLL;
}

// The client area's place in window coordinates.
RECT clientInWindow(HWND window) {
    RECT wr, cr;
    GetWindowRect(window, &wr);
    GetClientRect(window, &cr);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int x = origin.x - wr.left, y = origin.y - wr.top;
    return {x, y, x + cr.width(), y + cr.height()};
}

}  // namespace

void TWindowScrollBars::SetInfo(HWND window, int bar, const TScrollBarInfo& info) {
    TScrollBarInfo& target = bar == SB_HORZ_BAR ? horz_ : vert_;
    TScrollBarInfo next = info;
    if (next.Max < next.Min) next.Max = next.Min;
    next.Page = std::clamp(next.Page, 0, next.Max - next.Min + 1);
    const int maxPos = next.Max - std::max(next.Page - 1, 0);
    next.Pos = std::clamp(next.Pos, next.Min, std::max(next.Min, maxPos));
    const bool changed =
        next.Min != target.Min || next.Max != target.Max || next.Page != target.Page || next.Pos != target.Pos;
    target = next;
    if (changed && IsWindow(window) && Shown(window, bar))
        RedrawWindow(window, nullptr, HRGN(), RDW_FRAME | RDW_INVALIDATE);
}

void TWindowScrollBars::Show(HWND window, int bar, bool show) {
    if (!IsWindow(window) || Shown(window, bar) == show) return;
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const auto bit = static_cast<LONG>(styleBit(bar));
    SetWindowLongA(window, GWL_STYLE, show ? (style | bit) : (style & ~bit));
    SetWindowPos(window, HWND(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool TWindowScrollBars::Shown(HWND window, int bar) {
    return (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & styleBit(bar)) != 0;
}

RECT TWindowScrollBars::barRect(HWND window, int bar) const {
    const RECT c = clientInWindow(window);
    if (bar == SB_VERT_BAR) return {c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    return {c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

TWindowScrollBars::Parts TWindowScrollBars::parts(HWND window, int bar) const {
    Parts p{};
    p.bar = barRect(window, bar);
    const TScrollBarInfo& info = Info(bar);
    const bool vertical = bar == SB_VERT_BAR;
    const int length = vertical ? p.bar.height() : p.bar.width();
    const int thickness = vertical ? p.bar.width() : p.bar.height();
    // Arrows are square unless the bar is too short for two squares.
    const int arrow = std::min(thickness, length / 2);
    const int trackLen = std::max(0, length - 2 * arrow);
    const int range = info.Max - info.Min + 1;
    const int maxPos = info.Max - std::max(info.Page - 1, 0);
    int thumbLen = 0, thumbAt = 0;
    if (maxPos > info.Min && trackLen > 0) {
        thumbLen = info.Page > 0 ? std::max(8, static_cast<int>(int64_t{trackLen} * info.Page / range)) : arrow;
        thumbLen = std::min(thumbLen, trackLen);
        thumbAt = static_cast<int>(int64_t{trackLen - thumbLen} * (info.Pos - info.Min) / (maxPos - info.Min));
    }
    const auto span = [&](int from, int to) {
        return vertical ? RECT{p.bar.left, p.bar.top + from, p.bar.right, p.bar.top + to}
                        : RECT{p.bar.left + from, p.bar.top, p.bar.left + to, p.bar.bottom};
    };
    p.up = span(0, arrow);
    p.down = span(length - arrow, length);
    if (thumbLen > 0) {
        p.thumb = span(arrow + thumbAt, arrow + thumbAt + thumbLen);
        p.trackBefore = span(arrow, arrow + thumbAt);
        p.trackAfter = span(arrow + thumbAt + thumbLen, length - arrow);
    } else {
        p.trackBefore = span(arrow, length - arrow);
    }
    return p;
}

void TWindowScrollBars::paintBar(HWND window, HDC dc, int bar) const {
    const Parts p = parts(window, bar);
    const bool vertical = bar == SB_VERT_BAR;
    const bool enabled = !IsRectEmpty(&p.thumb);
    const UINT inactive = enabled ? 0 : DFCS_INACTIVE;
    RECT r = p.up;
    DrawFrameControl(dc, &r, DFC_SCROLL, (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive);
    r = p.down;
    DrawFrameControl(dc, &r, DFC_SCROLL, (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive);
    FillRect(dc, &p.trackBefore, GetSysColorBrush(COLOR_SCROLLBAR));
    FillRect(dc, &p.trackAfter, GetSysColorBrush(COLOR_SCROLLBAR));
    if (enabled) {
        r = p.thumb;
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    }
    // The corner where two bars meet.
    if (vertical && Shown(window, SB_HORZ_BAR)) {
        RECT corner{p.bar.left, p.bar.bottom, p.bar.right, p.bar.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

void TWindowScrollBars::paint(HWND window, HDC dc) const {
    if (Shown(window, SB_VERT_BAR)) paintBar(window, dc, SB_VERT_BAR);
    if (Shown(window, SB_HORZ_BAR)) paintBar(window, dc, SB_HORZ_BAR);
}

bool TWindowScrollBars::Handle(HWND window, TMessage& m, void (*next)(void*, TMessage&), void* context) {
    switch (m.Msg) {
        case WM_NCCALCSIZE: {
            next(context, m);
            RECT* r =
                m.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0] : reinterpret_cast<RECT*>(m.LParam);
            if (!r) return true;
            if (Shown(window, SB_VERT_BAR)) r->right = std::max(r->left, r->right - GetSystemMetrics(SM_CXVSCROLL));
            if (Shown(window, SB_HORZ_BAR)) r->bottom = std::max(r->top, r->bottom - GetSystemMetrics(SM_CYHSCROLL));
            return true;
        }
        case WM_NCPAINT: {
            next(context, m);
            if (!Shown(window, SB_VERT_BAR) && !Shown(window, SB_HORZ_BAR)) return true;
            // A context passed instead of a region (a capture) receives the bars directly.
            const HDC given = HDC::fromParam(m.WParam);
            if (gfx::Gdi::instance().dc(given)) {
                paint(window, given);
            } else {
                const HDC dc = GetWindowDC(window);
                paint(window, dc);
                ReleaseDC(window, dc);
            }
            return true;
        }
        case WM_NCHITTEST: {
            next(context, m);
            RECT wr;
            GetWindowRect(window, &wr);
            const POINT p{GET_X_LPARAM(m.LParam) - wr.left, GET_Y_LPARAM(m.LParam) - wr.top};
            for (int bar : {SB_VERT_BAR, SB_HORZ_BAR}) {
                if (!Shown(window, bar)) continue;
                const RECT r = barRect(window, bar);
                if (PtInRect(&r, p)) m.Result = bar == SB_VERT_BAR ? HTVSCROLL : HTHSCROLL;
            }
            return true;
        }
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            if (m.WParam != static_cast<WPARAM>(HTVSCROLL) && m.WParam != static_cast<WPARAM>(HTHSCROLL)) return false;
            track(window, m.WParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT_BAR : SB_HORZ_BAR,
                  {GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
            m.Result = 0;
            return true;
        default:
            return false;
    }
}

void TWindowScrollBars::track(HWND window, int bar, POINT screen) {
    RECT wr;
    GetWindowRect(window, &wr);
    const POINT at{screen.x - wr.left, screen.y - wr.top};
    const Parts p = parts(window, bar);
    if (IsRectEmpty(&p.thumb)) return;  // nothing to scroll
    const UINT msg = bar == SB_VERT_BAR ? WM_VSCROLL : WM_HSCROLL;
    const bool vertical = bar == SB_VERT_BAR;
    const auto send = [&](WORD code, int pos) { SendMessageA(window, msg, MAKEWPARAM(code, pos), 0); };
    WORD code;
    RECT part;
    bool thumb = false;
    if (PtInRect(&p.up, at)) {
        code = SB_LINEUP;
        part = p.up;
    } else if (PtInRect(&p.down, at)) {
        code = SB_LINEDOWN;
        part = p.down;
    } else if (PtInRect(&p.thumb, at)) {
        code = SB_THUMBTRACK;
        part = p.thumb;
        thumb = true;
    } else if (PtInRect(&p.trackBefore, at)) {
        code = SB_PAGEUP;
        part = p.trackBefore;
    } else if (PtInRect(&p.trackAfter, at)) {
        code = SB_PAGEDOWN;
        part = p.trackAfter;
    } else {
        return;
    }
    const int grab = vertical ? at.y - p.thumb.top : at.x - p.thumb.left;
    int trackPos = Info(bar).Pos;
    if (!thumb) send(code, 0);
    SetCapture(window);
    if (!thumb) SetTimer(window, kRepeatTimer, 400, nullptr);
    // The bar's own loop, as the platform runs one while a bar is held.
    while (GetCapture() == window) {
        MSG msg;
        if (!GetMessageA(&msg, HWND(), 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP) break;
        if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == kRepeatTimer) {
            POINT cur;
            GetCursorPos(&cur);
            const POINT in{cur.x - wr.left, cur.y - wr.top};
            // Page clicks stop when the thumb reaches the pointer.
            const Parts now = parts(window, bar);
            const RECT stillUnder = code == SB_PAGEUP ? now.trackBefore : code == SB_PAGEDOWN ? now.trackAfter : part;
            if (PtInRect(&stillUnder, in)) send(code, 0);
            SetTimer(window, kRepeatTimer, 50, nullptr);
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            if (thumb) {
                POINT cur;
                GetCursorPos(&cur);
                const Parts now = parts(window, bar);
                const TScrollBarInfo& info = Info(bar);
                const int trackStart = vertical ? now.up.bottom : now.up.right;
                const int trackLen = (vertical ? now.down.top : now.down.left) - trackStart;
                const int thumbLen = vertical ? now.thumb.height() : now.thumb.width();
                const int maxPos = info.Max - std::max(info.Page - 1, 0);
                const int offset = (vertical ? cur.y - wr.top : cur.x - wr.left) - grab - trackStart;
                const int room = std::max(1, trackLen - thumbLen);
                trackPos =
                    info.Min + static_cast<int>(int64_t{std::clamp(offset, 0, room)} * (maxPos - info.Min) / room);
                send(SB_THUMBTRACK, trackPos);
            }
            continue;
        }
        if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
            (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    KillTimer(window, kRepeatTimer);
    if (GetCapture() == window) ReleaseCapture();
    if (thumb) send(SB_THUMBPOSITION, trackPos);
    send(SB_ENDSCROLL, 0);
}
