#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/codecs/Bmp.h"
#include "unit/gfx/CodecFixtures.h"

using namespace gfx;
using namespace codec_fixtures;

namespace {

// Indices of a decoded indexed surface, top row first.
std::vector<std::vector<uint32_t>> indices(const Surface& s) {
    std::vector<std::vector<uint32_t>> rows(static_cast<size_t>(s.height()));
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) rows[static_cast<size_t>(y)].push_back(s.rawPixel(x, y));
    return rows;
}

const PixelFormat kAllFormats[] = {PixelFormat::Mono1,  PixelFormat::Pal4,  PixelFormat::Pal8, PixelFormat::Rgb555,
                                   PixelFormat::Rgb565, PixelFormat::Rgb24, PixelFormat::Rgb32};

}  // namespace

TEST(CodecBmp, RoundTripIsExactForEveryFormatOrderAndForm) {
    for (PixelFormat f : kAllFormats)
        for (bool bottomUp : {true, false}) {
            const Surface s = noise(13, 5, f, bottomUp);  // 13 pixels: every format needs row padding
            const Bytes file = encodeBmp(s), dib = encodeDib(s);
            EXPECT_TRUE(sameBytes(decodeBmp(file), s)) << int(f) << " bottomUp " << bottomUp;
            EXPECT_TRUE(sameBytes(decodeDib(dib), s)) << int(f) << " bottomUp " << bottomUp;
            EXPECT_TRUE(sameBytes(decodeBitmap(file), s));
            EXPECT_TRUE(sameBytes(decodeBitmap(dib), s));
            EXPECT_EQ(Bytes(file.begin() + 14, file.end()), dib) << "the file form is the DIB behind a file header";
        }
}

TEST(CodecBmp, WriterLayout) {
    struct Case {
        PixelFormat f;
        uint32_t compression, bitsOffset;
    };
    for (Case c :
         {Case{PixelFormat::Mono1, 0, 14 + 40 + 8}, Case{PixelFormat::Pal8, 0, 14 + 40 + 1024},
          Case{PixelFormat::Rgb555, 0, 54}, Case{PixelFormat::Rgb565, 3, 54 + 12}, Case{PixelFormat::Rgb32, 0, 54}}) {
        const Bytes b = encodeBmp(Surface(3, 2, c.f, true));
        auto u32 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
        EXPECT_EQ(u32(2), b.size());
        EXPECT_EQ(u32(10), c.bitsOffset) << int(c.f);
        EXPECT_EQ(u32(14), 40u);
        EXPECT_EQ(u32(22), 2u) << "bottom-up: positive height";
        EXPECT_EQ(b[28] | b[29] << 8, bitsPerPixel(c.f));
        EXPECT_EQ(u32(30), c.compression);
        EXPECT_EQ(u32(46), 0u) << "palette written in full";
    }
    const Bytes topDown = encodeDib(Surface(3, 2, PixelFormat::Rgb24, false));
    EXPECT_EQ(int32_t(topDown[8] | topDown[9] << 8 | topDown[10] << 16 | topDown[11] << 24), -2);
    EXPECT_THROW(encodeBmp(Surface(0, 3, PixelFormat::Rgb24)), ImageError);
}

TEST(CodecBmp, WritesAnotherDepthAndConvertsOnRead) {
    Surface s(4, 2, PixelFormat::Rgb24);
    s.setPixel(0, 0, RGB(255, 255, 255));
    s.setPixel(1, 1, RGB(255, 0, 0));
    for (PixelFormat as : kAllFormats) {
        const Surface back = decodeBmp(encodeBmp(s, as));
        EXPECT_EQ(back.format(), as);
        EXPECT_EQ(back.pixel(0, 0), RGB(255, 255, 255)) << int(as);
        EXPECT_EQ(back.pixel(3, 1), RGB(0, 0, 0)) << int(as);
        if (!isIndexed(as)) {
            EXPECT_EQ(back.pixel(1, 1), RGB(255, 0, 0)) << int(as);
        }
    }
    // An 8-bit file read as 32 bits: the palette's colours, fourth byte 0, the file's row order.
    const Surface pal = noise(5, 3, PixelFormat::Pal8, true);
    BmpDecodeOptions to32;
    to32.toRgb32 = true;
    const Surface wide = decodeBmp(encodeBmp(pal), to32);
    ASSERT_EQ(wide.format(), PixelFormat::Rgb32);
    EXPECT_TRUE(wide.bottomUp());
    EXPECT_TRUE(wide.dirty().empty());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(wide.pixel(x, y), pal.pixel(x, y));
            EXPECT_EQ(wide.scanLine(y)[4 * x + 3], 0);
        }
}

