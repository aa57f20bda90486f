/*
 * Implements the blend's pixel arithmetic over raw arrays. Each public worker uses the level to
 * choose which image is the base and a multiplier of at most 128. It runs a fixed-size block
 * kernel over the whole blocks and handles the remainder separately. Byte data and 16-bit pixels
 * have their own kernels. EqualPercent is an independent count of matching 32-bit words.
 */
#include "transitions/teBlndWk.h"

namespace teBlndWk {

namespace {

// Block length in elements: the kernel loops have this fixed trip count, and the callers handle
// any shorter tail.
constexpr size_t kBlock = 32;

// out = base + ((other - base) * m >> 8) for every byte. The products stay within 16 bits
// (|255 * 128| < 2^15), so the vectoriser works on 16-bit lanes.
inline void blendBlock(const uint8_t* __restrict base, const uint8_t* __restrict other, uint8_t* __restrict out,
                       int16_t m) {
    for (size_t i = 0; i < kBlock; ++i) {
        // d lies in -255..255 and m in 0..128, so d * m stays within ±32640. Example: base 100,
        // other 200 and m 64 give 100 + (6400 >> 8) = 125.
        const int16_t d = static_cast<int16_t>(other[i] - base[i]);
        out[i] = static_cast<uint8_t>(base[i] + (static_cast<int16_t>(d * m) >> 8));
    }
}

// The same for 5-5-5 or 5-6-5 pixels, component by component; differences stay within 16 bits.
template <int RShift, int GShift, int GMask>
inline void blend16Block(const uint16_t* __restrict base, const uint16_t* __restrict other, uint16_t* __restrict out,
                         int16_t m) {
    for (size_t i = 0; i < kBlock; ++i) {
        const int16_t br = static_cast<int16_t>((base[i] >> RShift) & 31);
        const int16_t or_ = static_cast<int16_t>((other[i] >> RShift) & 31);
        const int16_t bg = static_cast<int16_t>((base[i] >> GShift) & GMask);
        const int16_t og = static_cast<int16_t>((other[i] >> GShift) & GMask);
        const int16_t bb = static_cast<int16_t>(base[i] & 31), ob = static_cast<int16_t>(other[i] & 31);
        const int16_t r = static_cast<int16_t>(br + (static_cast<int16_t>((or_ - br) * m) >> 8));
        const int16_t g = static_cast<int16_t>(bg + (static_cast<int16_t>((og - bg) * m) >> 8));
        const int16_t b = static_cast<int16_t>(bb + (static_cast<int16_t>((ob - bb) * m) >> 8));
        out[i] = static_cast<uint16_t>((r << RShift) | (g << GShift) | b);
    }
}

// A tail shorter than a block is copied into zero-filled buffers and blended as a full block. Only
// its real entries are written back, so the remainder goes through the same kernel.
template <int RShift, int GShift, int GMask>
void blend16(const uint16_t* o, const uint16_t* n, uint16_t* w, size_t count, int level) {
    // Above the middle the new image is the base, as for bytes (m = 256 - level there).
    const bool low = level <= 128;
    const uint16_t* base = low ? o : n;
    const uint16_t* other = low ? n : o;
    // Example for 5-6-5 at level 200: the base is the new image and m = 56. A green of 40 new and
    // 20 old gives 40 + (-1120 >> 8) = 40 - 5 = 35.
    const auto m = static_cast<int16_t>(low ? level : 256 - level);
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) blend16Block<RShift, GShift, GMask>(base + i, other + i, w + i, m);
    if (i < count) {
        uint16_t b[kBlock] = {}, t[kBlock] = {}, out[kBlock];
        for (size_t k = 0; i + k < count; ++k) b[k] = base[i + k], t[k] = other[i + k];
        blend16Block<RShift, GShift, GMask>(b, t, out, m);
        for (size_t k = 0; i + k < count; ++k) w[i + k] = out[k];
    }
}

}  // namespace

void BlendBytes(const uint8_t* oldBytes, const uint8_t* newBytes, uint8_t* work, size_t count, int level) {
    // Above the middle the new image is the base, so the multiplier stays at most 128.
    const bool low = level <= 128;
    const uint8_t* base = low ? oldBytes : newBytes;
    const uint8_t* other = low ? newBytes : oldBytes;
    // Example: level 200 gives m = 55 with the new image as the base. Level 254 gives m = 1, so
    // each result is within one step of the new value.
    const auto m = static_cast<int16_t>(low ? level : 255 - level);
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) blendBlock(base + i, other + i, work + i, m);
    // The remainder of fewer than kBlock bytes uses the same formula in plain int arithmetic.
    for (; i < count; ++i) {
        const int d = other[i] - base[i];
        work[i] = static_cast<uint8_t>(base[i] + (d * m >> 8));
    }
}

void Blend555(const uint16_t* oldPixels, const uint16_t* newPixels, uint16_t* work, size_t count, int level) {
    blend16<10, 5, 31>(oldPixels, newPixels, work, count, level);
}

void Blend565(const uint16_t* oldPixels, const uint16_t* newPixels, uint16_t* work, size_t count, int level) {
    blend16<11, 5, 63>(oldPixels, newPixels, work, count, level);
}

int EqualPercent(const uint32_t* a, const uint32_t* b, size_t words) {
    // Guards the division below. With 2 of 3 words equal the result is 66, because the division
    // truncates.
    if (words == 0) return 0;
    size_t equal = 0;
    for (size_t i = 0; i < words; ++i) equal += a[i] == b[i] ? 1 : 0;
    return static_cast<int>(equal * 100 / words);
}

}  // namespace teBlndWk
