// Display modes on the headless back end: the list, changing to a mode and back to the user's,
// the result codes, WM_DISPLAYCHANGE, and what the screen looks like in each pixel format.
#include "UiFixture.h"

namespace uitest {
namespace {

using gfx::PixelFormat;

class DisplayModes : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::HeadlessBackend::Options o;
        o.modes = {
            {1024, 768, 32, 60, PixelFormat::Rgb32}, {800, 600, 32, 60, PixelFormat::Rgb32},
            {800, 600, 32, 100, PixelFormat::Rgb32}, {800, 600, 16, 85, PixelFormat::Rgb565},
            {800, 600, 8, 60, PixelFormat::Pal8},    {640, 480, 16, 60, PixelFormat::Rgb555},
        };
        o.userMode = 0;
        screen = &ui::resetHeadless(std::make_unique<ui::HeadlessBackend>(o));
        registerClass("Rec", 0, HBRUSH(COLOR_BTNFACE + 1));
        record = [](UINT m) { return m == WM_DISPLAYCHANGE; };
    }

    // The caller's way of choosing a mode of a size: among the modes of that size, a later one
    // replaces the chosen one when its rate is higher, or else its depth; rates above 85 are
    // asked for at 85, and a refusal is retried without a rate.
    LONG setDisplayMode(int width, int height) {
        DEVMODEA chosen, m;
        DWORD rate = 0, depth = 0;
        bool found = false;
        for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &m); ++i) {
            if (m.dmPelsWidth != static_cast<DWORD>(width) || m.dmPelsHeight != static_cast<DWORD>(height)) continue;
            if (m.dmDisplayFrequency > rate || m.dmBitsPerPel > depth) {
                chosen = m;
                rate = m.dmDisplayFrequency;
                depth = m.dmBitsPerPel;
                found = true;
            }
        }
        if (!found) return DISP_CHANGE_BADMODE;
        if (chosen.dmDisplayFrequency > 85) chosen.dmDisplayFrequency = 85;
        const LONG first = ChangeDisplaySettingsA(&chosen, 0);
        if (first == DISP_CHANGE_SUCCESSFUL) return first;
        chosen.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
        return ChangeDisplaySettingsA(&chosen, 0);
    }
};

TEST_F(DisplayModes, TheListAndTheCurrentMode) {
    DEVMODEA m;
    for (DWORD i = 0; i < 6; ++i) ASSERT_TRUE(EnumDisplaySettingsA(nullptr, i, &m)) << i;
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 6, &m));
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, 3, &m));
    EXPECT_EQ(m.dmFields & (DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY),
              DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY);
    EXPECT_EQ(m.dmBitsPerPel, 16u);
    EXPECT_EQ(m.dmDisplayFrequency, 85u);
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &m));
    EXPECT_EQ(m.dmPelsWidth, 1024u);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

TEST_F(DisplayModes, ChangingAndRestoringTellEveryWindow) {
    const HWND a = top(0, 0, 100, 100);
    const HWND b = top(0, 0, 100, 100, WS_POPUP);
    // The 100 Hz mode is chosen, asked for at 85 Hz, refused, and taken without a rate: the
    // display then keeps the depth and size and picks its rate.
    EXPECT_EQ(setDisplayMode(800, 600), DISP_CHANGE_SUCCESSFUL);
    DEVMODEA now;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &now);
    EXPECT_EQ(now.dmPelsWidth, 800u);
    EXPECT_EQ(now.dmBitsPerPel, 32u);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work, (RECT{0, 0, 800, 600}));
    ASSERT_EQ(log.size(), 2u);
    for (const Seen& s : log) {
        EXPECT_EQ(s.wp, 32u);
        EXPECT_EQ(s.lp, MAKELPARAM(800, 600));
    }
    EXPECT_NE(log[0].hwnd, log[1].hwnd);
    EXPECT_TRUE(log[0].hwnd == a || log[0].hwnd == b);
    EXPECT_EQ(screen->screenshot().width(), 800);
    // No mode record: the user's mode comes back.
    log.clear();
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].lp, MAKELPARAM(1024, 768));
    // Going back when already there changes nothing and tells nobody.
    log.clear();
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(screen->modeChanges(), 2);
}

