// The virtual screen as the transitions read it: a copy from the screen context is the
// composition of the visible top-level windows, in stacking order and cut to their shapes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "UiFixture.h"
#include "platform/gfx/codecs/Png.h"

namespace uitest {
namespace {

class Screen : public UiTest {
protected:
    void fill(HWND h, COLORREF c) {
        const HDC dc = GetWindowDC(h);
        RECT r;
        GetWindowRect(h, &r);
        r = r.offset(-r.left, -r.top);
        const HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
        ReleaseDC(h, dc);
    }
    // A copy of a screen area, as the capture engine takes it.
    HBITMAP capture(const RECT& area, HDC& mem) {
        const HDC s = GetDC(HWND());
        mem = CreateCompatibleDC(s);
        const HBITMAP bm = CreateCompatibleBitmap(s, area.width(), area.height());
        SelectObject(mem, bm);
        BitBlt(mem, 0, 0, area.width(), area.height(), s, area.left, area.top, SRCCOPY | CAPTUREBLT);
        ReleaseDC(HWND(), s);
        return bm;
    }
};

TEST_F(Screen, ACaptureIsTheCompositionOfTheVisibleWindows) {
    const HWND back = top(0, 0, 100, 100);
    const HWND front = top(50, 50, 100, 100);
    const HWND hidden = top(0, 0, 200, 200, WS_POPUP);
    const HWND round = top(200, 0, 50, 50);
    ui::runUntilIdle();
    fill(back, RGB(255, 0, 0));
    fill(front, RGB(0, 0, 255));
    fill(hidden, RGB(0, 255, 0));
    fill(round, RGB(255, 255, 0));
    SetWindowRgn(round, CreateRectRgn(0, 0, 25, 50), FALSE);
    HDC mem;
    const HBITMAP bm = capture({0, 0, 300, 200}, mem);
    struct Probe {
        POINT at;
        COLORREF color;
    };
    const Probe probes[] = {
        {{10, 10}, RGB(255, 0, 0)},
        {{60, 60}, RGB(0, 0, 255)},
        {{140, 140}, RGB(0, 0, 255)},
        {{210, 10}, RGB(255, 255, 0)},
        {{240, 10}, GetSysColor(COLOR_DESKTOP)},  // cut away by the shape
        {{160, 160}, GetSysColor(COLOR_DESKTOP)},
    };
    for (const Probe& p : probes) EXPECT_EQ(GetPixel(mem, p.at.x, p.at.y), p.color) << p.at.x << "," << p.at.y;
    // Moving a top-level window needs no repaint: its pixels travel with it.
    SetWindowPos(back, HWND_TOP, 150, 100, 0, 0, SWP_NOSIZE);
    DeleteDC(mem);
    DeleteObject(bm);
    const HBITMAP bm2 = capture({0, 0, 300, 200}, mem);
    EXPECT_EQ(GetPixel(mem, 160, 110), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 10, 10), GetSysColor(COLOR_DESKTOP));
    DeleteDC(mem);
    DeleteObject(bm2);
}

TEST_F(Screen, TheHeadlessScreenSavesAsPng) {
    const HWND w = top(10, 10, 30, 20);
    ui::runUntilIdle();
    fill(w, RGB(1, 2, 3));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ui-shot-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(screen->saveScreenshot(path));
    const gfx::Surface back = gfx::loadPng(path);
    std::remove(path.c_str());
    EXPECT_EQ(back.width(), screen->currentMode().width);
    EXPECT_EQ(back.pixel(15, 15), RGB(1, 2, 3));
    EXPECT_EQ(back.pixel(5, 5), GetSysColor(COLOR_DESKTOP));
}

TEST_F(Screen, MessageBoxesAreRecordedAndAnsweredOnTheHeadlessScreen) {
    const HWND w = top(0, 0, 10, 10);
    EXPECT_EQ(MessageBoxA(w, "text", "caption", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxA(w, "sure?", "caption", MB_YESNO | MB_DEFBUTTON2), IDNO);
    screen->setMessageBoxAnswer(IDYES);
    EXPECT_EQ(MessageBoxA(w, "sure?", "caption", MB_YESNO), IDYES);
    const auto boxes = screen->takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "text");
    EXPECT_EQ(boxes[1].type, MB_YESNO | MB_DEFBUTTON2);
    EXPECT_TRUE(IsWindowEnabled(w));
}

}  // namespace
}  // namespace uitest
