// The plain window frame DefWindowProc provides: its size from the style bits, its hit-test zones,
// its classic three-dimensional drawing, and the interactive move and size loops and caption
// buttons it runs. Windows that draw their own frames (the skinned ones) answer these messages
// themselves and never reach this.
#include <algorithm>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Text.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

struct CaptionLayout {
    gfx::Rect band;  // the caption bar, window coordinates (without its bottom line)
    gfx::Rect close, maximize, minimize, sysMenu;
};

CaptionLayout captionLayout(const Window* w) {
    CaptionLayout l;
    const FrameInsets f = frameInsets(w->style, w->exStyle);
    if (!f.caption) return l;
    const int width = w->rect.width();
    l.band = {f.border, f.border, width - f.border, f.border + f.caption - 1};
    const bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
    const int bh = l.band.height() - 4, bw = bh + 2;
    int x = l.band.right - 2;
    const int y = l.band.top + 2;
    if (w->style & WS_SYSMENU) {
        l.close = {x - bw, y, x, y + bh};
        x -= bw + 2;
        if (!tool && (w->style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
            l.maximize = {x - bw, y, x, y + bh};
            x -= bw;
            l.minimize = {x - bw, y, x, y + bh};
        }
        if (!tool) l.sysMenu = {l.band.left, l.band.top, l.band.left + l.band.height(), l.band.bottom};
    }
    return l;
}

void frameRing(HDC dc, const gfx::Rect& r, int colorIndex) {
    RECT rr = r;
    FrameRect(dc, &rr, GetSysColorBrush(colorIndex));
}

HFONT captionFont() {
    static HFONT font;
    if (!font || !gfx::Gdi::instance().font(font))
        font = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    return font;
}

void captionButton(HDC dc, const gfx::Rect& r, UINT kind, bool enabled) {
    if (r.empty()) return;
    RECT rr = r;
    DrawFrameControl(dc, &rr, DFC_CAPTION, kind | (enabled ? 0 : DFCS_INACTIVE));
}

}  // namespace

FrameInsets frameInsets(DWORD style, DWORD exStyle) {
    FrameInsets f;
    if (style & WS_THICKFRAME)
        f.border = GetSystemMetrics(SM_CXFRAME);
    else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_DLGFRAME))
        f.border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        f.border = GetSystemMetrics(SM_CXBORDER);
    if ((style & WS_CAPTION) == WS_CAPTION)
        f.caption = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    int edges = 0;
    if (exStyle & WS_EX_CLIENTEDGE) edges += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) edges += GetSystemMetrics(SM_CXBORDER);
    f.left = f.right = f.bottom = f.border + edges;
    f.top = f.border + f.caption + edges;
    return f;
}

