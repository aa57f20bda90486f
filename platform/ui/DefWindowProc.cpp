// The default handling of window messages: what a window gets for the messages its own
// procedure passes on. Frames are the plain classic ones of NonClient.cpp.
#include <algorithm>
#include <cstring>

#include "platform/gfx/Cp1251.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

gfx::Point lparamPoint(LPARAM lp) {
    return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

bool hasFrame(const Window* w) {
    return w->client != gfx::Rect{0, 0, w->rect.width(), w->rect.height()};
}

// Draws the plain frame into a context whose origin is the window's top-left corner.
void drawFrameInto(Window* w, HDC dc) {
    gfx::DeviceContext* d = gfx::Gdi::instance().dc(dc);
    if (!d) return;
    // Leave the client area alone, whatever clip the caller set.
    const int saved = d->save();
    gfx::Region keep = d->state().clip ? *d->state().clip : gfx::Region(gfx::Rect{-100000, -100000, 100000, 100000});
    const gfx::Point dev = d->toDevice(w->client.topLeft());
    keep = keep - gfx::Region(gfx::Rect::fromSize(dev.x, dev.y, w->client.width(), w->client.height()));
    d->state().clip = keep;
    d->invalidateClip();
    paintPlainFrame(w, dc, w->ncActive);
    d->restore(saved);
}

void paintNonClient(HWND h, WPARAM wp) {
    Window* w = win(h);
    if (!w || !hasFrame(w)) return;
    // A context passed instead of a region (as captures do) receives the frame directly.
    if (gfx::Gdi::instance().dc(HDC(static_cast<uint64_t>(wp)))) {
        drawFrameInto(w, HDC(static_cast<uint64_t>(wp)));
        return;
    }
    HDC dc = GetWindowDC(h);
    drawFrameInto(w, dc);
    ReleaseDC(h, dc);
}

LRESULT eraseBackground(HWND h, HDC dc) {
    Window* w = win(h);
    if (!w || !w->cls->background) return 0;
    RECT r;
    if (GetClipBox(dc, &r) == ERROR) return 0;
    FillRect(dc, &r, w->cls->background);
    return 1;
}

// WM_PRINT: the window (and, if asked, its children) painted into the given context.
void printWindow(HWND h, HDC dc, LPARAM flags) {
    Window* w = win(h);
    gfx::DeviceContext* d = gfx::Gdi::instance().dc(dc);
    if (!w || !d) return;
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(h)) return;
    if ((flags & PRF_NONCLIENT) && hasFrame(w)) drawFrameInto(w, dc);
    const int saved = d->save();
    // From here on the context's origin is the client area's top-left corner.
    d->state().viewportOrg = d->state().viewportOrg + w->client.topLeft();
    const gfx::Point dev = d->toDevice({0, 0});
    gfx::Region clientClip(gfx::Rect::fromSize(dev.x, dev.y, w->client.width(), w->client.height()));
    d->state().clip = d->state().clip ? (*d->state().clip & clientClip) : clientClip;
    d->invalidateClip();
    if (flags & PRF_ERASEBKGND) send(h, WM_ERASEBKGND, dc.toParam(), 0);
    if ((flags & PRF_CLIENT) && win(h)) send(h, WM_PRINTCLIENT, dc.toParam(), flags);
    if ((flags & PRF_CHILDREN) && (w = win(h))) {
        const std::vector<HWND> children = w->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Window* cw = win(*it);
            if (!cw || !(cw->style & WS_VISIBLE)) continue;
            const int inner = d->save();
            d->state().viewportOrg = d->state().viewportOrg + cw->rect.topLeft();
            d->invalidateClip();
            send(*it, WM_PRINT, dc.toParam(), (flags & ~PRF_CHECKVISIBLE) | PRF_NONCLIENT);
            d->restore(inner);
        }
    }
    d->restore(saved);
    if ((flags & PRF_OWNED) && (w = win(h)) && !w->parent) {
        for (HWND o : ownedWindows(h)) {
            Window* ow = win(o);
            if (!ow || !(ow->style & WS_VISIBLE)) continue;
            const int inner = d->save();
            d->state().viewportOrg = d->state().viewportOrg + (ow->rect.topLeft() - w->rect.topLeft());
            d->invalidateClip();
            send(o, WM_PRINT, dc.toParam(), flags & ~PRF_CHECKVISIBLE);
            d->restore(inner);
        }
    }
}

LRESULT setCursorDefault(HWND h, WPARAM wp, LPARAM lp) {
    Window* w = win(h);
    if (!w) return FALSE;
    if (w->parent && send(w->parent, WM_SETCURSOR, wp, lp)) return TRUE;
    if (!(w = win(h))) return FALSE;
    const auto hit = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lp)));
    switch (hit) {
        case HTCLIENT:
            if (w->cls->cursor) {
                SetCursor(w->cls->cursor);
                return TRUE;
            }
            return FALSE;
        case HTLEFT:
        case HTRIGHT:
            SetCursor(LoadCursorA(HINSTANCE(), IDC_SIZEWE));
            return TRUE;
        case HTTOP:
        case HTBOTTOM:
            SetCursor(LoadCursorA(HINSTANCE(), IDC_SIZENS));
            return TRUE;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            SetCursor(LoadCursorA(HINSTANCE(), IDC_SIZENWSE));
            return TRUE;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            SetCursor(LoadCursorA(HINSTANCE(), IDC_SIZENESW));
            return TRUE;
        case HTERROR:
            return FALSE;
        default:
            SetCursor(LoadCursorA(HINSTANCE(), IDC_ARROW));
            return FALSE;
    }
}

}  // namespace

}  // namespace ui

using namespace ui;

