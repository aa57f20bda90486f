// The seed corpora of the codec fuzz targets are made here, from our own writers and the fixture
// builders: run with QUIZ_WRITE_FUZZ_SEEDS=1 to (re)write fuzz/corpus/fuzz_{bmp,jpeg,png}/. A normal
// run checks that the committed seeds are still pictures the readers accept, so mutations of
// them start from deep inside each format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/Jpeg.h"
#include "platform/gfx/codecs/Png.h"
#include "unit/gfx/CodecFixtures.h"

using namespace gfx;
using namespace codec_fixtures;

namespace {

struct Seed {
    std::string name;
    Bytes data;
};

std::vector<Seed> bitmapSeeds() {
    Bytes core;  // 12-byte header, 1 bit, 2 x 2
    add32(core, 12);
    add16(core, 2);
    add16(core, 2);
    add16(core, 1);
    add16(core, 1);
    core.insert(core.end(), {0, 0, 0, 255, 255, 255, 0x80, 0, 0, 0, 0x40, 0, 0, 0});

    Bytes v5 = infoHeader(3, -2, 32, 3, 0, 124);
    set32(v5, 40, 0x000000FF);
    set32(v5, 44, 0x0000FF00);
    set32(v5, 48, 0x00FF0000);
    set32(v5, 52, 0xFF000000);
    for (int i = 0; i < 6; ++i) add32(v5, hashXY(i, 1));

    Bytes argb = infoHeader(2, 2, 16, 6);
    for (uint32_t m : {0x0F00u, 0x00F0u, 0x000Fu, 0xF000u}) add32(argb, m);
    argb.insert(argb.end(), {0xC4, 0xF8, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});

    Bytes rle8 = infoHeader(6, 3, 8, 1, 4);
    for (int i = 0; i < 4; ++i) add32(rle8, hashXY(i, 2) & 0xFFFFFF);
    rle8.insert(rle8.end(), {3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 1, 2, 3, 0, 1});

    Bytes rle4 = infoHeader(5, 2, 4, 2, 16);
    for (int i = 0; i < 16; ++i) add32(rle4, hashXY(i, 3) & 0xFFFFFF);
    rle4.insert(rle4.end(), {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1});

    return {
        {"mono_bottom_up.bmp", encodeBmp(noise(9, 3, PixelFormat::Mono1, true))},
        {"pal4.dib", encodeDib(noise(5, 3, PixelFormat::Pal4, true))},
        {"pal8_top_down.bmp", encodeBmp(noise(4, 3, PixelFormat::Pal8, false))},
        {"rgb555.bmp", encodeBmp(noise(3, 2, PixelFormat::Rgb555, true))},
        {"rgb565.dib", encodeDib(noise(3, 2, PixelFormat::Rgb565, true))},
        {"rgb24.bmp", encodeBmp(noise(3, 3, PixelFormat::Rgb24, true))},
        {"rgb32_top_down.dib", encodeDib(noise(3, 2, PixelFormat::Rgb32, false))},
        {"core_mono.dib", core},
        {"v5_masks.dib", v5},
        {"argb4444.dib", argb},
        {"rle8.dib", rle8},
        {"rle4.dib", rle4},
    };
}

Bytes rgbSamples(const Surface& s) {
    Bytes out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const COLORREF c = s.pixel(x, y);
            out.insert(out.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    return out;
}

std::vector<Seed> jpegSeeds() {
    const Surface g = gradient(16, 16);
    Bytes grey, cmyk;
    for (int i = 0; i < 64; ++i) grey.push_back(uint8_t(i * 4));
    for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {uint8_t(i * 4), 40, uint8_t(255 - i * 4), 200});
    return {
        {"baseline.jpg", encodeJpeg(g, 75)},
        {"grey.jpg", makeJpeg({.width = 8, .height = 8, .components = 1, .inSpace = JCS_GRAYSCALE}, grey)},
        {"progressive.jpg", makeJpeg({.progressive = true, .quality = 75}, rgbSamples(g))},
        {"restarts.jpg", makeJpeg({.restartRows = 1, .quality = 75}, rgbSamples(g))},
        {"cmyk_adobe.jpg",
         makeJpeg({.width = 8, .height = 8, .components = 4, .inSpace = JCS_CMYK, .quality = 75}, cmyk)},
    };
}

std::vector<Seed> pngSeeds() {
    PngSpec pal{.width = 4, .height = 2, .colorType = PNG_COLOR_TYPE_PALETTE, .bitDepth = 2};
    pal.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    pal.paletteAlpha = {0, 128};
    png_color_16 key{};
    key.red = 0x1234;
    Bytes rgba;
    for (int i = 0; i < 9 * 7 * 4; ++i) rgba.push_back(uint8_t(hashXY(i, 4)));
    return {
        {"rgb.png", encodePng(noise(5, 4, PixelFormat::Rgb24))},
        {"rgba.png", encodePng(noise(5, 4, PixelFormat::Rgb32), true)},
        {"palette_trns.png", makePng(pal, {0b00011011, 0b11100100})},
        {"grey1.png", makePng({.width = 9, .height = 2, .colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1},
                              {0b10100101, 0x80, 0x5A, 0x00})},
        {"grey_alpha16.png", makePng({.width = 1, .height = 2, .colorType = PNG_COLOR_TYPE_GRAY_ALPHA, .bitDepth = 16},
                                     {0x80, 0x80, 0x40, 0x40, 0x12, 0x34, 0xFF, 0xFF})},
        {"rgb16_trns.png", makePng({.width = 2, .height = 1, .bitDepth = 16, .transparent = &key},
                                   {0x12, 0x34, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0x80})},
        {"interlaced.png",
         makePng({.width = 9, .height = 7, .colorType = PNG_COLOR_TYPE_RGB_ALPHA, .interlaced = true}, rgba)},
    };
}

Bytes readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void checkCorpus(const char* target, const std::vector<Seed>& seeds, const std::function<void(const Bytes&)>& decode) {
    const auto dir = std::filesystem::path(QUIZ_SOURCE_DIR) / "fuzz" / "corpus" / target;
    const char* write = std::getenv("QUIZ_WRITE_FUZZ_SEEDS");
    for (const Seed& seed : seeds) {
        if (write && *write == '1') {
            std::filesystem::create_directories(dir);
            std::ofstream(dir / seed.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(seed.data.data()), static_cast<std::streamsize>(seed.data.size()));
        }
        EXPECT_NO_THROW(decode(seed.data)) << target << "/" << seed.name << " (generated)";
        const Bytes committed = readFile(dir / seed.name);
        EXPECT_FALSE(committed.empty()) << target << "/" << seed.name << " is missing";
        EXPECT_NO_THROW(decode(committed)) << target << "/" << seed.name;
    }
}

}  // namespace

TEST(CodecSeeds, FuzzCorporaAreValidPictures) {
    checkCorpus("fuzz_bmp", bitmapSeeds(), [](const Bytes& b) { decodeBitmap(b); });
    checkCorpus("fuzz_jpeg", jpegSeeds(), [](const Bytes& b) { decodeJpeg(b); });
    checkCorpus("fuzz_png", pngSeeds(), [](const Bytes& b) { decodePng(b); });
}
