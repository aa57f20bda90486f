#pragma once
// A memory context drawing on a DIB section, for the raster tests.
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/gfx/Gdi.h"

struct TestCanvas {
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ oldBmp;
    void* bits = nullptr;
    int w, h;

    // A 32-bit (or other) device-independent section, top-down unless bottomUp.
    explicit TestCanvas(int width, int height, int bpp = 32, bool bottomUp = false) : w(width), h(height) {
        std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * 4);
        auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
        bmi->bmiHeader = BITMAPINFOHEADER{};
        bmi->bmiHeader.biWidth = width;
        bmi->bmiHeader.biHeight = bottomUp ? height : -height;
        bmi->bmiHeader.biBitCount = static_cast<WORD>(bpp);
        if (bpp == 16) {
            bmi->bmiHeader.biCompression = BI_BITFIELDS;
            const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
            std::memcpy(info.data() + 40, masks, sizeof masks);
        }
        if (bpp <= 8)  // a grey ramp
            for (int i = 0; i < (1 << bpp); ++i) {
                const auto v = static_cast<BYTE>(i * 255 / ((1 << bpp) - 1));
                bmi->bmiColors[i] = RGBQUAD{v, v, v, 0};
            }
        bmp = CreateDIBSection(HDC(), bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bmp) throw std::runtime_error("CreateDIBSection failed");
        dc = CreateCompatibleDC(HDC());
        oldBmp = SelectObject(dc, bmp);
    }
    ~TestCanvas() {
        SelectObject(dc, oldBmp);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    gfx::Surface& surface() { return *gfx::Gdi::instance().bitmap(bmp)->surface; }
    uint32_t& px(int x, int y) { return reinterpret_cast<uint32_t*>(surface().scanLine(y))[x]; }
    COLORREF at(int x, int y) { return GetPixel(dc, x, y); }
    void fill(COLORREF c) {
        HBRUSH b = CreateSolidBrush(c);
        const RECT r{0, 0, w, h};
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
};
