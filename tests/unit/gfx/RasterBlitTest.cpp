#include <gtest/gtest.h>

#include <vector>

#include "RasterTestUtil.h"
#include "platform/gfx/Blit.h"
#include "platform/gfx/Gdi.h"

using namespace gfx;

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

std::vector<int> mapOf(int n, int m, bool mirror = false) {
    std::vector<int> v(static_cast<size_t>(n));
    stretchMap(n, m, mirror, 0, 0, n, v.data());
    return v;
}
}  // namespace

TEST(RasterStretch, ColumnMapsAlignEndsAndRoundHalvesToEven) {
    EXPECT_EQ(mapOf(5, 3), (std::vector<int>{0, 0, 1, 2, 2}));
    EXPECT_EQ(mapOf(5, 3, true), (std::vector<int>{2, 2, 1, 0, 0}));
    EXPECT_EQ(mapOf(3, 5), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(mapOf(1, 3), (std::vector<int>{1}));  // the middle column
    EXPECT_EQ(mapOf(1, 4), (std::vector<int>{1}));  // (0 + 4 - 1) div 2
    EXPECT_EQ(mapOf(4, 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mapOf(2, 1), (std::vector<int>{0, 0}));
    // A window of a long map equals the same part of the whole map.
    std::vector<int> part(3);
    stretchMap(800, 400, false, 10, 397, 3, part.data());
    const std::vector<int> whole = mapOf(800, 400);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(part[size_t(k)], whole[size_t(397 + k)] + 10);
}

TEST(RasterStretch, StretchBltMapsColumnsAndMirrors) {
    TestCanvas src(3, 1), dst(5, 2);
    SetPixel(src.dc, 0, 0, kRed);
    SetPixel(src.dc, 1, 0, kGreen);
    SetPixel(src.dc, 2, 0, kBlue);
    struct Case {
        int x, w;
        std::vector<COLORREF> want;
    };
    const Case cases[] = {
        {0, 5, {kRed, kRed, kGreen, kBlue, kBlue}},
        {4, -5, {kBlue, kBlue, kGreen, kRed, kRed}},  // x + w + 1 .. x
        {2, 1, {kBlack, kBlack, kGreen, kBlack, kBlack}},
    };
    for (const Case& c : cases) {
        dst.fill(kBlack);
        ASSERT_TRUE(StretchBlt(dst.dc, c.x, 0, c.w, 2, src.dc, 0, 0, 3, 1, SRCCOPY));
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(dst.at(x, 0), c.want[size_t(x)]) << "x=" << x << " w=" << c.w;
            EXPECT_EQ(dst.at(x, 1), c.want[size_t(x)]) << "row 1 x=" << x;
        }
    }
    // Mirroring the source instead of the destination gives the same picture.
    dst.fill(kBlack);
    StretchBlt(dst.dc, 0, 0, 5, 1, src.dc, 2, 0, -3, 1, SRCCOPY);
    EXPECT_EQ(dst.at(0, 0), kBlue);
    EXPECT_EQ(dst.at(4, 0), kRed);
}

TEST(RasterStretch, SourceOutsideItsSurfaceLeavesDestination) {
    TestCanvas src(2, 2), dst(8, 8);
    src.fill(kRed);
    dst.fill(kBlue);
    // The source rectangle reaches two pixels past the source's right and bottom edges.
    StretchBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(dst.at(0, 0), kRed);
    EXPECT_EQ(dst.at(3, 3), kRed);
    EXPECT_EQ(dst.at(7, 7), kBlue);
    EXPECT_EQ(dst.at(7, 0), kBlue);
}

TEST(RasterStretch, TransparentBltSkipsTheKeyColourAndStretches) {
    TestCanvas src(2, 1), dst(4, 1);
    SetPixel(src.dc, 0, 0, RGB(127, 0, 127));
    SetPixel(src.dc, 1, 0, kGreen);
    src.px(0, 0) |= 0xFF000000u;  // the alpha byte plays no part in the comparison
    dst.fill(kBlue);
    ASSERT_TRUE(TransparentBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, RGB(127, 0, 127)));
    EXPECT_EQ(dst.at(0, 0), kBlue);
    EXPECT_EQ(dst.at(1, 0), kBlue);
    EXPECT_EQ(dst.at(2, 0), kGreen);
    EXPECT_EQ(dst.at(3, 0), kGreen);
    EXPECT_FALSE(TransparentBlt(dst.dc, 0, 0, -4, 1, src.dc, 0, 0, 2, 1, 0));
}

