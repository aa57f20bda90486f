#pragma once
// Colour references are 32-bit values laid out $00BBGGRR (red in the low byte). The top byte
// flags special values: clNone ($1FFFFFFF) means "no colour", and palette-relative references
// ($01000000 | index) name an entry of the selected palette.
#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GetGValue(COLORREF c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return static_cast<uint8_t>(c >> 16); }
constexpr COLORREF PALETTEINDEX(uint16_t i) { return 0x01000000u | i; }

constexpr COLORREF clNone = 0x1FFFFFFF;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

namespace gfx {

// One palette entry or one 32-bit pixel as it lies in memory: blue, green, red, reserved/alpha.
struct Bgra {
    uint8_t b = 0, g = 0, r = 0, a = 0;
    friend constexpr bool operator==(Bgra, Bgra) = default;
    static constexpr Bgra fromColorRef(COLORREF c, uint8_t alpha = 0) {
        return {GetBValue(c), GetGValue(c), GetRValue(c), alpha};
    }
    constexpr COLORREF toColorRef() const { return RGB(r, g, b); }
};
static_assert(sizeof(Bgra) == 4);

// A 32-bit pixel value in memory order packed into a uint32_t on a little-endian machine: $AARRGGBB.
constexpr uint32_t packPixel(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF unpackPixel(uint32_t p) {
    return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

}  // namespace gfx
