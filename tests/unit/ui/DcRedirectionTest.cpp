// Redirected contexts: while a DcRedirection lives, the window-context calls it covers hand out
// its context and leave the window alone; the rest, and everything after the scope, behave as
// before.
#include <stdexcept>

#include "UiFixture.h"
#include "platform/ui/DcRedirection.h"

namespace uitest {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kLime = RGB(0, 255, 0);

class DcRedirectionTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const HDC screenDc = GetDC(HWND());
        mem = CreateCompatibleDC(screenDc);
        bmp = CreateCompatibleBitmap(screenDc, 40, 30);
        ReleaseDC(HWND(), screenDc);
        SelectObject(mem, bmp);
        window = top(10, 10, 40, 30, WS_POPUP | WS_VISIBLE | WS_BORDER);
        ui::runUntilIdle();
    }
    void TearDown() override {
        DeleteDC(mem);
        DeleteObject(bmp);
        UiTest::TearDown();
    }
    static void fill(HDC dc, COLORREF c) {
        const HBRUSH b = CreateSolidBrush(c);
        const RECT r{0, 0, 100, 100};
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    COLORREF at(int x, int y) const { return screen->screenPixel({x, y}); }

    HDC mem;
    HBITMAP bmp;
    HWND window;
};

TEST_F(DcRedirectionTest, ClientCallsHandOutTheContextAndLeaveTheWindowAlone) {
    InvalidateRect(window, nullptr, TRUE);
    {
        ui::DcRedirection scope(mem, ui::DcRedirection::kClientCalls);
        EXPECT_EQ(GetDC(window), mem);
        EXPECT_EQ(GetDC(HWND()), mem);
        EXPECT_EQ(GetDCEx(window, HRGN(), DCX_WINDOW), mem);
        PAINTSTRUCT ps;
        EXPECT_EQ(BeginPaint(window, &ps), mem);
        EXPECT_EQ(ps.hdc, mem);
        EXPECT_EQ(ps.rcPaint.right, 38);  // the whole client area inside the border
        EXPECT_EQ(ps.rcPaint.bottom, 28);
        fill(ps.hdc, kLime);
        EXPECT_TRUE(EndPaint(window, &ps));
        EXPECT_EQ(ReleaseDC(window, mem), 1);
        // The frame calls are not covered: GetWindowDC still gives a context on the window.
        const HDC frame = GetWindowDC(window);
        EXPECT_NE(frame, mem);
        ReleaseDC(window, frame);  // a context of its own is still let go as usual
    }
    // Nothing was validated or released: the window still waits for its paint, the context lives.
    RECT update;
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(GetPixel(mem, 5, 5), kLime);
    EXPECT_NE(at(20, 20), kLime);

    // Afterwards the window's own contexts come back.
    const HDC own = GetDC(window);
    EXPECT_NE(own, mem);
    fill(own, kRed);
    EXPECT_EQ(ReleaseDC(window, own), 1);
    EXPECT_EQ(at(20, 20), kRed);
}

TEST_F(DcRedirectionTest, FrameCallsScopesNestAndEndWithAnException) {
    const HDC other = CreateCompatibleDC(mem);
    {
        ui::DcRedirection frame(mem, ui::DcRedirection::kFrameCalls);
        EXPECT_EQ(GetWindowDC(window), mem);
        EXPECT_EQ(GetDCEx(window, HRGN(), 0), mem);
        const HDC client = GetDC(window);  // not covered
        EXPECT_NE(client, mem);
        ReleaseDC(window, client);
        try {
            ui::DcRedirection inner(other, ui::DcRedirection::kGetDC);
            EXPECT_EQ(GetDC(window), other);
            EXPECT_EQ(GetWindowDC(window), mem);  // the outer scope still answers what it covers
            throw std::runtime_error("painting failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(ui::DcRedirection::active(ui::DcRedirection::kGetDC), nullptr);
        EXPECT_EQ(GetWindowDC(window), mem);
    }
    EXPECT_EQ(ui::DcRedirection::active(ui::DcRedirection::kGetWindowDC), nullptr);
    const HDC own = GetWindowDC(window);
    EXPECT_NE(own, mem);
    EXPECT_NE(own, other);
    ReleaseDC(window, own);
    DeleteDC(other);
}

}  // namespace
}  // namespace uitest