// Monochrome to colour: 0 bits take the destination's text colour, 1 bits its background colour.
// Colour to monochrome: 1 exactly where the source has the source context's background colour.
TEST(RasterBlit, MonoAndColourConversionRules) {
    const uint16_t bits = 0x00A0;  // first byte 1010 0000
    HBITMAP mono = CreateBitmap(8, 1, 1, 1, &bits);
    HDC monoDc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(monoDc, mono);
    TestCanvas colour(8, 1);
    SetTextColor(colour.dc, kRed);
    SetBkColor(colour.dc, kGreen);
    BitBlt(colour.dc, 0, 0, 8, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.at(0, 0), kGreen);
    EXPECT_EQ(colour.at(1, 0), kRed);
    EXPECT_EQ(colour.at(2, 0), kGreen);
    EXPECT_EQ(colour.at(3, 0), kRed);

    colour.fill(kWhite);
    SetPixel(colour.dc, 1, 0, kRed);
    SetPixel(colour.dc, 2, 0, kBlue);
    SetPixel(colour.dc, 5, 0, kRed);
    SetBkColor(colour.dc, kRed);  // the source context's background colour decides
    BitBlt(monoDc, 0, 0, 8, 1, colour.dc, 0, 0, SRCCOPY);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(monoDc, x, 0), (x == 1 || x == 5) ? kWhite : kBlack) << x;

    // Monochrome to monochrome copies the bits whatever the colours.
    HBITMAP mono2 = CreateBitmap(8, 1, 1, 1, nullptr);
    HDC mono2Dc = CreateCompatibleDC(HDC());
    HGDIOBJ old2 = SelectObject(mono2Dc, mono2);
    SetTextColor(mono2Dc, kRed);
    BitBlt(mono2Dc, 0, 0, 8, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono2Dc, 1, 0), kWhite);
    EXPECT_EQ(GetPixel(mono2Dc, 0, 0), kBlack);

    SelectObject(mono2Dc, old2);
    DeleteDC(mono2Dc);
    DeleteObject(mono2);
    SelectObject(monoDc, old);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

TEST(RasterBlit, BetweenFormatsAndOrientations) {
    struct Case {
        int bpp;
        bool bottomUp;
    };
    TestCanvas src(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) SetPixel(src.dc, x, y, (x + y) % 2 ? kWhite : kBlack);
    SetPixel(src.dc, 0, 0, kRed);
    for (Case c : {Case{32, true}, Case{24, false}, Case{24, true}, Case{16, false}, Case{8, true}, Case{4, false},
                   Case{1, true}}) {
        TestCanvas mid(6, 4, c.bpp, c.bottomUp), back(6, 4);
        BitBlt(mid.dc, 0, 0, 6, 4, src.dc, 0, 0, SRCCOPY);
        BitBlt(back.dc, 0, 0, 6, 4, mid.dc, 0, 0, SRCCOPY);
        for (int y = 0; y < 4; ++y)
            for (int x = 1; x < 6; ++x)
                ASSERT_EQ(back.at(x, y), src.at(x, y)) << c.bpp << (c.bottomUp ? " up " : " down ") << x << "," << y;
        if (c.bpp >= 16) {
            EXPECT_EQ(back.at(0, 0), kRed) << c.bpp;
        }
    }
    // Row 0 of a bottom-up section is the last row in memory.
    TestCanvas up(3, 2, 32, true);
    SetPixel(up.dc, 0, 0, kRed);
    EXPECT_EQ(static_cast<uint32_t*>(up.bits)[3], 0x00FF0000u);
    EXPECT_EQ(static_cast<uint32_t*>(up.bits)[0], 0u);
    // 5-6-5 sections keep their bit layout.
    TestCanvas hi(2, 1, 16);
    SetPixel(hi.dc, 0, 0, kRed);
    SetPixel(hi.dc, 1, 0, kGreen);
    EXPECT_EQ(static_cast<uint16_t*>(hi.bits)[0], 0xF800);
    EXPECT_EQ(static_cast<uint16_t*>(hi.bits)[1], 0x07E0);
}

// Copies within one surface behave as if the source were read first, in every direction and
// through a clip made of several rectangles.
TEST(RasterBlit, OverlappingCopiesWithinOneSurface) {
    const int W = 12, H = 10;
    auto value = [](int x, int y) { return static_cast<uint32_t>(x * 16 + y + 1); };
    struct Shift {
        int dx, dy;
    };
    for (bool holed : {false, true})
        for (Shift s : {Shift{3, 0}, Shift{-3, 0}, Shift{0, 2}, Shift{0, -2}, Shift{2, 3}, Shift{-1, -4}}) {
            TestCanvas c(W, H);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) c.px(x, y) = value(x, y);
            if (holed) {
                HRGN full = CreateRectRgn(0, 0, W, H), hole = CreateRectRgn(4, 4, 6, 6);
                CombineRgn(full, full, hole, RGN_DIFF);
                SelectClipRgn(c.dc, full);
                DeleteObject(full);
                DeleteObject(hole);
            }
            BitBlt(c.dc, 1 + s.dx, 1 + s.dy, 8, 5, c.dc, 1, 1, SRCCOPY);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const bool inside = x >= 1 + s.dx && x < 9 + s.dx && y >= 1 + s.dy && y < 6 + s.dy &&
                                        !(holed && x >= 4 && x < 6 && y >= 4 && y < 6);
                    const uint32_t want = inside ? value(x - s.dx, y - s.dy) : value(x, y);
                    ASSERT_EQ(c.px(x, y), want) << s.dx << "," << s.dy << (holed ? " holed " : " ") << x << "," << y;
                }
        }
}

TEST(RasterBlit, DrawingMarksTheSurfaceDirty) {
    TestCanvas c(20, 20);
    c.surface().takeDirty();
    PatBlt(c.dc, 3, 4, 5, 6, BLACKNESS);
    EXPECT_EQ(c.surface().takeDirty(), (Rect{3, 4, 8, 10}));
    SetViewportOrgEx(c.dc, 10, 10, nullptr);
    PatBlt(c.dc, 0, 0, 50, 50, WHITENESS);  // clipped to the surface
    EXPECT_EQ(c.surface().takeDirty(), (Rect{10, 10, 20, 20}));
}