TEST(CodecBmp, OlderAndNewerHeaders) {
    // 12-byte core header, 8 bits: palette of 256 three-byte entries, rows bottom-up.
    Bytes core;
    add32(core, 12);
    add16(core, 2);
    add16(core, 2);
    add16(core, 1);
    add16(core, 8);
    for (int i = 0; i < 256; ++i) core.insert(core.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)});
    core.insert(core.end(), {5, 6, 0, 0, 7, 8, 0, 0});
    Surface s = decodeDib(core);
    EXPECT_EQ(s.format(), PixelFormat::Pal8);
    EXPECT_EQ(s.rawPixel(0, 0), 7u);
    EXPECT_EQ(s.rawPixel(1, 1), 6u);
    EXPECT_EQ(s.pixel(0, 0), RGB(3, 248, 7));
    EXPECT_EQ(decodeBmp(withFileHeader(core, 0)).pixel(0, 0), RGB(3, 248, 7));

    // 124-byte V5 header, 32 bits with the channels in another order and an alpha mask.
    Bytes v5 = infoHeader(1, -1, 32, 3, 0, 124);
    set32(v5, 40, 0x000000FF);
    set32(v5, 44, 0x0000FF00);
    set32(v5, 48, 0x00FF0000);
    set32(v5, 52, 0xFF000000);
    v5.insert(v5.end(), {0x10, 0x20, 0x30, 0x40});
    s = decodeDib(v5);
    ASSERT_EQ(s.format(), PixelFormat::Rgb32);
    EXPECT_EQ(s.pixel(0, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(s.scanLine(0)[3], 0x40);

    // 40-byte header followed by four masks: 16-bit 4-4-4-4 has no surface format of its own.
    Bytes argb = infoHeader(1, 1, 16, 6);
    for (uint32_t m : {0x0F00u, 0x00F0u, 0x000Fu, 0xF000u}) add32(argb, m);
    argb.insert(argb.end(), {0xC4, 0xF8, 0, 0});
    s = decodeDib(argb);
    ASSERT_EQ(s.format(), PixelFormat::Rgb32);
    EXPECT_EQ(s.pixel(0, 0), RGB(0x88, 0xCC, 0x44));
    EXPECT_EQ(s.scanLine(0)[3], 0xFF);

    // 5-6-5 masks give a 5-6-5 surface; 5-5-5 masks the 5-5-5 one.
    Bytes m565 = infoHeader(1, 1, 16, 3);
    for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) add32(m565, m);
    m565.insert(m565.end(), {0x1F, 0xF8, 0, 0});
    EXPECT_EQ(decodeDib(m565).format(), PixelFormat::Rgb565);
    EXPECT_EQ(decodeDib(m565).pixel(0, 0), RGB(255, 0, 255));
}

