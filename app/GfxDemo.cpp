// A drawing demo of the graphics layer: raster ops, patterns, stretch, shapes, classic frames and
// Cyrillic text on an 800 x 600 surface, written as a PNG.
//   quizarium [out.png]
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gfx/Cp1251.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "platform/gfx/codecs/Png.h"

namespace {

HBITMAP makeSection(HDC dc, int w, int h, void** bits) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;  // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, bits, nullptr, 0);
}

void fill(HDC dc, RECT r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void text(HDC dc, int x, int y, int height, int weight, COLORREF color, std::string_view ansi,
          const char* face = "Liberation Sans") {
    gfx::LogFont lf;
    lf.height = -height;
    lf.weight = weight;
    lf.faceName = face;
    HFONT f = CreateFontIndirect(lf);
    HGDIOBJ old = SelectObject(dc, f);
    SetBkMode(dc, gfx::TRANSPARENT);
    SetTextColor(dc, color);
    TextOutA(dc, x, y, ansi.data(), static_cast<int>(ansi.size()));
    SelectObject(dc, old);
    DeleteObject(f);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "quizarium-demo.png";
    HDC dc = CreateCompatibleDC(HDC());
    void* bits = nullptr;
    HBITMAP canvas = makeSection(dc, 800, 600, &bits);
    HGDIOBJ oldBitmap = SelectObject(dc, canvas);

    // A vertical gradient of 1-pixel bands.
    for (int y = 0; y < 600; ++y) fill(dc, {0, y, 800, y + 1}, RGB(24 + y / 12, 40 + y / 10, 80 + y / 6));

    // A small tile stretched large: nearest-neighbour mapping keeps hard pixel edges.
    HDC tileDc = CreateCompatibleDC(dc);
    void* tileBits = nullptr;
    HBITMAP tile = makeSection(tileDc, 4, 4, &tileBits);
    HGDIOBJ oldTile = SelectObject(tileDc, tile);
    for (int i = 0; i < 16; ++i)
        SetPixel(tileDc, i % 4, i / 4, ((i + i / 4) & 1) ? RGB(230, 200, 90) : RGB(60, 90, 160));
    StretchBlt(dc, 40, 160, 160, 160, tileDc, 0, 0, 4, 4, SRCCOPY);

    // Pattern select ($AC0744): the source shows through where the diagonal-cross brush is black.
    HBRUSH cross = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    HGDIOBJ oldBrush = SelectObject(dc, cross);
    StretchBlt(dc, 240, 160, 160, 160, tileDc, 0, 0, 4, 4, 0xAC0744);
    SelectObject(dc, oldBrush);
    DeleteObject(cross);
    SelectObject(tileDc, oldTile);
    DeleteObject(tile);
    DeleteDC(tileDc);

    // Inverting raster ops and shapes.
    fill(dc, {440, 160, 600, 320}, RGB(200, 80, 60));
    PatBlt(dc, 470, 190, 100, 100, DSTINVERT);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    for (int i = 0; i <= 160; i += 16) {
        MoveToEx(dc, 640, 160 + i, nullptr);
        LineTo(dc, 640 + i, 320);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);

    // Classic frames.
    RECT edge{40, 360, 240, 420};
    fill(dc, edge, GetSysColor(COLOR_BTNFACE));
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    RECT sunken{260, 360, 460, 420};
    fill(dc, sunken, GetSysColor(COLOR_BTNFACE));
    DrawEdge(dc, &sunken, EDGE_SUNKEN, BF_RECT);
    for (int i = 0; i < 4; ++i) {
        RECT arrow{480 + i * 40, 370, 512 + i * 40, 402};
        DrawFrameControl(dc, &arrow, DFC_SCROLL, static_cast<UINT>(i));
    }

    text(dc, 40, 40, 64, 700, RGB(255, 230, 150), "Квизарий"_cp);
    text(dc, 44, 116, 20, 400, RGB(220, 230, 255), "Графический слой: растровые операции, шрифты, регионы"_cp);
    text(dc, 40, 460, 28, 400, RGB(255, 255, 255), "Выберите тему: Литература, Живопись…"_cp,
         "Comic Sans MS");

    SelectObject(dc, oldBitmap);
    DIBSECTION ds{};
    GetObject(canvas, sizeof ds, &ds);
    gfx::Surface picture(800, 600, gfx::PixelFormat::Rgb32);
    for (int y = 0; y < 600; ++y)
        std::memcpy(picture.scanLine(y), static_cast<const uint8_t*>(bits) + y * ds.dsBm.bmWidthBytes, 800 * 4);
    DeleteObject(canvas);
    DeleteDC(dc);
    if (!gfx::savePng(picture, out)) {
        std::fprintf(stderr, "quizarium: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("quizarium: wrote %s\n", out.c_str());
    return 0;
}
