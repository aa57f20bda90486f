#include <gtest/gtest.h>

#include <random>

#include "RasterTestUtil.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/RasterOps.h"

using namespace gfx;

// The named codes mean what their names say: each index against a plain formula of P, S, D.
TEST(RasterOps, NamedCodesMatchTheirFormulas) {
    struct Case {
        const char* name;
        DWORD rop;
        uint32_t (*f)(uint32_t p, uint32_t s, uint32_t d);
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
        {"SRCPAINT", SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
        {"SRCAND", SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
        {"SRCINVERT", SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
        {"NOTSRCERASE", NOTSRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return ~(s | d); }},
        {"MERGECOPY", MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
        {"MERGEPAINT", MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
        {"PATCOPY", PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
        {"PATPAINT", PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; }},
        {"PATINVERT", PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
        {"WHITENESS", WHITENESS, [](uint32_t, uint32_t, uint32_t) { return ~0u; }},
        // Pattern select: the destination where the pattern bit is 1, the source where it is 0.
        {"PATSELECT", 0x00AC0744, [](uint32_t p, uint32_t s, uint32_t d) { return (p & d) | (~p & s); }},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases)
        for (int i = 0; i < 50; ++i) {
            const uint32_t p = rng(), s = rng(), d = rng();
            EXPECT_EQ(ropEvaluate(ropIndex(c.rop), p, s, d), c.f(p, s, d)) << c.name;
        }
    EXPECT_EQ(ropIndex(SRCCOPY | CAPTUREBLT), 0xCC);
    EXPECT_EQ(ropIndex(SRCCOPY | NOMIRRORBITMAP), 0xCC);
}

TEST(RasterOps, OperandUseFollowsTheTruthTable) {
    EXPECT_TRUE(ropUsesSource(0xCC) && !ropUsesPattern(0xCC) && !ropUsesDest(0xCC));
    EXPECT_TRUE(!ropUsesSource(0xF0) && ropUsesPattern(0xF0) && !ropUsesDest(0xF0));
    EXPECT_TRUE(!ropUsesSource(0x55) && !ropUsesPattern(0x55) && ropUsesDest(0x55));
    EXPECT_TRUE(ropUsesSource(0xAC) && ropUsesPattern(0xAC) && ropUsesDest(0xAC));
    EXPECT_TRUE(!ropUsesSource(0x00) && !ropUsesPattern(0xFF) && !ropUsesDest(0x00));
    // Binary pen operations become ternary ones with the pen as pattern.
    EXPECT_EQ(rop2ToIndex(R2_COPYPEN), 0xF0);
    EXPECT_EQ(rop2ToIndex(R2_NOT), 0x55);
    EXPECT_EQ(rop2ToIndex(R2_XORPEN), 0x5A);
    EXPECT_EQ(rop2ToIndex(R2_BLACK), 0x00);
    EXPECT_EQ(rop2ToIndex(R2_WHITE), 0xFF);
    EXPECT_EQ(rop2ToIndex(R2_NOP), 0xAA);
}

// Every fast kernel, with and without a solid pattern, on lengths that exercise whole blocks and tails.
TEST(RasterOps, EveryKernelMatchesTheReference) {
    std::mt19937 rng(11);
    constexpr int n = 29;
    uint32_t p[n], s[n], d0[n], d[n];
    for (int i = 0; i < n; ++i) p[i] = rng(), s[i] = rng(), d0[i] = rng();
    for (int idx = 0; idx < 256; ++idx) {
        std::copy(d0, d0 + n, d);
        ropRowFunction(static_cast<uint8_t>(idx))(d, s, p, n);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(d[i], ropEvaluate(static_cast<uint8_t>(idx), p[i], s[i], d0[i])) << "index " << idx;
        std::copy(d0, d0 + n, d);
        ropRowSolidFunction(static_cast<uint8_t>(idx))(d, s, p[0], n);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(d[i], ropEvaluate(static_cast<uint8_t>(idx), p[0], s[i], d0[i])) << "solid index " << idx;
    }
}

// All 256 codes through BitBlt: a 32-bit pattern brush, source and destination of crafted bits;
// every bit of every pixel must follow the truth table.
TEST(RasterOps, BitBltAppliesAll256CodesBitExactly) {
    constexpr int W = 21;
    TestCanvas dst(W, 2), src(W, 2), pat(8, 8);
    std::mt19937 rng(3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pat.px(x, y) = (rng() & 0xFFFFFF00u) | 0xF0;
    // In the low byte the three operands run through all eight bit combinations.
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < 2; ++y) src.px(x, y) = (rng() & 0xFFFFFF00u) | 0xCC;
    HBRUSH brush = CreatePatternBrush(pat.bmp);
    SelectObject(dst.dc, brush);
    for (int idx = 0; idx < 256; ++idx) {
        std::vector<uint32_t> before;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < W; ++x) {
                dst.px(x, y) = (rng() & 0xFFFFFF00u) | 0xAA;
                before.push_back(dst.px(x, y));
            }
        ASSERT_TRUE(BitBlt(dst.dc, 0, 0, W, 2, src.dc, 0, 0, static_cast<DWORD>(idx) << 16));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < W; ++x) {
                const uint32_t p = pat.px(x % 8, y % 8);
                const uint32_t want =
                    ropEvaluate(static_cast<uint8_t>(idx), p, src.px(x, y), before[size_t(y * W + x)]);
                ASSERT_EQ(dst.px(x, y), want) << "index " << idx << " at " << x << "," << y;
            }
    }
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

// The same codes on an 8-bit surface operate on palette indices.
TEST(RasterOps, IndexedSurfacesCombineIndices) {
    TestCanvas dst(4, 1, 8), src(4, 1, 8);
    auto* d = static_cast<uint8_t*>(dst.bits);
    auto* s = static_cast<uint8_t*>(src.bits);
    const uint8_t dv[4] = {0x0F, 0x33, 0x55, 0xF0}, sv[4] = {0xFF, 0x0F, 0x3C, 0x00};
    for (DWORD rop : {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, DSTINVERT, NOTSRCCOPY}) {
        for (int i = 0; i < 4; ++i) d[i] = dv[i], s[i] = sv[i];
        BitBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, rop);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d[i], uint8_t(ropEvaluate(ropIndex(rop), 0, sv[i], dv[i]))) << rop;
    }
}

// $AC0744 draws the source where the brush is black and keeps the destination where it is white,
// with a monochrome pattern brush and with a hatch brush, aligned to the brush origin.
TEST(RasterOps, PatternSelectTakesSourceWhereBrushIsBlack) {
    TestCanvas dst(16, 16), src(16, 16);
    src.fill(RGB(0, 0, 255));
    // Mono pattern: a checkerboard of 2x2 cells; bits 0 are black (text colour), 1 white.
    uint16_t rows[8];
    for (int y = 0; y < 8; ++y) rows[y] = ((y / 2) % 2) ? 0x3333 : 0xCCCC;
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH patBrush = CreatePatternBrush(mono);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
    SetBkColor(dst.dc, RGB(255, 255, 255));
    SetTextColor(dst.dc, RGB(0, 0, 0));

    struct Case {
        HBRUSH brush;
        POINT org;
        bool (*black)(int x, int y);  // where the brush is black, in pattern coordinates
    };
    const Case cases[] = {
        {patBrush, {0, 0}, [](int x, int y) { return ((x / 2) % 2) != ((y / 2) % 2); }},
        {patBrush, {1, 0}, [](int x, int y) { return ((x / 2) % 2) != ((y / 2) % 2); }},
        {hatch, {0, 0}, [](int x, int y) { return x == y || x == 7 - y; }},
        {hatch, {3, 5}, [](int x, int y) { return x == y || x == 7 - y; }},
    };
    for (const Case& c : cases) {
        dst.fill(RGB(255, 0, 0));
        SetBrushOrgEx(dst.dc, c.org.x, c.org.y, nullptr);
        SelectObject(dst.dc, c.brush);
        ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 16, 16, src.dc, 0, 0, 0x00AC0744));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int px = ((x - c.org.x) % 8 + 8) % 8, py = ((y - c.org.y) % 8 + 8) % 8;
                EXPECT_EQ(dst.at(x, y), c.black(px, py) ? RGB(0, 0, 255) : RGB(255, 0, 0))
                    << x << "," << y << " org " << c.org.x << "," << c.org.y;
            }
    }
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(patBrush);
    DeleteObject(hatch);
    DeleteObject(mono);
}

// A hatch brush paints its background in the background colour when opaque, and leaves the
// destination alone when transparent.
TEST(RasterOps, HatchBackgroundFollowsBkMode) {
    TestCanvas c(8, 8);
    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(255, 0, 0));
    SelectObject(c.dc, hatch);
    SetBkColor(c.dc, RGB(0, 255, 0));
    for (int mode : {OPAQUE, TRANSPARENT}) {
        c.fill(RGB(0, 0, 255));
        SetBkMode(c.dc, mode);
        PatBlt(c.dc, 0, 0, 8, 8, PATCOPY);
        EXPECT_EQ(c.at(2, 3), RGB(255, 0, 0));
        EXPECT_EQ(c.at(2, 4), mode == OPAQUE ? RGB(0, 255, 0) : RGB(0, 0, 255));
    }
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(hatch);
}