LRESULT DefWindowProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = win(h);
    if (!w) return 0;
    CallScope scope;
    switch (msg) {
        case WM_NCCREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
            if (cs && cs->lpszName) w->text = cs->lpszName;
            if (w->native) backend().setTitle(w->native, gfx::ansiToUtf8(w->text));
            return TRUE;
        }
        case WM_NCCALCSIZE: {
            const FrameInsets f = frameInsets(w->style, w->exStyle);
            RECT* r = wp ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
            if (!r) return 0;
            r->left += f.left;
            r->top += f.top;
            r->right = std::max(r->left, r->right - f.right);
            r->bottom = std::max(r->top, r->bottom - f.bottom);
            return 0;
        }
        case WM_NCHITTEST:
            return plainHitTest(w, lparamPoint(lp));
        case WM_NCPAINT:
            paintNonClient(h, wp);
            return 0;
        case WM_NCACTIVATE:
            w->ncActive = wp != 0;
            if (lp != -1 && hasFrame(w) && isDrawable(w)) paintNonClient(h, 1);
            return TRUE;
        case WM_ERASEBKGND:
            return eraseBackground(h, HDC(static_cast<uint64_t>(wp)));
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_PRINT:
            printWindow(h, HDC(static_cast<uint64_t>(wp)), lp);
            return 0;
        case WM_PRINTCLIENT:
            return 0;
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lp);
            w->text = text ? text : "";
            if (w->native) backend().setTitle(w->native, gfx::ansiToUtf8(w->text));
            if ((w->style & WS_CAPTION) == WS_CAPTION)
                redrawWindowArea(w, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
            return TRUE;
        }
        case WM_GETTEXT: {
            char* buf = reinterpret_cast<char*>(lp);
            if (!buf || wp == 0) return 0;
            const size_t n = std::min(w->text.size(), static_cast<size_t>(wp) - 1);
            std::memcpy(buf, w->text.data(), n);
            buf[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_CLOSE:
            DestroyWindow(h);
            return 0;
        case WM_SYSCOMMAND: {
            const gfx::Point p = lparamPoint(lp);
            switch (wp & 0xFFF0) {
                case SC_MOVE:
                case SC_SIZE:
                    trackSizeMove(h, wp, p);
                    return 0;
                case SC_CLOSE:
                    send(h, WM_CLOSE);
                    return 0;
                case SC_MINIMIZE:
                    ShowWindow(h, SW_MINIMIZE);
                    return 0;
                case SC_MAXIMIZE:
                    ShowWindow(h, SW_MAXIMIZE);
                    return 0;
                case SC_RESTORE:
                    ShowWindow(h, SW_RESTORE);
                    return 0;
                default:
                    return 0;
            }
        }
        case WM_NCLBUTTONDOWN: {
            const gfx::Point p = lparamPoint(lp);
            const auto hit = static_cast<LRESULT>(wp);
            if (hit == HTCAPTION) {
                send(h, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lp);
            } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
                send(h, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + WMSZ_LEFT), lp);
            } else if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
                trackFrameButton(h, hit);
            }
            (void)p;
            return 0;
        }
        case WM_NCLBUTTONDBLCLK:
            if (wp == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
                send(h, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lp);
            else if (wp == HTSYSMENU)
                send(h, WM_SYSCOMMAND, SC_CLOSE, lp);
            return 0;
        case WM_SYSKEYDOWN:
            if (wp == VK_F4 && (HIWORD(static_cast<uintptr_t>(lp)) & 0x2000))
                send(rootOf(h), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_MOUSEACTIVATE:
            if (w->parent) {
                if (LRESULT r = send(w->parent, WM_MOUSEACTIVATE, wp, lp)) return r;
            }
            return MA_ACTIVATE;
        case WM_SETCURSOR:
            return setCursorDefault(h, wp, lp);
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) SetFocus(h);
            return 0;
        case WM_WINDOWPOSCHANGING: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
            if (pos && !(pos->flags & SWP_NOSIZE) && !w->parent &&
                ((w->style & WS_THICKFRAME) || (w->style & WS_CAPTION) == WS_CAPTION) &&
                !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
                MINMAXINFO mmi{};
                const gfx::Rect screen = screenRect();
                mmi.ptMaxSize = {screen.width(), screen.height()};
                mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
                mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
                sendPtr(h, WM_GETMINMAXINFO, 0, &mmi);
                pos->cx =
                    std::clamp(pos->cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
                pos->cy =
                    std::clamp(pos->cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
            }
            return 0;
        }
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
            if (!pos) return 0;
            if (!(pos->flags & SWP_NOCLIENTMOVE)) {
                const gfx::Point c = w->rect.topLeft() + w->client.topLeft();
                send(h, WM_MOVE, 0, MAKELPARAM(c.x, c.y));
            }
            if (!(pos->flags & SWP_NOCLIENTSIZE) && (w = win(h))) {
                const WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                                    : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                               : SIZE_RESTORED;
                send(h, WM_SIZE, kind, MAKELPARAM(w->client.width(), w->client.height()));
            }
            return 0;
        }
        case WM_SETREDRAW:
            if (wp)
                w->style |= WS_VISIBLE;
            else
                w->style &= ~WS_VISIBLE;
            return 0;
        case WM_CANCELMODE:
            if (state().capture == h) ReleaseCapture();
            return 0;
        case WM_MOUSEWHEEL:
        case WM_CONTEXTMENU:
            if (w->parent) return send(w->parent, msg, wp, lp);
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORSCROLLBAR:
            return static_cast<LRESULT>(
                GetSysColorBrush(msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE).v);
        case WM_QUERYENDSESSION:
        case WM_QUERYOPEN:
            return TRUE;
        default:
            return 0;
    }
}
