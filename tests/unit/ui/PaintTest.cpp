// Painting: the paint cycle, visible regions (siblings, clip children, window regions), when
// pixels reach the screen, WM_PRINT, scrolling, and the screen that contexts on the desktop read.
#include <map>

#include "UiFixture.h"
#include "platform/gfx/Gdi.h"

namespace uitest {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kWhite = RGB(255, 255, 255);

class Paint : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        record = [](UINT m) { return m == WM_PAINT || m == WM_ERASEBKGND || m == WM_NCPAINT; };
        // Windows with a colour paint their whole client area with it in WM_PAINT (and in
        // WM_PRINTCLIENT into the given context).
        handler = [this](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT& r) {
            auto it = color.find(h.v);
            if (it == color.end()) return false;
            RECT rc;
            GetClientRect(h, &rc);
            const HBRUSH b = CreateSolidBrush(it->second);
            if (m == WM_PAINT) {
                PAINTSTRUCT ps;
                const HDC dc = BeginPaint(h, &ps);
                paintRects[h.v] = ps.rcPaint;
                FillRect(dc, &rc, b);
                EndPaint(h, &ps);
            } else if (m == WM_PRINTCLIENT) {
                FillRect(HDC(static_cast<uint64_t>(wp)), &rc, b);
            } else {
                DeleteObject(b);
                return false;
            }
            DeleteObject(b);
            r = 0;
            return true;
        };
    }
    COLORREF at(int x, int y) const { return screen->screenPixel({x, y}); }
    std::map<uint64_t, COLORREF> color;
    std::map<uint64_t, RECT> paintRects;
};

TEST_F(Paint, InvalidationGivesOneEraseAndOnePaintOverTheInvalidArea) {
    const HWND h = top(0, 0, 100, 100);
    ui::runUntilIdle();
    EXPECT_EQ(at(50, 50), GetSysColor(COLOR_BTNFACE));  // the class background
    log.clear();
    RECT r{10, 10, 20, 30};
    InvalidateRect(h, &r, TRUE);
    r = {30, 5, 40, 15};
    InvalidateRect(h, &r, FALSE);
    ui::runUntilIdle();
    EXPECT_EQ(msgs(h), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));  // BeginPaint erases
    color[h.v] = kRed;
    log.clear();
    InvalidateRect(h, &r, FALSE);
    ui::runUntilIdle();
    EXPECT_EQ(msgs(h), (std::vector<UINT>{WM_PAINT}));
    EXPECT_EQ(paintRects[h.v], r);
    EXPECT_EQ(at(35, 10), kRed);  // inside the invalid area
    EXPECT_NE(at(50, 50), kRed);  // the paint was clipped to it
    // Validating cancels the paint.
    log.clear();
    InvalidateRect(h, nullptr, TRUE);
    ValidateRect(h, nullptr);
    ui::runUntilIdle();
    EXPECT_TRUE(log.empty());
}

