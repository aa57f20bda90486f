#pragma once
// Ternary raster operations. A raster-op code's bits 16..23 (its "index") are the truth table of a
// boolean function of three operands -- Pattern (the brush), Source and Destination -- applied to
// every bit of the pixel values: the result bit for operand bits p, s, d is bit ((p << 2) | (s << 1) | d)
// of the index. The low word of a code only described how old drivers evaluated it; the high byte
// carries flags (CAPTUREBLT, NOMIRRORBITMAP) that the raster code accepts and ignores.
#include <cstdint>

namespace gfx {

// The codes with names, with their documented values.
inline constexpr uint32_t ROP_SRCCOPY = 0x00CC0020;
inline constexpr uint32_t ROP_SRCPAINT = 0x00EE0086;
inline constexpr uint32_t ROP_SRCAND = 0x008800C6;
inline constexpr uint32_t ROP_SRCINVERT = 0x00660046;
inline constexpr uint32_t ROP_SRCERASE = 0x00440328;
inline constexpr uint32_t ROP_NOTSRCCOPY = 0x00330008;
inline constexpr uint32_t ROP_NOTSRCERASE = 0x001100A6;
inline constexpr uint32_t ROP_MERGECOPY = 0x00C000CA;
inline constexpr uint32_t ROP_MERGEPAINT = 0x00BB0226;
inline constexpr uint32_t ROP_PATCOPY = 0x00F00021;
inline constexpr uint32_t ROP_PATPAINT = 0x00FB0A09;
inline constexpr uint32_t ROP_PATINVERT = 0x005A0049;
inline constexpr uint32_t ROP_DSTINVERT = 0x00550009;
inline constexpr uint32_t ROP_BLACKNESS = 0x00000042;
inline constexpr uint32_t ROP_WHITENESS = 0x00FF0062;
// Where the pattern bit is 1 the destination stays, where it is 0 the source is taken: drawn
// through a black-and-white mask brush, the source shows where the brush is black.
inline constexpr uint32_t ROP_PATSELECT = 0x00AC0744;
inline constexpr uint32_t ROP_FLAG_CAPTUREBLT = 0x40000000;
inline constexpr uint32_t ROP_FLAG_NOMIRRORBITMAP = 0x80000000;

constexpr uint8_t ropIndex(uint32_t rop) {
    return static_cast<uint8_t>(rop >> 16);
}

// Whether the function of an index depends on each operand at all.
constexpr bool ropUsesPattern(uint8_t i) {
    return ((i >> 4) & 0x0F) != (i & 0x0F);
}
constexpr bool ropUsesSource(uint8_t i) {
    return ((i >> 2) & 0x33) != (i & 0x33);
}
constexpr bool ropUsesDest(uint8_t i) {
    return ((i >> 1) & 0x55) != (i & 0x55);
}

// The reference evaluation, minterm by minterm: slow, obviously right, used by tests and as the
// definition the fast kernels must match bit for bit.
constexpr uint32_t ropEvaluate(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    for (int m = 0; m < 8; ++m) {
        if (!((index >> m) & 1)) continue;
        r |= ((m & 4) ? p : ~p) & ((m & 2) ? s : ~s) & ((m & 1) ? d : ~d);
    }
    return r;
}

// A binary raster operation of the pen (R2_* code 1..16) as a ternary index with the pen as the
// pattern: R2 code - 1 is the truth table over (pen << 1) | destination.
constexpr uint8_t rop2ToIndex(int r2) {
    const unsigned t = static_cast<unsigned>(r2 - 1) & 0x0F;
    uint8_t idx = 0;
    for (int m = 0; m < 8; ++m) {
        const unsigned pd = static_cast<unsigned>(((m >> 2) << 1) | (m & 1));
        if ((t >> pd) & 1) idx = static_cast<uint8_t>(idx | (1u << m));
    }
    return idx;
}

// Applies index I to n pixel values in place: d[i] = f(p[i], s[i], d[i]). Operands the function does
// not use are never read, so they may be null. s and p must not overlap d.
using RopRowFn = void (*)(uint32_t* d, const uint32_t* s, const uint32_t* p, int n);
RopRowFn ropRowFunction(uint8_t index);

// Same with a constant pattern value (a solid brush): d[i] = f(p, s[i], d[i]).
using RopRowSolidFn = void (*)(uint32_t* d, const uint32_t* s, uint32_t p, int n);
RopRowSolidFn ropRowSolidFunction(uint8_t index);

}  // namespace gfx