TEST(CodecBmp, PaletteSizePixelOffsetAndShortLastRow) {
    // Two colours used of 256: the rest of the palette is black.
    Bytes dib = infoHeader(3, 1, 8, 0, 2);
    add32(dib, 0x00FF0000);  // red
    add32(dib, 0x0000FF00);  // green
    dib.insert(dib.end(), {0, 1, 200, 0});
    Surface s = decodeDib(dib);
    EXPECT_EQ(s.pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(s.pixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(s.pixel(2, 0), RGB(0, 0, 0));

    // A file whose pixels start after a gap, found through the file header's offset.
    Bytes gap = infoHeader(1, 1, 24, 0);
    gap.insert(gap.end(), 8, 0xEE);
    gap.insert(gap.end(), {1, 2, 3, 0});
    EXPECT_EQ(decodeBmp(withFileHeader(gap, 14 + 40 + 8)).pixel(0, 0), RGB(3, 2, 1));

    // The last row may lack its padding.
    Bytes shortRow = infoHeader(1, 2, 24, 0);
    shortRow.insert(shortRow.end(), {1, 2, 3, 0, 4, 5, 6});
    EXPECT_EQ(decodeDib(shortRow).pixel(0, 0), RGB(6, 5, 4));
}

TEST(CodecBmp, RunLengthEncoded) {
    // RLE8, 6 x 3: a run, an odd literal (padded), end of line, a delta over a row, end of bitmap.
    Bytes rle8 = infoHeader(6, 3, 8, 1, 4);
    for (int i = 0; i < 4; ++i) add32(rle8, 0);
    rle8.insert(rle8.end(), {3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 1, 2, 3, 0, 1});
    EXPECT_EQ(indices(decodeDib(rle8)),
              (std::vector<std::vector<uint32_t>>{{0, 0, 3, 3, 0, 0}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 2, 3, 1}}));

    // RLE4, 5 x 2: a run alternating two nibbles, then a literal of three nibbles.
    Bytes rle4 = infoHeader(5, 2, 4, 2, 16);
    for (int i = 0; i < 16; ++i) add32(rle4, 0);
    rle4.insert(rle4.end(), {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1});
    EXPECT_EQ(indices(decodeDib(rle4)), (std::vector<std::vector<uint32_t>>{{3, 4, 5, 0, 0}, {1, 2, 1, 2, 1}}));

    // Runs longer than the row are cut at its end.
    Bytes wide = infoHeader(2, 1, 8, 1, 1);
    add32(wide, 0);
    wide.insert(wide.end(), {255, 9, 0, 1});
    EXPECT_EQ(indices(decodeDib(wide)), (std::vector<std::vector<uint32_t>>{{9, 9}}));
}

TEST(CodecBmp, CorruptInputRaisesImageError) {
    const Bytes good = encodeBmp(noise(4, 4, PixelFormat::Pal8, true));
    auto edit = [&](std::function<void(Bytes&)> f) {
        Bytes b = good;
        f(b);
        return b;
    };
    auto rle = [](std::initializer_list<uint8_t> codes, int32_t height = 2) {
        Bytes b = infoHeader(4, height, 8, 1, 1);
        add32(b, 0);
        b.insert(b.end(), codes);
        return b;
    };
    struct Case {
        const char* what;
        Bytes data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"wrong magic", edit([](Bytes& b) { b[1] = 'X'; })},
        {"truncated file header", Bytes(good.begin(), good.begin() + 10)},
        {"truncated info header", Bytes(good.begin(), good.begin() + 30)},
        {"unknown header size", edit([](Bytes& b) { set32(b, 14, 20); })},
        {"bit count 7", edit([](Bytes& b) { b[28] = 7; })},
        {"zero width", edit([](Bytes& b) { set32(b, 18, 0); })},
        {"negative width", edit([](Bytes& b) { set32(b, 18, 0xFFFFFFFF); })},
        {"zero height", edit([](Bytes& b) { set32(b, 22, 0); })},
        {"most negative height", edit([](Bytes& b) { set32(b, 22, 0x80000000); })},
        {"huge width", edit([](Bytes& b) { set32(b, 18, 100000); })},
        {"huge area", edit([](Bytes& b) { set32(b, 18, 16000), set32(b, 22, 16000); })},
        {"large within limits, no data", edit([](Bytes& b) { set32(b, 18, 8000), set32(b, 22, 8000); })},
        {"palette of 300 colours", edit([](Bytes& b) { set32(b, 46, 300); })},
        {"palette beyond the data", Bytes(good.begin(), good.begin() + 14 + 40 + 100)},
        {"truncated pixel data", Bytes(good.begin(), good.end() - 1)},
        {"pixel offset beyond the file", edit([](Bytes& b) { set32(b, 10, 0xFFFF); })},
        {"pixel offset into the header", edit([](Bytes& b) { set32(b, 10, 20); })},
        {"embedded JPEG", edit([](Bytes& b) { set32(b, 30, 4); })},
        {"unknown compression", edit([](Bytes& b) { set32(b, 30, 77); })},
        {"RLE8 on 24 bits", infoHeader(1, 1, 24, 1)},
        {"bit fields on 8 bits", edit([](Bytes& b) { set32(b, 30, 3); })},
        {"bit fields, masks cut off", infoHeader(1, 1, 32, 3)},
        {"top-down RLE", rle({0, 1}, -2)},
        {"RLE without end of bitmap", rle({3, 1, 0, 0})},
        {"RLE literal cut short", rle({0, 5, 1, 2})},
        {"RLE delta cut short", rle({0, 2, 1})},
    };
    for (const Case& c : cases) {
        try {
            decodeBitmap(c.data);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ImageError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("BMP: ", 0), 0u) << c.what << ": " << e.what();
        }
    }
    EXPECT_THROW(decodeBmp(encodeDib(noise(2, 2, PixelFormat::Rgb24))), ImageError) << "a DIB is not a file";
    BmpDecodeOptions small;
    small.limits.maxSide = 3;
    EXPECT_THROW(decodeBmp(good, small), ImageError);
    small.limits.maxSide = 4;
    EXPECT_NO_THROW(decodeBmp(good, small));
}
