#pragma once
// Skin pixels: 32 bits, bytes B, G, R, A in memory, so one pixel read as a 32-bit value is
// 0xAARRGGBB. The key colour R 127, G 0, B 127 marks see-through pixels; the key pixel itself
// is 0x007F007F (alpha 0). Key tests look at the low 24 bits only, so a key pixel that some
// drawing made opaque still counts as see-through.
#include <cstdint>

#include "platform/gfx/Color.h"

namespace se {

using Pixel = uint32_t;

inline constexpr Pixel kKeyPixel = 0x007F007F;
inline constexpr COLORREF kKeyColor = RGB(127, 0, 127);
inline constexpr COLORREF kMagenta = RGB(255, 0, 255);

constexpr bool isKey(Pixel p) {
    return (p & 0x00FFFFFFu) == kKeyPixel;
}
constexpr uint8_t alphaOf(Pixel p) {
    return static_cast<uint8_t>(p >> 24);
}
constexpr uint8_t redOf(Pixel p) {
    return static_cast<uint8_t>(p >> 16);
}
constexpr uint8_t greenOf(Pixel p) {
    return static_cast<uint8_t>(p >> 8);
}
constexpr uint8_t blueOf(Pixel p) {
    return static_cast<uint8_t>(p);
}
constexpr Pixel makePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (Pixel{a} << 24) | (Pixel{r} << 16) | (Pixel{g} << 8) | b;
}
// The pixel of a colour reference ($00BBGGRR) with the given alpha.
constexpr Pixel pixelOf(COLORREF c, uint8_t a) {
    return makePixel(GetRValue(c), GetGValue(c), GetBValue(c), a);
}
constexpr COLORREF colorOf(Pixel p) {
    return RGB(redOf(p), greenOf(p), blueOf(p));
}

}  // namespace se
