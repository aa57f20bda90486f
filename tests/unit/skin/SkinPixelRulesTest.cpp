// The pixel rules of skin bitmaps: stretch mapping, the three draw modes, both alpha blends, key
// colour matching, the alpha flag and hue rotation.
#include <gtest/gtest.h>

#include <vector>

#include "skin/SeAlphaBlend.h"
#include "skin/SeHue.h"
#include "skin/SePixelDraw.h"

using se::Pixel;

namespace {

std::vector<int> stretchMap(int srcStart, int srcSize, int dstSize) {
    std::vector<int> out;
    for (int i = 0; i < dstSize; ++i) out.push_back(se::stretchSource(srcStart, srcSize, dstSize, i));
    return out;
}

}  // namespace

TEST(SkinStretchMap, CornersAlignAndTiesGoToEven) {
    // 0.5 rounds to 0 and 1.5 to 2.
    EXPECT_EQ(stretchMap(0, 3, 5), (std::vector<int>{0, 0, 1, 2, 2}));
    // With an offset the tie is decided on the whole column: 10.5 -> 10, 11.5 -> 12.
    EXPECT_EQ(stretchMap(10, 3, 5), (std::vector<int>{10, 10, 11, 12, 12}));
    EXPECT_EQ(stretchMap(0, 5, 3), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(stretchMap(4, 1, 3), (std::vector<int>{4, 4, 4}));
    // A destination one pixel wide takes the middle column.
    EXPECT_EQ(stretchMap(2, 6, 1), (std::vector<int>{4}));
    EXPECT_EQ(stretchMap(0, 2, 1), (std::vector<int>{0}));
}

TEST(SkinDrawPixels, StretchedPlainCopyUsesTheMapOnBothAxes) {
    std::vector<Pixel> src = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // 3 x 3
    std::vector<Pixel> dst(25, 0);
    se::drawPixels(se::PixelView::topDown(dst.data(), 5, 5), {0, 0, 5, 5}, se::PixelView::topDown(src.data(), 3, 3),
                   {0, 0, 3, 3}, se::DrawMode::Plain);
    const std::vector<Pixel> want = {1, 1, 2, 3, 3, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7, 8, 9, 9, 7, 7, 8, 9, 9};
    EXPECT_EQ(dst, want);
}

TEST(SkinDrawPixels, ClipsToTheTargetAndRefusesSourcesOutsideTheBitmap) {
    std::vector<Pixel> src = {1, 2, 3, 4};  // 2 x 2
    std::vector<Pixel> dst(9, 0);
    const auto d = se::PixelView::topDown(dst.data(), 3, 3);
    const auto s = se::PixelView::topDown(src.data(), 2, 2);
    se::drawPixels(d, {-1, -1, 1, 1}, s, {0, 0, 2, 2}, se::DrawMode::Plain);
    EXPECT_EQ(dst, (std::vector<Pixel>{4, 0, 0, 0, 0, 0, 0, 0, 0}));
    se::drawPixels(d, {0, 0, 2, 2}, s, {1, 1, 3, 3}, se::DrawMode::Plain);  // source partly outside
    se::drawPixels(d, {5, 5, 7, 7}, s, {0, 0, 2, 2}, se::DrawMode::Plain);  // nothing visible
    EXPECT_EQ(dst, (std::vector<Pixel>{4, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SkinDrawPixels, KeyModeSkipsKeyPixelsByTheirLow24BitsAndWritesOpaque) {
    std::vector<Pixel> src = {0x007F007F, 0xFF7F007F, 0x00123456, 0x80ABCDEF};
    std::vector<Pixel> dst(4, 0x11111111);
    se::drawPixels(se::PixelView::topDown(dst.data(), 4, 1), {0, 0, 4, 1}, se::PixelView::topDown(src.data(), 4, 1),
                   {0, 0, 4, 1}, se::DrawMode::Key);
    EXPECT_EQ(dst, (std::vector<Pixel>{0x11111111, 0x11111111, 0xFF123456, 0xFFABCDEF}));
}

TEST(SkinDrawPixels, RepeatedSourceRowsCopyTheFinishedRow) {
    // A one-row source stretched over three rows: rows 2 and 3 are copies of the composited row 1,
    // whatever lay under them before.
    std::vector<Pixel> src = {0x80FFFFFF};
    std::vector<Pixel> dst = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF};
    se::drawPixels(se::PixelView::topDown(dst.data(), 1, 3), {0, 0, 1, 3}, se::PixelView::topDown(src.data(), 1, 1),
                   {0, 0, 1, 1}, se::DrawMode::Alpha, se::plainAlphaBlender());
    EXPECT_EQ(dst, (std::vector<Pixel>{0xFF7F7F7F, 0xFF7F7F7F, 0xFF7F7F7F}));
}

struct BlendCase {
    const char* what;
    se::AlphaBlendKind kind;
    bool row;  // the row form (draws) or the single-pixel form (MergeUnder, TintRect)
    Pixel src, dst, want;
};

class SkinAlphaBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(SkinAlphaBlend, GivesTheFormulaBitExactly) {
    const BlendCase& c = GetParam();
    const se::AlphaBlender& b = se::alphaBlender(c.kind);
    Pixel got;
    if (c.row) {
        got = c.dst;
        b.row(&got, &c.src, 1);
    } else {
        got = b.pixel(c.src, c.dst);
    }
    EXPECT_EQ(got, c.want) << c.what << std::hex << " got 0x" << got;
}

// Plain: RGB (s*a + d*(255-a)) div 256, opaque; MMX: every byte (s*a + d*(256-a)) div 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinAlphaBlend,
    ::testing::Values(
        BlendCase{"plain white a=128 over black", se::AlphaBlendKind::Plain, true, 0x80FFFFFF, 0x00000000, 0xFF7F7F7F},
        BlendCase{"mmx white a=128 over black", se::AlphaBlendKind::Mmx, true, 0x80FFFFFF, 0x00000000, 0x407F7F7F},
        BlendCase{"mmx alpha byte blends too", se::AlphaBlendKind::Mmx, true, 0x80FFFFFF, 0xFF000000, 0xBF7F7F7F},
        BlendCase{"plain a=255 copies", se::AlphaBlendKind::Plain, true, 0xFF102030, 0xFFFFFFFF, 0xFF102030},
        BlendCase{"mmx row a=255 copies", se::AlphaBlendKind::Mmx, true, 0xFF102030, 0xFFFFFFFF, 0xFF102030},
        // (255*s + d) div 256 per byte: 0x10 -> (255*16+255)/256 = 16, 0x30 -> (255*48+255)/256 = 48,
        // but 0x20 over 0xFF: (255*32+255)/256 = 32; a over a: (255*255+255)/256 = 255.
        BlendCase{"mmx pixel a=255 blends", se::AlphaBlendKind::Mmx, false, 0xFF102030, 0xFFFFFFFF, 0xFF102030},
        BlendCase{"mmx pixel a=255 over black loses a step", se::AlphaBlendKind::Mmx, false, 0xFF80FF01, 0x00000000,
                  0xFE7FFE00},
        BlendCase{"rows leave a=0 alone (plain)", se::AlphaBlendKind::Plain, true, 0x00FFFFFF, 0xFF123456, 0xFF123456},
        BlendCase{"rows leave a=0 alone (mmx)", se::AlphaBlendKind::Mmx, true, 0x00FFFFFF, 0xFF123456, 0xFF123456},
        BlendCase{"plain pixel a=0 follows the formula", se::AlphaBlendKind::Plain, false, 0x00000000, 0xFFFFFFFF,
                  0xFFFEFEFE},
        BlendCase{"plain a=64 mixes", se::AlphaBlendKind::Plain, true, 0x40FF0000, 0xFF0000FF, 0xFF3F00BE}));

// Whole rows (four pixels at a time where the processor allows) against the formulas pixel by
// pixel, for every alpha including 0 and 255.
TEST(SkinAlphaBlend, RowsMatchTheFormulasForEveryAlpha) {
    auto reference = [](se::AlphaBlendKind kind, Pixel s, Pixel d) -> Pixel {
        const uint32_t a = s >> 24;
        if (a == 0) return d;
        if (a == 255) return s;
        Pixel out = kind == se::AlphaBlendKind::Plain ? 0xFF000000u : 0;
        for (int shift = 0; shift < (kind == se::AlphaBlendKind::Plain ? 24 : 32); shift += 8) {
            const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
            const uint32_t v =
                kind == se::AlphaBlendKind::Plain ? (sc * a + dc * (255 - a)) >> 8 : (sc * a + dc * (256 - a)) >> 8;
            out |= v << shift;
        }
        return out;
    };
    std::vector<Pixel> src, dst;
    uint32_t seed = 12345;
    for (int i = 0; i < 1027; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const Pixel colour = seed & 0x00FFFFFFu;
        src.push_back(colour | (static_cast<Pixel>(i % 256) << 24));
        seed = seed * 1664525u + 1013904223u;
        dst.push_back(seed);
    }
    for (auto kind : {se::AlphaBlendKind::Plain, se::AlphaBlendKind::Mmx}) {
        std::vector<Pixel> got = dst;
        se::alphaBlender(kind).row(got.data(), src.data(), got.size());
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], reference(kind, src[i], dst[i])) << static_cast<int>(kind) << " pixel " << i;
    }
}

