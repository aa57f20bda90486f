#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gfx/codecs/Png.h"
#include "unit/gfx/CodecFixtures.h"

using namespace gfx;
using namespace codec_fixtures;

namespace {

Bgra at(const Surface& s, int x, int y) {
    const uint8_t* p = s.scanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

// Rewrites the image header's width and height, with a correct checksum.
Bytes withHeaderSize(Bytes b, uint32_t width, uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        b[16 + i] = uint8_t(width >> (24 - 8 * i));
        b[20 + i] = uint8_t(height >> (24 - 8 * i));
    }
    const uLong crc = crc32(0, b.data() + 12, 17);  // chunk type and data
    for (int i = 0; i < 4; ++i) b[29 + i] = uint8_t(crc >> (24 - 8 * i));
    return b;
}

}  // namespace

TEST(CodecPng, RoundTripIsExact) {
    // With alpha: all four bytes come back.
    const Surface rgba = noise(9, 7, PixelFormat::Rgb32);
    const Bytes withAlpha = encodePng(rgba, true);
    EXPECT_EQ(withAlpha[25], 6) << "colour type RGBA";
    EXPECT_TRUE(sameBytes(decodePng(withAlpha), rgba));

    // Without alpha the fourth byte is 0, so an opaque surface comes back byte for byte.
    Surface opaque = noise(9, 7, PixelFormat::Rgb32, true);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) opaque.scanLine(y)[4 * x + 3] = 0;
    const Bytes rgb = encodePng(opaque);
    EXPECT_EQ(rgb[25], 2) << "colour type RGB";
    const Surface back = decodePng(rgb);
    EXPECT_FALSE(back.bottomUp());
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(back.rawPixel(x, y), opaque.rawPixel(x, y)) << x << "," << y;

    // Other formats are written as RGB (withAlpha means nothing for them).
    for (PixelFormat f : {PixelFormat::Rgb24, PixelFormat::Pal8, PixelFormat::Rgb565, PixelFormat::Mono1}) {
        const Surface src = noise(9, 7, f);
        const Bytes b = encodePng(src, true);
        EXPECT_EQ(b[25], 2) << int(f);
        const Surface s = decodePng(b);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) ASSERT_EQ(s.pixel(x, y), src.pixel(x, y)) << int(f);
    }
    EXPECT_THROW(encodePng(Surface(3, 0, PixelFormat::Rgb32)), ImageError);
}

TEST(CodecPng, EveryKindOfPngBecomesBgra) {
    // Palette of 2 bits with transparency for its first two entries.
    PngSpec pal{.width = 4, .height = 1, .colorType = PNG_COLOR_TYPE_PALETTE, .bitDepth = 2};
    pal.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    pal.paletteAlpha = {0, 128};
    Surface s = decodePng(makePng(pal, {0b00011011}));
    EXPECT_EQ(at(s, 0, 0), (Bgra{0, 0, 255, 0}));
    EXPECT_EQ(at(s, 1, 0), (Bgra{0, 255, 0, 128}));
    EXPECT_EQ(at(s, 2, 0), (Bgra{255, 0, 0, 255}));
    EXPECT_EQ(at(s, 3, 0), (Bgra{30, 20, 10, 255}));

    // Grey, 1 bit: opaque, so the fourth byte is 0.
    s = decodePng(makePng({.width = 3, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1}, {0b10100000}));
    EXPECT_EQ(at(s, 0, 0), (Bgra{255, 255, 255, 0}));
    EXPECT_EQ(at(s, 1, 0), (Bgra{0, 0, 0, 0}));

    // Grey and alpha, 16 bits.
    s = decodePng(makePng({.width = 1, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY_ALPHA, .bitDepth = 16},
                          {0x80, 0x80, 0x40, 0x40}));
    EXPECT_EQ(at(s, 0, 0), (Bgra{128, 128, 128, 64}));

    // RGB, 16 bits, one colour marked transparent.
    png_color_16 key{};
    key.red = 0x1234, key.green = 0x5678, key.blue = 0x9ABC;
    s = decodePng(makePng({.width = 2, .height = 1, .bitDepth = 16, .transparent = &key},
                          {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80}));
    EXPECT_EQ(at(s, 0, 0).a, 0);
    EXPECT_EQ(at(s, 1, 0), (Bgra{128, 0, 255, 255}));

    // Interlaced RGBA gives the same pixels as the plain file.
    const Surface src = noise(9, 7, PixelFormat::Rgb32);
    Bytes rows;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            const Bgra p = at(src, x, y);
            rows.insert(rows.end(), {p.r, p.g, p.b, p.a});
        }
    const Surface interlaced =
        decodePng(makePng({.width = 9, .height = 7, .colorType = PNG_COLOR_TYPE_RGB_ALPHA, .interlaced = true}, rows));
    EXPECT_TRUE(sameBytes(interlaced, src));
}

TEST(CodecPng, SaveAndLoadFiles) {
    const Surface src = noise(5, 4, PixelFormat::Rgb32);
    const std::string path = testing::TempDir() + "codec_png_test.png";
    ASSERT_TRUE(savePng(src, path, true));
    EXPECT_TRUE(sameBytes(loadPng(path), src));
    std::remove(path.c_str());
    EXPECT_FALSE(savePng(src, "/nonexistent-dir/x.png"));
    EXPECT_FALSE(savePng(Surface(0, 0, PixelFormat::Rgb32), path));
    EXPECT_THROW(loadPng("/nonexistent-dir/x.png"), ImageError);
}

TEST(CodecPng, BadInputRaisesImageError) {
    const Bytes good = encodePng(noise(16, 16, PixelFormat::Rgb24));
    Bytes badCrc = good;
    badCrc[17] ^= 1;  // width changed, checksum not
    struct Case {
        const char* what;
        Bytes data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"wrong signature", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"truncated header", Bytes(good.begin(), good.begin() + 20)},
        {"truncated image data", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"header checksum", badCrc},
        {"zero width", withHeaderSize(good, 0, 16)},
        {"huge width", withHeaderSize(good, 100000, 16)},
        {"over the pixel limit", withHeaderSize(good, 10000, 10000)},
    };
    for (const Case& c : cases) {
        try {
            decodePng(c.data);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ImageError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("PNG: ", 0), 0u) << c.what << ": " << e.what();
        }
    }
    EXPECT_THROW(decodePng(good, {.maxSide = 15}), ImageError);
    EXPECT_NO_THROW(decodePng(good, {.maxSide = 16}));
}
