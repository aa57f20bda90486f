#include "transitions/teBlndWk.h"

namespace teBlndWk {

namespace {

constexpr size_t kBlock = 32;

// out = base + ((other - base) * m >> 8) for every byte. The products stay within 16 bits
// (|255 * 128| < 2^15), so the vectoriser works on 16-bit lanes.
inline void blendBlock(const uint8_t* __restrict base, const uint8_t* __restrict other, uint8_t* __restrict out,
                       int16_t m) {
    for (size_t i = 0; i < kBlock; ++i) {
        const int16_t d = static_cast<int16_t>(other[i] - base[i]);
        out[i] = static_cast<uint8_t>(base[i] + (static_cast<int16_t>(d * m) >> 8));
    }
}

template <int RShift, int GShift, int RBits, int GBits>
inline uint16_t blendPixel(uint16_t o, uint16_t n, int level, int m, bool low) {
    constexpr int rMask = (1 << RBits) - 1, gMask = (1 << GBits) - 1;
    auto comp = [&](int ov, int nv) { return low ? ov + ((nv - ov) * level >> 8) : nv + ((ov - nv) * m >> 8); };
    const int r = comp((o >> RShift) & rMask, (n >> RShift) & rMask);
    const int g = comp((o >> GShift) & gMask, (n >> GShift) & gMask);
    const int b = comp(o & 31, n & 31);
    return static_cast<uint16_t>((r << RShift) | (g << GShift) | b);
}

template <int RShift, int GShift, int RBits, int GBits>
void blend16(const uint16_t* __restrict o, const uint16_t* __restrict n, uint16_t* __restrict w, size_t count,
             int level) {
    const bool low = level <= 128;
    const int m = 256 - level;
    for (size_t i = 0; i < count; ++i) w[i] = blendPixel<RShift, GShift, RBits, GBits>(o[i], n[i], level, m, low);
}

}  // namespace

void BlendBytes(const uint8_t* oldBytes, const uint8_t* newBytes, uint8_t* work, size_t count, int level) {
    // Above the middle the new image is the base, so the multiplier stays at most 128.
    const bool low = level <= 128;
    const uint8_t* base = low ? oldBytes : newBytes;
    const uint8_t* other = low ? newBytes : oldBytes;
    const auto m = static_cast<int16_t>(low ? level : 255 - level);
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) blendBlock(base + i, other + i, work + i, m);
    for (; i < count; ++i) {
        const int d = other[i] - base[i];
        work[i] = static_cast<uint8_t>(base[i] + (d * m >> 8));
    }
}

void Blend555(const uint16_t* oldPixels, const uint16_t* newPixels, uint16_t* work, size_t count, int level) {
    blend16<10, 5, 5, 5>(oldPixels, newPixels, work, count, level);
}

void Blend565(const uint16_t* oldPixels, const uint16_t* newPixels, uint16_t* work, size_t count, int level) {
    blend16<11, 5, 5, 6>(oldPixels, newPixels, work, count, level);
}

int EqualPercent(const uint32_t* a, const uint32_t* b, size_t words) {
    if (words == 0) return 0;
    size_t equal = 0;
    for (size_t i = 0; i < words; ++i) equal += a[i] == b[i] ? 1 : 0;
    return static_cast<int>(equal * 100 / words);
}

}  // namespace teBlndWk