TEST_F(Paint, ASiblingAboveIsNeverPaintedOver) {
    const HWND p = top(0, 0, 200, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    const HWND below = child(p, 10, 10, 100, 50, WS_CHILD | WS_VISIBLE, 1);
    const HWND above = child(p, 60, 20, 100, 50, WS_CHILD | WS_VISIBLE, 2);
    color[p.v] = kWhite;
    color[below.v] = kRed;
    color[above.v] = kBlue;
    ui::runUntilIdle();
    EXPECT_EQ(at(30, 30), kRed);
    EXPECT_EQ(at(80, 40), kBlue);  // the overlap belongs to the window on top
    EXPECT_EQ(at(150, 40), kBlue);
    EXPECT_EQ(at(5, 5), kWhite);
    // Repainting the lower window alone leaves the upper one's pixels.
    color[below.v] = kGreen;
    InvalidateRect(below, nullptr, TRUE);
    ui::runUntilIdle();
    EXPECT_EQ(at(30, 30), kGreen);
    EXPECT_EQ(at(80, 40), kBlue);
    // Raising the lower window makes the overlap its own.
    SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ui::runUntilIdle();
    EXPECT_EQ(at(80, 40), kGreen);
    EXPECT_EQ(at(150, 40), kBlue);
}

TEST_F(Paint, ClipChildrenDecidesWhetherAParentPaintsUnderItsChildren) {
    for (DWORD clip : {DWORD{0}, WS_CLIPCHILDREN}) {
        const HWND p = top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | clip);
        const HWND c = child(p, 20, 20, 30, 30);
        color[p.v] = kWhite;
        color[c.v] = kRed;
        ui::runUntilIdle();
        const HDC dc = GetDC(p);
        EXPECT_EQ(PtVisible(dc, 25, 25), clip ? FALSE : TRUE);
        ReleaseDC(p, dc);
        // A parent without WS_CLIPCHILDREN paints over its child, so the child repaints after it.
        log.clear();
        InvalidateRect(p, nullptr, FALSE);
        ui::runUntilIdle();
        const std::vector<UINT> expected = clip ? std::vector<UINT>{WM_PAINT} : std::vector<UINT>{WM_PAINT, WM_PAINT};
        EXPECT_EQ(msgs(), expected);
        if (!clip) {
            EXPECT_EQ(log.back().hwnd, c);
        }
        EXPECT_EQ(at(25, 25), kRed);
        DestroyWindow(p);
    }
}

TEST_F(Paint, AWindowRegionCutsChildrenAndTopLevelWindows) {
    const HWND p = top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    const HWND c = child(p, 10, 10, 40, 40);
    color[p.v] = kWhite;
    color[c.v] = kRed;
    // An L shape: the child's bottom-right quarter is cut away.
    const HRGN l = CreateRectRgn(0, 0, 40, 20);
    const HRGN foot = CreateRectRgn(0, 20, 20, 40);
    CombineRgn(l, l, foot, RGN_OR);
    DeleteObject(foot);
    SetWindowRgn(c, l, TRUE);
    ui::runUntilIdle();
    EXPECT_EQ(at(15, 15), kRed);
    EXPECT_EQ(at(45, 45), kWhite);            // the parent shows where the child is cut away
    EXPECT_EQ(GetRgnBox(l, nullptr), ERROR);  // the window owns the region now
    // A top-level window's region shows the desktop through it.
    SetWindowRgn(p, CreateRectRgn(0, 0, 50, 100), TRUE);
    ui::runUntilIdle();
    EXPECT_EQ(at(80, 50), GetSysColor(COLOR_DESKTOP));
    EXPECT_EQ(at(15, 15), kRed);
    const HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(p, copy), SIMPLEREGION);
    DeleteObject(copy);
}

TEST_F(Paint, DrawingReachesTheScreenWhenTheContextIsReleased) {
    const HWND h = top(0, 0, 60, 60);
    color[h.v] = kWhite;
    ui::runUntilIdle();
    screen->takePresents();
    // Frame after frame on a window context: each frame is on screen as soon as it is released.
    for (COLORREF c : {kRed, kGreen, kBlue}) {
        const HDC dc = GetDC(h);
        RECT r{5, 5, 25, 25};
        const HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
        EXPECT_NE(at(10, 10), c);  // not yet shown
        ReleaseDC(h, dc);
        EXPECT_EQ(at(10, 10), c);
        const auto presents = screen->takePresents();
        ASSERT_EQ(presents.size(), 1u);
        EXPECT_EQ(presents[0].rect, (RECT{5, 5, 25, 25}));
    }
    // Drawing into a context held across the loop is shown when the loop idles.
    const HDC held = GetDC(h);
    SetPixel(held, 40, 40, kRed);
    ui::runUntilIdle();
    EXPECT_EQ(at(40, 40), kRed);
    ReleaseDC(h, held);
}