LRESULT plainHitTest(Window* w, gfx::Point screen) {
    const gfx::Rect wr = windowRectOnScreen(w);
    if (!wr.contains(screen)) return HTNOWHERE;
    const gfx::Point p = screen - wr.topLeft();
    if (w->client.contains(p)) return HTCLIENT;
    const int width = wr.width(), height = wr.height();
    const FrameInsets f = frameInsets(w->style, w->exStyle);
    const int b = f.border;
    if ((w->style & WS_THICKFRAME) && !(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) {
        const int corner = GetSystemMetrics(SM_CXSIZE) + b;
        const bool left = p.x < corner, right = p.x >= width - corner;
        const bool top = p.y < corner, bottom = p.y >= height - corner;
        if (p.y < b) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (p.y >= height - b) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (p.x < b) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        if (p.x >= width - b) return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    const CaptionLayout c = captionLayout(w);
    if (!c.band.empty() && p.y >= c.band.top && p.y <= c.band.bottom && p.x >= c.band.left && p.x < c.band.right) {
        if (c.close.contains(p)) return HTCLOSE;
        if (c.maximize.contains(p)) return HTMAXBUTTON;
        if (c.minimize.contains(p)) return HTMINBUTTON;
        if (c.sysMenu.contains(p)) return HTSYSMENU;
        return HTCAPTION;
    }
    return HTBORDER;
}

void paintPlainFrame(Window* w, HDC dc, bool active) {
    const int width = w->rect.width(), height = w->rect.height();
    const FrameInsets f = frameInsets(w->style, w->exStyle);
    const gfx::Rect outer{0, 0, width, height};
    if (f.border == 1) {
        frameRing(dc, outer, COLOR_WINDOWFRAME);
    } else if (f.border >= 2) {
        RECT r = outer;
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        const int face =
            (w->style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_BTNFACE;
        for (int i = 2; i < f.border; ++i) frameRing(dc, outer.inflate(-i, -i), face);
    }
    if (f.caption) {
        const CaptionLayout c = captionLayout(w);
        const gfx::Rect& band = c.band;
        // The caption shades from the caption colour into its gradient partner.
        const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        const COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
        const int span = std::max(1, band.width() - 1);
        for (int x = band.left; x < band.right; ++x) {
            const int t = x - band.left;
            auto mix = [&](int a, int b) { return static_cast<uint8_t>(a + (b - a) * t / span); };
            fillSolid(dc, {x, band.top, x + 1, band.bottom},
                      RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                          mix(GetBValue(from), GetBValue(to))));
        }
        fillSolid(dc, {band.left, band.bottom, band.right, band.bottom + 1}, GetSysColor(COLOR_BTNFACE));
        if (!w->text.empty()) {
            int right = band.right - 2;
            for (const gfx::Rect* b : {&c.close, &c.maximize, &c.minimize})
                if (!b->empty()) right = std::min(right, b->left - 2);
            RECT tr{band.left + 3, band.top, right, band.bottom};
            const int saved = SaveDC(dc);
            SelectObject(dc, captionFont());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            DrawTextA(dc, w->text.c_str(), static_cast<int>(w->text.size()), &tr,
                      DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
            RestoreDC(dc, saved);
        }
        captionButton(dc, c.close, DFCS_CAPTIONCLOSE, true);
        captionButton(dc, c.maximize, (w->style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX,
                      (w->style & WS_MAXIMIZEBOX) != 0);
        captionButton(dc, c.minimize, DFCS_CAPTIONMIN, (w->style & WS_MINIMIZEBOX) != 0);
    }
    RECT inner{f.border, f.border + f.caption, width - f.border, height - f.border};
    if (w->exStyle & WS_EX_CLIENTEDGE)
        DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT);
    else if (w->exStyle & WS_EX_STATICEDGE)
        DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT);
}

void trackSizeMove(HWND h, WPARAM command, gfx::Point start) {
    Window* w = win(h);
    if (!w) return;
    const bool move = (command & 0xFFF0) == SC_MOVE;
    const int edgeCode = static_cast<int>(command & 0x0F);
    if (w->style & WS_MAXIMIZE) return;
    if (!move && (!(w->style & WS_THICKFRAME) || edgeCode < 1 || edgeCode > 8)) return;
    const gfx::Rect orig = w->rect;
    MINMAXINFO mmi{};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    sendPtr(h, WM_GETMINMAXINFO, 0, &mmi);
    SetCapture(h);
    send(h, WM_ENTERSIZEMOVE);
    for (;;) {
        MSG m;
        if (!GetMessageA(&m, HWND(), 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (GetCapture() != h || !win(h)) break;
        if (m.message == WM_MOUSEMOVE) {
            const gfx::Point p = state().cursorPos;
            const int dx = p.x - start.x, dy = p.y - start.y;
            gfx::Rect r = orig;
            if (move) {
                r = orig.offset(dx, dy);
                sendPtr(h, WM_MOVING, 0, &r);
            } else {
                const bool left = edgeCode == WMSZ_LEFT || edgeCode == WMSZ_TOPLEFT || edgeCode == WMSZ_BOTTOMLEFT;
                const bool right = edgeCode == WMSZ_RIGHT || edgeCode == WMSZ_TOPRIGHT || edgeCode == WMSZ_BOTTOMRIGHT;
                const bool top = edgeCode == WMSZ_TOP || edgeCode == WMSZ_TOPLEFT || edgeCode == WMSZ_TOPRIGHT;
                const bool bottom =
                    edgeCode == WMSZ_BOTTOM || edgeCode == WMSZ_BOTTOMLEFT || edgeCode == WMSZ_BOTTOMRIGHT;
                if (left)
                    r.left = std::clamp(orig.left + dx, orig.right - mmi.ptMaxTrackSize.x,
                                        orig.right - mmi.ptMinTrackSize.x);
                if (right)
                    r.right =
                        std::clamp(orig.right + dx, orig.left + mmi.ptMinTrackSize.x, orig.left + mmi.ptMaxTrackSize.x);
                if (top)
                    r.top = std::clamp(orig.top + dy, orig.bottom - mmi.ptMaxTrackSize.y,
                                       orig.bottom - mmi.ptMinTrackSize.y);
                if (bottom)
                    r.bottom =
                        std::clamp(orig.bottom + dy, orig.top + mmi.ptMinTrackSize.y, orig.top + mmi.ptMaxTrackSize.y);
                sendPtr(h, WM_SIZING, static_cast<WPARAM>(edgeCode), &r);
            }
            SetWindowPos(h, HWND(), r.left, r.top, r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (m.message == WM_LBUTTONUP) {
            break;
        } else if (m.message == WM_KEYDOWN && (m.wParam == VK_ESCAPE || m.wParam == VK_RETURN)) {
            if (m.wParam == VK_ESCAPE)
                SetWindowPos(h, HWND(), orig.left, orig.top, orig.width(), orig.height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        } else if (m.message != WM_LBUTTONDOWN && m.message != WM_RBUTTONDOWN) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    if (GetCapture() == h) ReleaseCapture();
    send(h, WM_EXITSIZEMOVE);
}

void trackFrameButton(HWND h, LRESULT hit) {
    if (!win(h)) return;
    SetCapture(h);
    bool released = false;
    for (;;) {
        MSG m;
        if (!GetMessageA(&m, HWND(), 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (GetCapture() != h || !win(h)) break;
        if (m.message == WM_LBUTTONUP) {
            released = true;
            break;
        }
        if (m.message == WM_MOUSEMOVE) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    if (GetCapture() == h) ReleaseCapture();
    Window* w = win(h);
    if (!released || !w) return;
    const gfx::Point p = state().cursorPos;
    if (send(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) != hit) return;
    WPARAM cmd = 0;
    if (hit == HTCLOSE) cmd = SC_CLOSE;
    if (hit == HTMINBUTTON) cmd = SC_MINIMIZE;
    if (hit == HTMAXBUTTON) cmd = (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    if (cmd) send(h, WM_SYSCOMMAND, cmd, MAKELPARAM(p.x, p.y));
}

}  // namespace ui
