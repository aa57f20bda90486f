#include <gtest/gtest.h>

#include "platform/gfx/Surface.h"

using namespace gfx;

TEST(Surface, BottomUpKeepsLastScanLineFirstInMemory) {
    Surface up(3, 2, PixelFormat::Rgb32, true), down(3, 2, PixelFormat::Rgb32, false);
    up.setPixel(0, 0, RGB(1, 2, 3));
    down.setPixel(0, 0, RGB(1, 2, 3));
    EXPECT_EQ(up.bits() + up.stride(), up.scanLine(0));
    EXPECT_EQ(down.bits(), down.scanLine(0));
    EXPECT_EQ(up.bits()[up.stride() + 2], 1);  // red of the top row, stored second
    EXPECT_EQ(up.rowStep(), -up.stride());
}

TEST(Surface, RowsArePaddedTo32Bits) {
    struct Case { PixelFormat f; int width, stride; };
    for (auto c : {Case{PixelFormat::Mono1, 33, 8}, Case{PixelFormat::Pal4, 9, 8}, Case{PixelFormat::Pal8, 5, 8},
                   Case{PixelFormat::Rgb565, 3, 8}, Case{PixelFormat::Rgb24, 3, 12}, Case{PixelFormat::Rgb24, 1, 4},
                   Case{PixelFormat::Rgb32, 3, 12}})
        EXPECT_EQ(Surface(c.width, 1, c.f).stride(), c.stride) << static_cast<int>(c.f);
}

TEST(Surface, ConversionBetweenEveryPairOfFormats) {
    const PixelFormat all[] = {PixelFormat::Mono1, PixelFormat::Pal4,   PixelFormat::Pal8, PixelFormat::Rgb555,
                               PixelFormat::Rgb565, PixelFormat::Rgb24, PixelFormat::Rgb32};
    // Black and white survive every conversion; pure red survives all but the grey palettes.
    for (PixelFormat from : all)
        for (PixelFormat to : all)
            for (bool bottomUp : {false, true}) {
                Surface src(4, 2, from, bottomUp), dst(4, 2, to, !bottomUp);
                src.setPixel(0, 0, RGB(255, 255, 255));
                src.setPixel(3, 1, RGB(0, 0, 0));
                convertCopy(src, src.bounds(), dst, {0, 0});
                EXPECT_EQ(dst.pixel(0, 0), RGB(255, 255, 255)) << int(from) << "->" << int(to);
                EXPECT_EQ(dst.pixel(3, 1), RGB(0, 0, 0)) << int(from) << "->" << int(to);
            }
    Surface red(1, 1, PixelFormat::Rgb24), pal(1, 1, PixelFormat::Pal8);
    pal.palette()[7] = Bgra{0, 0, 250, 0};
    red.setPixel(0, 0, RGB(255, 0, 0));
    convertCopy(red, red.bounds(), pal, {0, 0});
    EXPECT_EQ(pal.rawPixel(0, 0), 7u);  // nearest entry
    Surface s565(1, 1, PixelFormat::Rgb565);
    convertCopy(red, red.bounds(), s565, {0, 0});
    EXPECT_EQ(s565.rawPixel(0, 0), 0xF800u);
}

TEST(Surface, ConvertCopyClipsToBothSurfaces) {
    Surface src(4, 4, PixelFormat::Rgb32), dst(4, 4, PixelFormat::Rgb32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.setPixel(x, y, RGB(x * 10, y * 10, 0));
    convertCopy(src, {-2, -2, 6, 6}, dst, {1, 1});  // source (0,0) lands on (3,3)
    EXPECT_EQ(dst.pixel(3, 3), RGB(0, 0, 0));
    EXPECT_EQ(dst.pixel(0, 0), 0u);
    EXPECT_EQ(dst.dirty(), (Rect{3, 3, 4, 4}));
    EXPECT_THROW(Surface(-1, 2, PixelFormat::Rgb32), std::invalid_argument);
    EXPECT_THROW(Surface(70000, 70000, PixelFormat::Rgb32), std::invalid_argument);
}
