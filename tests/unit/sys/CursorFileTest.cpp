#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "SysTestSupport.h"
#include "platform/gfx/codecs/Png.h"
#include "platform/sys/CursorFile.h"

using gfx::PixelFormat;
using gfx::Surface;

namespace {

void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

struct Image {
    int w, h;
    std::vector<uint8_t> bytes;  // a DIB or a PNG
    gfx::Point hot{};
};

// A cursor file holding the given images.
std::vector<uint8_t> cursorFile(const std::vector<Image>& images) {
    std::vector<uint8_t> v;
    put16(v, 0);
    put16(v, 2);
    put16(v, static_cast<uint32_t>(images.size()));
    size_t offset = 6 + 16 * images.size();
    for (const Image& im : images) {
        v.push_back(static_cast<uint8_t>(im.w & 0xFF));
        v.push_back(static_cast<uint8_t>(im.h & 0xFF));
        v.push_back(0);
        v.push_back(0);
        put16(v, static_cast<uint32_t>(im.hot.x));
        put16(v, static_cast<uint32_t>(im.hot.y));
        put32(v, static_cast<uint32_t>(im.bytes.size()));
        put32(v, static_cast<uint32_t>(offset));
        offset += im.bytes.size();
    }
    for (const Image& im : images) v.insert(v.end(), im.bytes.begin(), im.bytes.end());
    return v;
}

// An uncompressed icon DIB: pixel(x, y) gives a palette index (or 0xRRGGBB for 24 bits), mask(x, y)
// the AND bit. Rows are stored bottom-up, as in the files.
std::vector<uint8_t> dib(int bpp, int w, int h, const std::vector<uint32_t>& palette,
                         const std::function<uint32_t(int, int)>& pixel, const std::function<bool(int, int)>& mask) {
    std::vector<uint8_t> v;
    put32(v, 40);
    put32(v, static_cast<uint32_t>(w));
    put32(v, static_cast<uint32_t>(2 * h));
    put16(v, 1);
    put16(v, static_cast<uint32_t>(bpp));
    for (int i = 0; i < 4; ++i) put32(v, 0);
    put32(v, static_cast<uint32_t>(palette.size()));
    put32(v, 0);
    for (uint32_t c : palette) put32(v, c);
    const size_t stride = static_cast<size_t>((w * bpp + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixel(x, y);
            if (bpp == 24) {
                row[x * 3] = static_cast<uint8_t>(p), row[x * 3 + 1] = static_cast<uint8_t>(p >> 8),
                        row[x * 3 + 2] = static_cast<uint8_t>(p >> 16);
            } else {
                row[x * bpp / 8] |= static_cast<uint8_t>(p << (8 - bpp - (x * bpp) % 8));
            }
        }
        v.insert(v.end(), row.begin(), row.end());
    }
    const size_t maskStride = static_cast<size_t>((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        for (int x = 0; x < w; ++x)
            if (mask(x, y)) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

uint32_t bgra(const Surface& s, int x, int y) {
    uint32_t v;
    std::memcpy(&v, s.scanLine(y) + x * 4, 4);
    return v;  // $AARRGGBB
}

}  // namespace

TEST(CursorFile, WrittenCursorReadsBackWithHotSpotAndAlpha) {
    Surface img(32, 32, PixelFormat::Rgb32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = img.scanLine(y) + x * 4;
            p[0] = static_cast<uint8_t>(x * 8), p[1] = static_cast<uint8_t>(y * 8), p[2] = 0x40;
            p[3] = x < 4 ? 0 : static_cast<uint8_t>(y * 8 + 7);  // a transparent strip and a ramp
        }
    const auto file = sys::writeCursor(img, {5, 7});
    EXPECT_EQ(file.size(), 6u + 16 + 40 + 32 * 32 * 4 + 32 * 4);
    const sys::CursorImage c = sys::parseCursor(file);
    EXPECT_EQ(c.hotSpot, (gfx::Point{5, 7}));
    ASSERT_EQ(c.image.width(), 32);
    ASSERT_EQ(c.image.height(), 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_EQ(bgra(c.image, x, y), x < 4 ? 0u : bgra(img, x, y)) << x << "," << y;

    EXPECT_THROW(sys::writeCursor(img, {32, 0}), sys::CursorError);
    EXPECT_THROW(sys::writeCursor(Surface(8, 8, PixelFormat::Rgb24), {0, 0}), sys::CursorError);

    systest::TempDir dir;
    systest::writeAll(dir.file("arrow.cur"), file);
    EXPECT_EQ(sys::loadCursorFile(dir.file("arrow.cur")).hotSpot, (gfx::Point{5, 7}));
    EXPECT_THROW(sys::loadCursorFile(dir.file("none.cur")), sys::CursorError);
}

TEST(CursorFile, PaletteAndTrueColourImagesTakeTheirMask) {
    // Quadrants of an 8 x 8 image: mask 0 with colour A, mask 0 with colour B, mask 1 with black
    // (transparent) and mask 1 with a colour (inverting: shown black).
    const auto quadrant = [](int x, int y) { return (y / 4) * 2 + x / 4; };
    const auto mask = [&](int x, int y) { return quadrant(x, y) >= 2; };
    struct Case {
        int bpp;
        std::vector<uint32_t> palette;
        uint32_t colourA, colourB, invert;  // what to store
    };
    // clang-format off
    const Case cases[] = {
        {1, {0x000000, 0xFFFFFF}, 1, 0, 1},
        {4, {0x000000, 0x00FF00, 0x0000FF, 0xABCDEF}, 3, 1, 2},
        {8, std::vector<uint32_t>(200, 0x123456), 199, 0, 7},
        {24, {}, 0xABCDEF, 0x00FF00, 0x0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpp);
        std::vector<uint32_t> pal = c.palette;
        if (c.bpp == 8) pal[0] = 0, pal[7] = 0x0000FF, pal[199] = 0xABCDEF;
        const auto colourAt = [&](int x, int y) {
            switch (quadrant(x, y)) {
            case 0: return c.colourA;
            case 1: return c.colourB;
            case 2: return 0u;
            default: return c.invert;
            }
        };
        const auto file = cursorFile({{8, 8, dib(c.bpp, 8, 8, pal, colourAt, mask), {3, 4}}});
        const sys::CursorImage img = sys::parseCursor(file);
        EXPECT_EQ(img.hotSpot, (gfx::Point{3, 4}));
        const auto rgb = [&](uint32_t stored) { return c.bpp == 24 ? stored : pal[stored]; };
        EXPECT_EQ(bgra(img.image, 1, 1), 0xFF000000u | rgb(c.colourA));
        EXPECT_EQ(bgra(img.image, 6, 1), 0xFF000000u | rgb(c.colourB));
        EXPECT_EQ(bgra(img.image, 1, 6), 0u);
        EXPECT_EQ(bgra(img.image, 6, 6), 0xFF000000u);
    }
}

TEST(CursorFile, ChoosesThe32PixelImageElseTheLargestAndReadsPng) {
    const auto solid = [](int size, uint32_t colour) {
        return Image{size, size, dib(24, size, size, {}, [=](int, int) { return colour; }, [](int, int) { return false; })};
    };
    auto c = sys::parseCursor(cursorFile({solid(16, 0x111111), solid(32, 0x222222), solid(48, 0x333333)}));
    EXPECT_EQ(c.image.width(), 32);
    EXPECT_EQ(bgra(c.image, 0, 0), 0xFF222222u);
    c = sys::parseCursor(cursorFile({solid(16, 0x111111), solid(48, 0x333333), solid(24, 0x444444)}));
    EXPECT_EQ(c.image.width(), 48);
    // Asked for another size: that one, else still the largest.
    c = sys::parseCursor(cursorFile({solid(16, 0x111111), solid(32, 0x222222), solid(48, 0x333333)}), 16);
    EXPECT_EQ(bgra(c.image, 0, 0), 0xFF111111u);
    c = sys::parseCursor(cursorFile({solid(16, 0x111111), solid(32, 0x222222)}), 20);
    EXPECT_EQ(c.image.width(), 32);

    Surface pic(32, 32, PixelFormat::Rgb32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = pic.scanLine(y) + x * 4;
            p[0] = 10, p[1] = 20, p[2] = static_cast<uint8_t>(x), p[3] = static_cast<uint8_t>(y * 8);
        }
    c = sys::parseCursor(cursorFile({{32, 32, gfx::encodePng(pic, true), {31, 0}}}));
    EXPECT_EQ(c.hotSpot, (gfx::Point{31, 0}));
    EXPECT_EQ(bgra(c.image, 9, 3), bgra(pic, 9, 3));
    // An opaque PNG (no alpha channel) is an opaque cursor.
    c = sys::parseCursor(cursorFile({{32, 32, gfx::encodePng(pic, false), {0, 0}}}));
    EXPECT_EQ(bgra(c.image, 9, 3) >> 24, 0xFFu);
}

TEST(CursorFile, DamagedFilesAreRejected) {
    const auto good = [] {
        return cursorFile({{4, 4, dib(1, 4, 4, {0, 0xFFFFFF}, [](int x, int) { return x & 1u; }, [](int, int) { return false; })}});
    };
    const size_t dibAt = 22;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"too short", [](auto& v) { v.resize(5); }},
        {"an icon, not a cursor", [](auto& v) { v[2] = 1; }},
        {"no images", [](auto& v) { v[4] = 0; }},
        {"directory beyond the end", [](auto& v) { v[4] = 200; }},
        {"image beyond the end", [](auto& v) { v[18] = 0xF0; }},
        {"image size beyond the end", [](auto& v) { v[16] = 0xFF, v[17] = 0xFF; }},
        {"short header", [&](auto& v) { v[dibAt] = 12; }},
        {"header size beyond the image", [&](auto& v) { v[dibAt + 1] = 0x10; }},
        {"odd height", [&](auto& v) { v[dibAt + 8] = 7; }},
        {"huge width", [&](auto& v) { v[dibAt + 5] = 0x10; }},
        {"negative height", [&](auto& v) { v[dibAt + 11] = 0xFF; }},
        {"16 bits", [&](auto& v) { v[dibAt + 14] = 16; }},
        {"RLE compressed", [&](auto& v) { v[dibAt + 16] = 1; }},
        {"palette larger than the bit depth allows", [&](auto& v) { v[dibAt + 32] = 3; }},
        {"colour beyond the palette", [&](auto& v) { v[dibAt + 32] = 1; }},
        {"pixel data cut short", [](auto& v) { v.resize(v.size() - 1); }},
        {"damaged PNG", [&](auto& v) {
             const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
             std::memcpy(v.data() + dibAt, sig, 8);
         }},
    };
    // clang-format on
    ASSERT_NO_THROW(sys::parseCursor(good()));
    for (const Case& c : cases) {
        auto v = good();
        c.damage(v);
        EXPECT_THROW(sys::parseCursor(v), sys::CursorError) << c.what;
    }
}
