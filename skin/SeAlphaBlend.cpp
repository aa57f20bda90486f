#include "skin/SeAlphaBlend.h"

#include "platform/sys/CpuFeatures.h"

namespace se {
namespace {

// Byte by byte over plain pointers so that the compiler vectorises the loops.
inline Pixel blendPlain(Pixel s, Pixel d) {
    const uint32_t a = alphaOf(s);
    if (a == 255) return s;
    const uint32_t na = 255 - a;
    const uint32_t r = (redOf(s) * a + redOf(d) * na) >> 8;
    const uint32_t g = (greenOf(s) * a + greenOf(d) * na) >> 8;
    const uint32_t b = (blueOf(s) * a + blueOf(d) * na) >> 8;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

inline Pixel blendMmx(Pixel s, Pixel d) {
    const uint32_t a = alphaOf(s);
    const uint32_t na = 256 - a;
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= ((sc * a + dc * na) >> 8) << shift;
    }
    return out;
}

void rowPlain(Pixel* dst, const Pixel* src, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const Pixel s = src[i];
        if (alphaOf(s) != 0) dst[i] = blendPlain(s, dst[i]);
    }
}

void rowMmx(Pixel* dst, const Pixel* src, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const Pixel s = src[i];
        const uint8_t a = alphaOf(s);
        if (a == 255)
            dst[i] = s;
        else if (a != 0)
            dst[i] = blendMmx(s, dst[i]);
    }
}

const AlphaBlender kPlain{AlphaBlendKind::Plain, rowPlain, blendPlain};
const AlphaBlender kMmx{AlphaBlendKind::Mmx, rowMmx, blendMmx};

const AlphaBlender* startUpChoice() {
    const sys::CpuFeatures f = sys::cpuFeatures();
    return f.cpuid && f.family > 4 && f.mmx ? &kMmx : &kPlain;
}

const AlphaBlender*& current() {
    static const AlphaBlender* chosen = startUpChoice();
    return chosen;
}

}  // namespace

const AlphaBlender& plainAlphaBlender() {
    return kPlain;
}
const AlphaBlender& mmxAlphaBlender() {
    return kMmx;
}
const AlphaBlender& alphaBlender(AlphaBlendKind kind) {
    return kind == AlphaBlendKind::Mmx ? kMmx : kPlain;
}
const AlphaBlender& currentAlphaBlender() {
    return *current();
}
void setCurrentAlphaBlender(AlphaBlendKind kind) {
    current() = &alphaBlender(kind);
}

}  // namespace se