TEST_F(DisplayModes, ResultCodes) {
    top(0, 0, 10, 10);
    struct Case {
        DWORD fields, width, height, bpp, rate, flags;
        LONG result;
        int screenWidth;  // afterwards
    };
    const Case cases[] = {
        {DM_PELSWIDTH | DM_PELSHEIGHT, 640, 480, 0, 0, 0, DISP_CHANGE_BADMODE, 1024},  // no 32-bit 640x480
        {DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL, 640, 480, 16, 0, 0, DISP_CHANGE_SUCCESSFUL, 640},
        {DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY, 800, 600, 16, 60, 0, DISP_CHANGE_BADMODE,
         640},
        {DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY, 800, 600, 16, 85, CDS_TEST,
         DISP_CHANGE_SUCCESSFUL, 640},
        {DM_PELSWIDTH | DM_PELSHEIGHT, 800, 600, 0, 0, 0x100, DISP_CHANGE_BADFLAGS, 640},
        {DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL, 800, 600, 8, 0, 0, DISP_CHANGE_SUCCESSFUL, 800},
    };
    for (const Case& c : cases) {
        DEVMODEA m;
        m.dmFields = c.fields;
        m.dmPelsWidth = c.width;
        m.dmPelsHeight = c.height;
        m.dmBitsPerPel = c.bpp;
        m.dmDisplayFrequency = c.rate;
        log.clear();
        EXPECT_EQ(ChangeDisplaySettingsA(&m, c.flags), c.result) << c.width << "x" << c.height << "x" << c.bpp;
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.screenWidth);
        EXPECT_EQ(log.size(), c.result == DISP_CHANGE_SUCCESSFUL && !(c.flags & CDS_TEST) ? 1u : 0u);
    }
    // A display that refuses a mode it lists: the change fails and nothing moves.
    screen->refuseModeChanges(true);
    log.clear();
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_FAILED);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_TRUE(log.empty());
}

TEST_F(DisplayModes, TheScreenFormatFollowsTheMode) {
    const HWND w = top(0, 0, 60, 60);
    ui::runUntilIdle();
    // The capture engine's test for 16-bit screens: green levels a compatible bitmap keeps.
    auto greenSteps = []() {
        const HDC s = GetDC(HWND());
        const HDC mem = CreateCompatibleDC(s);
        const HBITMAP bm = CreateCompatibleBitmap(s, 10, 10);
        const HGDIOBJ old = SelectObject(mem, bm);
        int changes = 0;
        COLORREF previous = GetPixel(mem, 0, 0);
        for (int g = 0; g < 256; ++g) {
            SetPixel(mem, 0, 0, RGB(0, g, 0));
            const COLORREF now = GetPixel(mem, 0, 0);
            if (now != previous) ++changes;
            previous = now;
        }
        SelectObject(mem, old);
        DeleteObject(bm);
        DeleteDC(mem);
        const int bits = GetDeviceCaps(s, BITSPIXEL);
        ReleaseDC(HWND(), s);
        return std::pair<int, int>(bits, changes);
    };
    struct Case {
        int width, height, bpp;
        int changes;  // of green over 256 steps
    };
    const Case cases[] = {{800, 600, 16, 63}, {640, 480, 16, 31}, {800, 600, 8, -1}, {1024, 768, 32, 255}};
    for (const Case& c : cases) {
        DEVMODEA m;
        m.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
        m.dmPelsWidth = static_cast<DWORD>(c.width);
        m.dmPelsHeight = static_cast<DWORD>(c.height);
        m.dmBitsPerPel = static_cast<DWORD>(c.bpp);
        ASSERT_EQ(ChangeDisplaySettingsA(&m, 0), DISP_CHANGE_SUCCESSFUL);
        const auto [bits, changes] = greenSteps();
        EXPECT_EQ(bits, c.bpp);
        if (c.changes >= 0) {
            EXPECT_EQ(changes, c.changes) << c.width;
        }
        // Windows keep their pixels across the change; the screen shows them in its format.
        const gfx::Surface shot = screen->screenshot();
        EXPECT_EQ(shot.bpp(), c.bpp);
        EXPECT_EQ(shot.pixel(30, 30), shot.decode(shot.encode(GetSysColor(COLOR_BTNFACE)))) << c.width;
        const HDC s = GetDC(HWND());
        EXPECT_EQ((GetDeviceCaps(s, RASTERCAPS) & RC_PALETTE) != 0, c.bpp == 8);
        ReleaseDC(HWND(), s);
    }
    EXPECT_TRUE(IsWindow(w));
}

}  // namespace
}  // namespace uitest
