#include "platform/gfx/RasterOps.h"

#include <array>
#include <cstddef>
#include <utility>

namespace gfx {

namespace {

// The sixteen functions of two operands (source, destination), as the compiler should see them:
// code bit ((s << 1) | d) is the result. Written out so each kernel is the shortest expression.
template <int C>
constexpr uint32_t fn2(uint32_t s, uint32_t d) {
    if constexpr (C == 0)
        return 0;
    else if constexpr (C == 1)
        return ~(s | d);
    else if constexpr (C == 2)
        return ~s & d;
    else if constexpr (C == 3)
        return ~s;
    else if constexpr (C == 4)
        return s & ~d;
    else if constexpr (C == 5)
        return ~d;
    else if constexpr (C == 6)
        return s ^ d;
    else if constexpr (C == 7)
        return ~(s & d);
    else if constexpr (C == 8)
        return s & d;
    else if constexpr (C == 9)
        return ~(s ^ d);
    else if constexpr (C == 10)
        return d;
    else if constexpr (C == 11)
        return ~s | d;
    else if constexpr (C == 12)
        return s;
    else if constexpr (C == 13)
        return s | ~d;
    else if constexpr (C == 14)
        return s | d;
    else
        return ~0u;
}

// Shannon expansion on the pattern: f = f0 ^ (p & (f1 ^ f0)), with f1/f0 the functions for p = 1/0.
template <int I>
constexpr uint32_t fn3(uint32_t p, uint32_t s, uint32_t d) {
    constexpr int hi = (I >> 4) & 0x0F;  // p = 1
    constexpr int lo = I & 0x0F;         // p = 0
    if constexpr (hi == lo) {
        return fn2<lo>(s, d);
    } else if constexpr (hi == 15 - lo) {
        return p ^ fn2<lo>(s, d);
    } else if constexpr (lo == 0) {
        return p & fn2<hi>(s, d);
    } else if constexpr (hi == 0) {
        return ~p & fn2<lo>(s, d);
    } else if constexpr (hi == 15) {
        return p | fn2<lo>(s, d);
    } else if constexpr (lo == 15) {
        return ~p | fn2<hi>(s, d);
    } else {
        const uint32_t f0 = fn2<lo>(s, d);
        return f0 ^ (p & (fn2<hi>(s, d) ^ f0));
    }
}

constexpr int kBlock = 8;

template <int I, bool useP, bool useS, bool useD>
inline void block(uint32_t* __restrict d, const uint32_t* __restrict s, const uint32_t* __restrict p) {
    for (int k = 0; k < kBlock; ++k) d[k] = fn3<I>(useP ? p[k] : 0u, useS ? s[k] : 0u, useD ? d[k] : 0u);
}
template <int I, bool useS, bool useD>
inline void blockSolid(uint32_t* __restrict d, const uint32_t* __restrict s, uint32_t p) {
    for (int k = 0; k < kBlock; ++k) d[k] = fn3<I>(p, useS ? s[k] : 0u, useD ? d[k] : 0u);
}

template <int I>
void rowKernel(uint32_t* __restrict d, const uint32_t* __restrict s, const uint32_t* __restrict p, int n) {
    // Unused operands are dead loads and disappear; null pointers are never dereferenced then.
    constexpr bool useS = ropUsesSource(I), useP = ropUsesPattern(I), useD = ropUsesDest(I);
    // Blocks of a fixed size let -O2's cheap vectoriser turn the body into whole-vector operations.
    int i = 0;
    for (; i + kBlock <= n; i += kBlock)
        block<I, useP, useS, useD>(d + i, useS ? s + i : nullptr, useP ? p + i : nullptr);
    for (; i < n; ++i) d[i] = fn3<I>(useP ? p[i] : 0u, useS ? s[i] : 0u, useD ? d[i] : 0u);
}

template <int I>
void rowKernelSolid(uint32_t* __restrict d, const uint32_t* __restrict s, uint32_t p, int n) {
    constexpr bool useS = ropUsesSource(I), useD = ropUsesDest(I);
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) blockSolid<I, useS, useD>(d + i, useS ? s + i : nullptr, p);
    for (; i < n; ++i) d[i] = fn3<I>(p, useS ? s[i] : 0u, useD ? d[i] : 0u);
}

template <std::size_t... Is>
constexpr std::array<RopRowFn, 256> makeTable(std::index_sequence<Is...>) {
    return {&rowKernel<static_cast<int>(Is)>...};
}
template <std::size_t... Is>
constexpr std::array<RopRowSolidFn, 256> makeSolidTable(std::index_sequence<Is...>) {
    return {&rowKernelSolid<static_cast<int>(Is)>...};
}

constexpr std::array<RopRowFn, 256> kTable = makeTable(std::make_index_sequence<256>{});
constexpr std::array<RopRowSolidFn, 256> kSolidTable = makeSolidTable(std::make_index_sequence<256>{});

// The expansion must agree with the definition for every index; checked once, at compile time.
template <std::size_t... Is>
constexpr bool expansionMatches(std::index_sequence<Is...>) {
    constexpr uint32_t p = 0xF0F0F0F0u, s = 0xCCCCCCCCu, d = 0xAAAAAAAAu;
    return ((fn3<static_cast<int>(Is)>(p, s, d) == ropEvaluate(static_cast<uint8_t>(Is), p, s, d)) && ...);
}
static_assert(expansionMatches(std::make_index_sequence<256>{}));
static_assert(ropEvaluate(0xAC, 0xF0F0F0F0u, 0xCCCCCCCCu, 0xAAAAAAAAu) == 0xACACACACu);

}  // namespace

RopRowFn ropRowFunction(uint8_t index) {
    return kTable[index];
}
RopRowSolidFn ropRowSolidFunction(uint8_t index) {
    return kSolidTable[index];
}

}  // namespace gfx
