#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/codecs/Jpeg.h"
#include "unit/gfx/CodecFixtures.h"

using namespace gfx;
using namespace codec_fixtures;

namespace {

// Offset of the first segment with this marker (its 0xFF byte), walking the segments after SOI.
size_t findSegment(const Bytes& b, uint8_t marker) {
    size_t pos = 2;
    while (pos + 4 <= b.size() && b[pos] == 0xFF) {
        if (b[pos + 1] == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (b[pos + 1] == marker) return pos;
        if (b[pos + 1] == 0xDA) break;
        pos += 2 + (b[pos + 2] << 8 | b[pos + 3]);
    }
    ADD_FAILURE() << "no marker " << int(marker);
    return 0;
}

// Writes a frame header's height and width.
Bytes withFrameSize(Bytes b, int width, int height) {
    const size_t sof = findSegment(b, 0xC0);
    b[sof + 5] = uint8_t(height >> 8), b[sof + 6] = uint8_t(height);
    b[sof + 7] = uint8_t(width >> 8), b[sof + 8] = uint8_t(width);
    return b;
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

JpegDecodeOptions as32() {
    JpegDecodeOptions o;
    o.format = PixelFormat::Rgb32;
    return o;
}

}  // namespace

TEST(CodecJpeg, RoundTripKeepsSizeAndColoursClose) {
    const Surface src = gradient(37, 23);
    const Bytes jpeg = encodeJpeg(src, 95);
    std::string warning = "stale";
    JpegDecodeOptions options;
    options.warning = &warning;
    const Surface back = decodeJpeg(jpeg, options);
    EXPECT_EQ(back.width(), 37);
    EXPECT_EQ(back.height(), 23);
    EXPECT_EQ(back.format(), PixelFormat::Rgb24);
    EXPECT_FALSE(back.bottomUp());
    EXPECT_LE(maxChannelDiff(src, back), 12);
    EXPECT_EQ(warning, "");

    // 32 bits: the same colours, fourth byte 0.
    const Surface wide = decodeJpeg(jpeg, as32());
    ASSERT_EQ(wide.format(), PixelFormat::Rgb32);
    EXPECT_EQ(maxChannelDiff(back, wide), 0);
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x) ASSERT_EQ(wide.scanLine(y)[4 * x + 3], 0);

    // Any surface format encodes; quality is honoured.
    for (PixelFormat f : {PixelFormat::Rgb32, PixelFormat::Rgb565, PixelFormat::Pal8}) {
        Surface other(37, 23, f);
        convertCopy(src, src.bounds(), other, {0, 0});
        EXPECT_LE(maxChannelDiff(other, decodeJpeg(encodeJpeg(other, 95))), 16) << int(f);
    }
    EXPECT_LT(encodeJpeg(src, 10).size(), jpeg.size());
    EXPECT_THROW(encodeJpeg(Surface(0, 0, PixelFormat::Rgb24)), ImageError);
}

TEST(CodecJpeg, GreyscaleCmykAndProgressiveComeOutAsRgb) {
    // Greyscale: every pixel grey, close to the sample.
    JpegSpec grey{.components = 1, .inSpace = JCS_GRAYSCALE};
    Bytes greySamples;
    for (int i = 0; i < 256; ++i) greySamples.push_back(uint8_t((i % 16) * 16));
    for (const Surface& s : {decodeJpeg(makeJpeg(grey, greySamples)), decodeJpeg(makeJpeg(grey, greySamples), as32())})
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const COLORREF c = s.pixel(x, y);
                ASSERT_EQ(GetRValue(c), GetGValue(c));
                ASSERT_EQ(GetGValue(c), GetBValue(c));
                ASSERT_NEAR(GetRValue(c), x * 16, 6) << x << "," << y;
            }

    // CMYK, plain and Adobe-inverted: left half cyan ink, right half half-strength black.
    for (bool adobe : {false, true}) {
        JpegSpec cmyk{.components = 4, .inSpace = JCS_CMYK, .adobeMarker = adobe};
        Bytes samples;
        for (int i = 0; i < 256; ++i) {
            const bool left = i % 16 < 8;
            for (uint8_t ink : {uint8_t(left ? 255 : 0), uint8_t(0), uint8_t(0), uint8_t(left ? 0 : 128)})
                samples.push_back(adobe ? uint8_t(255 - ink) : ink);
        }
        const Surface s = decodeJpeg(makeJpeg(cmyk, samples));
        const COLORREF cyan = s.pixel(2, 5), grey50 = s.pixel(13, 5);
        EXPECT_NEAR(GetRValue(cyan), 0, 6) << adobe;
        EXPECT_NEAR(GetGValue(cyan), 255, 6) << adobe;
        EXPECT_NEAR(GetBValue(cyan), 255, 6) << adobe;
        for (int shift : {0, 8, 16}) EXPECT_NEAR(int((grey50 >> shift) & 255), 127, 6) << adobe;
    }