TEST_F(Paint, ARenderWindowKeepsTheOldPixelsWhileTheControlChangesUnderIt) {
    const HWND form = top(0, 0, 200, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    const HWND control = child(form, 10, 10, 100, 50);
    color[form.v] = kWhite;
    color[control.v] = kRed;
    ui::runUntilIdle();
    // Cover the control with a child render window, as a transition does, and validate it.
    SetWindowLongPtrA(control, GWL_STYLE, GetWindowLongPtrA(control, GWL_STYLE) | WS_CLIPCHILDREN);
    const HWND render = child(control, 0, 0, 100, 50, WS_CHILD, 9);
    ShowWindow(render, SW_SHOWNA);
    ValidateRect(render, nullptr);
    // The control changes underneath: it repaints, but not where the render window is.
    color[control.v] = kGreen;
    InvalidateRect(control, nullptr, TRUE);
    ui::runUntilIdle();
    EXPECT_EQ(at(50, 30), kRed);
    // Frames drawn on the render window are seen one by one.
    const HDC dc = GetDC(render);
    RECT half{0, 0, 50, 50};
    const HBRUSH b = CreateSolidBrush(kBlue);
    FillRect(dc, &half, b);
    DeleteObject(b);
    ReleaseDC(render, dc);
    EXPECT_EQ(at(20, 30), kBlue);
    EXPECT_EQ(at(80, 30), kRed);
    // Hidden without a redraw, the last frame stays until the control is refreshed.
    SetWindowPos(render, HWND(), 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    ui::runUntilIdle();
    EXPECT_EQ(at(20, 30), kBlue);
    DestroyWindow(render);
    RedrawWindow(control, nullptr, HRGN(), RDW_INVALIDATE | RDW_ALLCHILDREN);
    ui::runUntilIdle();
    EXPECT_EQ(at(20, 30), kGreen);
    EXPECT_EQ(at(80, 30), kGreen);
}

TEST_F(Paint, ATopLevelRenderWindowShowsTheScreenUnderIt) {
    const HWND form = top(0, 0, 100, 100);
    color[form.v] = kRed;
    ui::runUntilIdle();
    const HWND render = top(20, 20, 40, 40, WS_POPUP, 0, form);
    ShowWindow(render, SW_SHOWNA);
    ValidateRect(render, nullptr);
    ui::runUntilIdle();
    EXPECT_EQ(at(30, 30), kRed);  // the pixels that were there
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_EQ(GetWindow(render, GW_HWNDNEXT), form);
}

TEST_F(Paint, RedrawWindowFlagsChooseWhatAndWhen) {
    const HWND p = top(0, 0, 100, 100);
    const HWND c = child(p, 10, 10, 20, 20);
    ui::runUntilIdle();
    struct Case {
        UINT flags;
        std::vector<std::pair<HWND, UINT>> now;  // sent before RedrawWindow returns
    };
    const Case cases[] = {
        {RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN,
         {{p, WM_PAINT}, {p, WM_ERASEBKGND}, {c, WM_PAINT}, {c, WM_ERASEBKGND}}},
        {RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_NOCHILDREN, {{p, WM_PAINT}, {p, WM_ERASEBKGND}}},
        {RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW, {{p, WM_ERASEBKGND}, {c, WM_ERASEBKGND}}},
        // Without a rectangle, RDW_FRAME takes the whole window, client area included; children
        // follow by default because the parent does not clip them.
        {RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW, {{p, WM_PAINT}, {c, WM_PAINT}}},
        {RDW_INVALIDATE, {}},
    };
    for (const Case& k : cases) {
        log.clear();
        RedrawWindow(p, nullptr, HRGN(), k.flags);
        std::vector<std::pair<HWND, UINT>> seen;
        for (const Seen& s : log) seen.emplace_back(s.hwnd, s.msg);
        EXPECT_EQ(seen, k.now) << std::hex << k.flags;
        ui::runUntilIdle();
        RECT upd;
        EXPECT_FALSE(GetUpdateRect(p, &upd, FALSE));
        EXPECT_FALSE(GetUpdateRect(c, &upd, FALSE));
    }
}

TEST_F(Paint, WmPrintPaintsAWindowAndItsChildrenIntoAnyContext) {
    const HWND p = top(0, 0, 60, 40, WS_POPUP | WS_VISIBLE | WS_BORDER);
    const HWND c = child(p, 10, 10, 20, 10);
    color[p.v] = kWhite;
    color[c.v] = kRed;
    // Another window covers the form on screen; printing does not care.
    const HWND cover = top(0, 0, 60, 40);
    color[cover.v] = kBlue;
    ui::runUntilIdle();
    EXPECT_EQ(at(20, 15), kBlue);
    const HDC screenDc = GetDC(HWND());
    const HDC mem = CreateCompatibleDC(screenDc);
    const HBITMAP bmp = CreateCompatibleBitmap(screenDc, 60, 40);
    ReleaseDC(HWND(), screenDc);
    SelectObject(mem, bmp);
    SendMessageA(p, WM_PRINT, mem.toParam(), PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
    EXPECT_EQ(GetPixel(mem, 0, 0), GetSysColor(COLOR_WINDOWFRAME));  // the border
    EXPECT_EQ(GetPixel(mem, 5, 5), kWhite);
    EXPECT_EQ(GetPixel(mem, 1 + 10 + 5, 1 + 10 + 5), kRed);  // the child, at its place
    EXPECT_EQ(GetPixel(mem, 1 + 35, 1 + 15), kWhite);
    // Hidden children are left out.
    ShowWindow(c, SW_HIDE);
    PatBlt(mem, 0, 0, 60, 40, BLACKNESS);
    SendMessageA(p, WM_PRINT, mem.toParam(), PRF_CLIENT | PRF_CHILDREN | PRF_CHECKVISIBLE);
    EXPECT_EQ(GetPixel(mem, 16, 16), kWhite);
    DeleteDC(mem);
    DeleteObject(bmp);
}

TEST_F(Paint, ScrollingMovesPixelsAndInvalidatesWhatIsUncovered) {
    const HWND h = top(0, 0, 100, 100);
    color[h.v] = kWhite;
    ui::runUntilIdle();
    const HDC dc = GetDC(h);
    RECT r{0, 0, 10, 10};
    const HBRUSH b = CreateSolidBrush(kRed);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(h, dc);
    const HRGN upd = CreateRectRgn(0, 0, 0, 0);
    RECT bounds;
    EXPECT_EQ(ScrollWindowEx(h, 20, 0, nullptr, nullptr, upd, &bounds, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(bounds, (RECT{0, 0, 20, 100}));
    RECT pending;
    EXPECT_TRUE(GetUpdateRect(h, &pending, FALSE));
    EXPECT_EQ(pending, bounds);
    ui::runUntilIdle();
    EXPECT_EQ(at(25, 5), kRed);
    EXPECT_EQ(at(5, 5), kWhite);
    DeleteObject(upd);
}

TEST_F(Paint, TheScreenContextReadsTheCompositionInTheScreenFormat) {
    ui::HeadlessBackend::Options o;
    o.modes = {{320, 200, 16, 60, gfx::PixelFormat::Rgb555}};
    o.userMode = 0;
    screen = &ui::resetHeadless(std::make_unique<ui::HeadlessBackend>(o));
    registerClass("Rec", 0, HBRUSH(COLOR_BTNFACE + 1));
    const HWND h = top(10, 10, 50, 50);
    color[h.v] = RGB(255, 0, 0);
    ui::runUntilIdle();
    const HDC s = GetDC(HWND());
    EXPECT_EQ(GetDeviceCaps(s, BITSPIXEL), 16);
    EXPECT_EQ(GetPixel(s, 20, 20), RGB(255, 0, 0));
    gfx::Surface fiveBits(1, 1, gfx::PixelFormat::Rgb555);
    EXPECT_EQ(GetPixel(s, 5, 5), fiveBits.decode(fiveBits.encode(GetSysColor(COLOR_DESKTOP))));
    // Compatible bitmaps have the screen's format: green has 32 levels, not 64.
    const HDC mem = CreateCompatibleDC(s);
    const HBITMAP bm = CreateCompatibleBitmap(s, 4, 4);
    const HGDIOBJ old = SelectObject(mem, bm);
    SetPixel(mem, 0, 0, RGB(0, 4, 0));
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 0));
    SetPixel(mem, 0, 0, RGB(0, 8, 0));
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 8, 0));
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    ReleaseDC(HWND(), s);
}

}  // namespace
}  // namespace uitest
