#pragma once
// The two alpha blends of skin drawing. Both give the same picture to the eye but not the same
// bytes, and both are kept because skins were authored against either:
//  - plain: alpha 255 copies the source; otherwise each of R, G, B becomes
//    (s * a + d * (255 - a)) div 256 and the result is opaque;
//  - MMX: every byte, alpha included, becomes (s * a + d * (256 - a)) div 256. The row form copies
//    pixels with alpha 255 and blends those in between; the single-pixel form blends every pixel.
// One of them is chosen once, from the processor's features (CPUID family above 4 with the MMX
// bit), and used for every draw. Rows skip source pixels with alpha 0 in both forms.
#include <cstddef>

#include "skin/SePixel.h"

namespace se {

enum class AlphaBlendKind { Plain, Mmx };

struct AlphaBlender {
    AlphaBlendKind kind;
    // dst[i] := blend(src[i] over dst[i]) for i < n; pixels with alpha 0 leave dst alone.
    void (*row)(Pixel* dst, const Pixel* src, size_t n);
    // One pixel, `fg` over `bg`, with fg's alpha.
    Pixel (*pixel)(Pixel fg, Pixel bg);
};

const AlphaBlender& plainAlphaBlender();
const AlphaBlender& mmxAlphaBlender();
const AlphaBlender& alphaBlender(AlphaBlendKind kind);

// The blend chosen at start-up from sys::cpuFeatures().
const AlphaBlender& currentAlphaBlender();
// Replaces the start-up choice (tests, benchmarks).
void setCurrentAlphaBlender(AlphaBlendKind kind);

}  // namespace se
