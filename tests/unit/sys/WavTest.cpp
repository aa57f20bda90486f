#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/sys/Wav.h"

using sys::WavFormat;

namespace {

std::vector<uint8_t> samples(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7);
    return v;
}

void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

std::vector<uint8_t> chunk(const char* id, std::vector<uint8_t> body) {
    std::vector<uint8_t> c(id, id + 4);
    c.resize(8);
    put32(c, 4, static_cast<uint32_t>(body.size()));
    c.insert(c.end(), body.begin(), body.end());
    if (body.size() & 1) c.push_back(0);
    return c;
}

std::vector<uint8_t> riff(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> v{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) v.insert(v.end(), c.begin(), c.end());
    put32(v, 4, static_cast<uint32_t>(v.size() - 8));
    return v;
}

std::vector<uint8_t> fmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t align = 0) {
    if (!align) align = static_cast<uint16_t>(channels * bits / 8);
    std::vector<uint8_t> b(16);
    b[0] = static_cast<uint8_t>(tag), b[1] = static_cast<uint8_t>(tag >> 8);
    b[2] = static_cast<uint8_t>(channels);
    put32(b, 4, rate);
    put32(b, 8, rate * align);
    b[12] = static_cast<uint8_t>(align);
    b[14] = static_cast<uint8_t>(bits);
    return b;
}

}  // namespace

TEST(Wav, CanonicalImagesOfEveryFormat) {
    const WavFormat formats[] = {{1, 8000, 8}, {2, 11025, 8}, {1, 22050, 16}, {2, 44100, 16}, {2, 7, 16}};
    for (const WavFormat& f : formats) {
        // A partial frame at the end (when frames have more than one byte) is left out.
        const auto data = samples(static_cast<size_t>(f.blockAlign()) * 442 - 1);
        const auto img = sys::makeWav(f, data);
        const sys::WavSound s = sys::parseWav(img.data(), img.size());
        EXPECT_EQ(s.format, f);
        EXPECT_EQ(s.frames(), 441u);
        EXPECT_EQ(s.samples.size(), static_cast<size_t>(f.blockAlign()) * 441);
        EXPECT_EQ(std::memcmp(s.samples.data(), data.data(), s.samples.size()), 0);
        EXPECT_EQ(s.durationMs(), static_cast<uint32_t>((441 * 1000 + f.sampleRate - 1) / f.sampleRate));
        EXPECT_EQ(sys::riffImageSize(img.data()), img.size());
    }
}

TEST(Wav, ChunksInAnyOrderWithOddSizesAndExtensibleFormat) {
    // data before fmt, an odd-sized chunk (padded) in between, an unknown chunk skipped.
    const auto img = riff({chunk("data", {1, 2, 3, 4}), chunk("LIST", {9, 9, 9}), chunk("fmt ", fmtBody(1, 2, 8000, 8)),
                           chunk("junk", {})});
    sys::WavSound s = sys::parseWav(img.data(), img.size());
    EXPECT_EQ(s.format, (WavFormat{2, 8000, 8}));
    EXPECT_EQ(s.frames(), 2u);
    EXPECT_EQ(s.samples[3], 4);

    // The last chunk may lack its pad byte; the image may be followed by unrelated bytes.
    auto noPad = riff({chunk("fmt ", fmtBody(1, 1, 8000, 8)), chunk("data", {5, 6, 7})});
    noPad.pop_back();
    put32(noPad, 4, static_cast<uint32_t>(noPad.size() - 8));
    noPad.push_back(0xEE);
    s = sys::parseWav(noPad.data(), noPad.size());
    EXPECT_EQ(s.frames(), 3u);

    auto ext = fmtBody(0xFFFE, 1, 22050, 16);
    ext.resize(40);
    ext[16] = 22;  // extension size
    ext[18] = 16;  // valid bits
    ext[24] = 1;   // PCM sub-format
    const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    std::memcpy(ext.data() + 26, tail, sizeof tail);
    const auto extImg = riff({chunk("fmt ", ext), chunk("data", {1, 0, 2, 0})});
    s = sys::parseWav(extImg.data(), extImg.size());
    EXPECT_EQ(s.format, (WavFormat{1, 22050, 16}));
    EXPECT_EQ(s.frames(), 2u);
}

TEST(Wav, MalformedImagesAreRejected) {
    const auto good = riff({chunk("fmt ", fmtBody(1, 1, 8000, 8)), chunk("data", {1, 2, 3, 4})});
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> make;
    };
    // clang-format off
    const Case cases[] = {
        {"empty", [] { return std::vector<uint8_t>{}; }},
        {"header only", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 11); }},
        {"not RIFF", [&] { auto v = good; v[0] = 'X'; return v; }},
        {"not WAVE", [&] { auto v = good; v[8] = 'A'; return v; }},
        {"RIFF size beyond the data", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 1); }},
        {"chunk beyond the end", [&] { auto v = good; put32(v, 16, 1000); return v; }},
        {"chunk size near 4 GiB", [&] { auto v = good; put32(v, 16, 0xFFFFFFF8u); return v; }},
        {"stray bytes after the chunks", [&] { auto v = good; v.insert(v.end(), {1, 2, 3}); put32(v, 4, static_cast<uint32_t>(v.size() - 8)); return v; }},
        {"no fmt", [] { return riff({chunk("data", {1, 2})}); }},
        {"no data", [] { return riff({chunk("fmt ", fmtBody(1, 1, 8000, 8))}); }},
        {"fmt too short", [] { return riff({chunk("fmt ", {1, 0, 1, 0}), chunk("data", {1})}); }},
        {"float samples", [] { return riff({chunk("fmt ", fmtBody(3, 1, 8000, 32)), chunk("data", {1, 2, 3, 4})}); }},
        {"ADPCM", [] { return riff({chunk("fmt ", fmtBody(2, 1, 8000, 4, 256)), chunk("data", {1})}); }},
        {"three channels", [] { return riff({chunk("fmt ", fmtBody(1, 3, 8000, 8)), chunk("data", {1, 2, 3})}); }},
        {"24 bits", [] { return riff({chunk("fmt ", fmtBody(1, 1, 8000, 24)), chunk("data", {1, 2, 3})}); }},
        {"rate 0", [] { return riff({chunk("fmt ", fmtBody(1, 1, 0, 8)), chunk("data", {1})}); }},
        {"block align wrong", [] { return riff({chunk("fmt ", fmtBody(1, 2, 8000, 16, 3)), chunk("data", {1, 2, 3})}); }},
        {"two fmt", [] { return riff({chunk("fmt ", fmtBody(1, 1, 8000, 8)), chunk("fmt ", fmtBody(1, 1, 8000, 8)), chunk("data", {1})}); }},
        {"two data", [] { return riff({chunk("fmt ", fmtBody(1, 1, 8000, 8)), chunk("data", {1}), chunk("data", {1})}); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto img = c.make();
        EXPECT_THROW(sys::parseWav(img.data(), img.size()), sys::WavError) << c.what;
    }
}
