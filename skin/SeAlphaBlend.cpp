#include "skin/SeAlphaBlend.h"

#include "platform/sys/CpuFeatures.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes; the products fit: 255 * a + 255 * (256 - a) < 65536.
// The results equal the scalar formulas bit for bit (the blend tests compare both).
template <bool Mmx>
inline __m128i blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(Mmx ? 256 : 255);
    auto half = [&](__m128i s16, __m128i d16) {
        // The alpha word of each pixel in all four of its lanes.
        __m128i a = _mm_shufflelo_epi16(s16, 0xFF);
        a = _mm_shufflehi_epi16(a, 0xFF);
        const __m128i na = _mm_sub_epi16(full, a);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, na)), 8);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i out = _mm_packus_epi16(lo, hi);
    if (!Mmx) out = _mm_or_si128(out, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    return out;
}

// Rows: alpha 255 copies the source, alpha 0 leaves the destination.
template <bool Mmx>
inline void row4(Pixel* dst, const Pixel* src) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i alpha = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    __m128i out = blend4<Mmx>(s, d);
    out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
    out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}
#endif

void rowPlain(Pixel* dst, const Pixel* src, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) row4<false>(dst + i, src + i);
#endif
    for (; i < n; ++i) {
        const Pixel s = src[i];
        if (alphaOf(s) != 0) dst[i] = blendPlain(s, dst[i]);
    }
}

void rowMmx(Pixel* dst, const Pixel* src, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) row4<true>(dst + i, src + i);
#endif
    for (; i < n; ++i) {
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