    // Progressive, and with restart markers.
    const Surface src = gradient(40, 24);
    for (JpegSpec plan : {JpegSpec{.width = 40, .height = 24, .progressive = true},
                          JpegSpec{.width = 40, .height = 24, .restartRows = 1}}) {
        const Bytes b = makeJpeg(plan, rgbSamples(src));
        EXPECT_LE(maxChannelDiff(src, decodeJpeg(b)), 12);
        EXPECT_EQ(jpegSize(b), (Size{40, 24}));
    }
}

TEST(CodecJpeg, TruncatedFileKeepsDecodedRowsAndGreysTheRest) {
    const Surface src = gradient(64, 64);
    const Bytes full = encodeJpeg(src, 90);
    const size_t scan = findSegment(full, 0xDA);
    const Bytes cut(full.begin(), full.begin() + static_cast<long>(scan + (full.size() - scan) / 2));
    std::string warning;
    JpegDecodeOptions options;
    options.warning = &warning;
    const Surface s = decodeJpeg(cut, options);
    EXPECT_NE(warning, "");
    ASSERT_EQ(s.height(), 64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_NEAR(int(GetRValue(s.pixel(x, y))), int(GetRValue(src.pixel(x, y))), 16);
    for (int y = 56; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(s.pixel(x, y), RGB(128, 128, 128)) << x << "," << y;

    // A progressive file cut inside its last scan still gives the whole (coarser) picture.
    const Bytes prog = makeJpeg({.width = 64, .height = 64, .progressive = true}, rgbSamples(src));
    size_t lastScan = 0;
    for (size_t i = 0; i + 1 < prog.size(); ++i)
        if (prog[i] == 0xFF && prog[i + 1] == 0xDA) lastScan = i;
    const Surface coarse =
        decodeJpeg(Bytes(prog.begin(), prog.begin() + static_cast<long>(lastScan + (prog.size() - lastScan) / 2)));
    EXPECT_LE(maxChannelDiff(src, coarse), 24);
}

TEST(CodecJpeg, SizeFromTheHeaderAlone) {
    Bytes b = encodeJpeg(gradient(37, 23));
    EXPECT_EQ(jpegSize(b), (Size{37, 23}));
    // An application segment and fill bytes before the frame header are stepped over.
    b.insert(b.begin() + 2, {0xFF, 0xE1, 0x00, 0x04, 0xAA, 0xBB, 0xFF});
    EXPECT_EQ(jpegSize(b), (Size{37, 23}));
    EXPECT_EQ(jpegSize(withFrameSize(b, 60000, 50000)), (Size{60000, 50000})) << "no limits: nothing is decoded";

    const Bytes bad[] = {{},
                         {0x89, 'P', 'N', 'G'},
                         {0xFF, 0xD8},
                         {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02},
                         {0xFF, 0xD8, 0xFF, 0xE0, 0x10, 0x00, 0x01},
                         {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x08, 8, 0, 0, 0, 5},
                         withFrameSize(b, 0, 10)};
    for (const Bytes& d : bad) EXPECT_THROW(jpegSize(d), ImageError) << d.size();
}

TEST(CodecJpeg, BadInputRaisesImageError) {
    const Bytes good = encodeJpeg(gradient(16, 16));
    Bytes manyScans = makeJpeg({.progressive = true}, rgbSamples(gradient(16, 16)));
    {
        // The last scan repeated hundreds of times: a small file that would take ages to decode.
        size_t last = 0;
        for (size_t i = 0; i + 1 < manyScans.size(); ++i)
            if (manyScans[i] == 0xFF && manyScans[i + 1] == 0xDA) last = i;
        const Bytes scan(manyScans.begin() + static_cast<long>(last), manyScans.end() - 2);
        manyScans.resize(manyScans.size() - 2);
        for (int i = 0; i < 600; ++i) manyScans.insert(manyScans.end(), scan.begin(), scan.end());
        manyScans.insert(manyScans.end(), {0xFF, 0xD9});
    }
    struct Case {
        const char* what;
        Bytes data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a JPEG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
        {"start marker only", {0xFF, 0xD8}},
        {"truncated header", Bytes(good.begin(), good.begin() + 40)},
        {"huge frame", withFrameSize(good, 60000, 60000)},
        {"over the pixel limit", withFrameSize(good, 16384, 16384)},
        {"too many scans", manyScans},
    };
    for (const Case& c : cases) {
        try {
            decodeJpeg(c.data);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ImageError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("JPEG: ", 0), 0u) << c.what << ": " << e.what();
        }
    }
    JpegDecodeOptions small;
    small.limits.maxPixels = 255;
    EXPECT_THROW(decodeJpeg(good, small), ImageError);
    small.limits.maxPixels = 256;
    EXPECT_NO_THROW(decodeJpeg(good, small));
}