TEST(SkinHue, RedBy85IsGreenGreyStaysGrey) {
    EXPECT_EQ(se::RotateHue(0xFFFF0000, 85), 0xFF00FF00u);
    EXPECT_EQ(se::RotateHue(0xFFFF0000, 170), 0xFF0000FFu);
    EXPECT_EQ(se::RotateHue(0x00FF0000, 85), 0xFF00FF00u);  // the result is opaque
    EXPECT_EQ(se::RotateHue(0xFF808080, 85), 0xFF808080u);
    EXPECT_EQ(se::RotateHue(0xFF204060, 0), 0xFF204060u);
    EXPECT_EQ(se::RotateHue(0xFF204060, 255), 0xFF204060u);
    // Negative deltas wrap once: red (hue 0) by -85 is blue.
    EXPECT_EQ(se::RotateHue(0xFFFF0000, -85), 0xFF0000FFu);
    EXPECT_EQ(se::RotateHueColor(RGB(255, 0, 0), 85), RGB(0, 255, 0));
}

TEST(SkinKeyColor, MatchesWithinFiveInEachChannel) {
    struct Case {
        Pixel p;
        bool key;
    };
    const Case cases[] = {
        {se::makePixel(250, 4, 251, 255), true},   // each within 5 of (255, 0, 255)
        {se::makePixel(249, 0, 255, 255), false},  // red differs by 6
        {se::makePixel(255, 5, 250, 0), true},    {se::makePixel(255, 6, 255, 0), false},
        {se::makePixel(1, 2, 3, 4), false},
    };
    for (const Case& c : cases) {
        Pixel p = c.p;
        EXPECT_EQ(se::replaceKeyColor(&p, 1, RGB(255, 0, 255)), c.key) << std::hex << c.p;
        EXPECT_EQ(p, c.key ? se::kKeyPixel : c.p);
    }
}

TEST(SkinAlphaFlag, OnlyValuesOtherThan0And255AreParts) {
    std::vector<Pixel> px = {0x00000000, 0xFF000000, 0x00FFFFFF, 0xFFFFFFFF};
    EXPECT_FALSE(se::hasPartialAlpha(px.data(), px.size()));
    px.push_back(0x80000000);
    EXPECT_TRUE(se::hasPartialAlpha(px.data(), px.size()));
}
