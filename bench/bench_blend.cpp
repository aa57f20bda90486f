// One frame of the cross-fade over a whole 800 x 600 screen against its peer: pixman compositing
// the new image OVER the old one through a constant half-transparent mask (the same linear mix a
// cross-fade frame is). Ours reads the old and the new image and writes the work image; pixman
// blends into its destination in place. The 24-bit case is what 32-bit screens actually run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "transitions/teBlndWk.h"

#ifdef QUIZ_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kW = 800, kH = 600;

std::vector<uint8_t> noise(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    uint32_t x = seed;
    for (auto& b : v) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return v;
}

void blendStep(benchmark::State& state, int bytesPerPixel) {
    const size_t n = static_cast<size_t>(kW) * kH * bytesPerPixel;
    const auto oldImage = noise(n, 1), newImage = noise(n, 2);
    std::vector<uint8_t> work(n);
    int level = 1;
    for (auto _ : state) {
        teBlndWk::BlendBytes(oldImage.data(), newImage.data(), work.data(), n, level);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
        level = level % 254 + 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

void BM_BlendStep32(benchmark::State& state) {
    blendStep(state, 4);
}
BENCHMARK(BM_BlendStep32);

void BM_BlendStep24(benchmark::State& state) {
    blendStep(state, 3);
}
BENCHMARK(BM_BlendStep24);

void BM_BlendStep565(benchmark::State& state) {
    const size_t n = static_cast<size_t>(kW) * kH;
    auto o = noise(n * 2, 1), nw = noise(n * 2, 2);
    std::vector<uint16_t> work(n);
    int level = 8;
    for (auto _ : state) {
        teBlndWk::Blend565(reinterpret_cast<const uint16_t*>(o.data()), reinterpret_cast<const uint16_t*>(nw.data()),
                           work.data(), n, level);
        benchmark::DoNotOptimize(work.data());
        level = level % 248 + 8;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n) * 2);
}
BENCHMARK(BM_BlendStep565);

// The rest of a frame: the 24-bit work image copied onto a 32-bit window surface.
void BM_FrameCopy24To32(benchmark::State& state) {
    auto section = [](int bits, void** bits_out) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biWidth = kW;
        bmi.bmiHeader.biHeight = kH;  // bottom-up, as the framework's bitmaps are
        bmi.bmiHeader.biBitCount = static_cast<WORD>(bits);
        return CreateDIBSection(HDC(), &bmi, DIB_RGB_COLORS, bits_out, nullptr, 0);
    };
    void *srcBits = nullptr, *dstBits = nullptr;
    const HBITMAP src = section(24, &srcBits), dst = section(32, &dstBits);
    const HDC srcDc = CreateCompatibleDC(HDC()), dstDc = CreateCompatibleDC(HDC());
    const HGDIOBJ oldSrc = SelectObject(srcDc, src), oldDst = SelectObject(dstDc, dst);
    for (auto _ : state) {
        BitBlt(dstDc, 0, 0, kW, kH, srcDc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    SelectObject(srcDc, oldSrc);
    SelectObject(dstDc, oldDst);
    DeleteDC(srcDc);
    DeleteDC(dstDc);
    DeleteObject(src);
    DeleteObject(dst);
}
BENCHMARK(BM_FrameCopy24To32);

#ifdef QUIZ_HAVE_PIXMAN
void BM_PixmanOverConstantMask32(benchmark::State& state) {
    const size_t n = static_cast<size_t>(kW) * kH * 4;
    auto oldImage = noise(n, 1), newImage = noise(n, 2);
    pixman_image_t* src =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(newImage.data()), kW * 4);
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(oldImage.data()), kW * 4);
    int level = 1;
    for (auto _ : state) {
        const pixman_color_t alpha{0, 0, 0, static_cast<uint16_t>(level * 257)};
        pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        pixman_image_unref(mask);
        benchmark::DoNotOptimize(oldImage.data());
        benchmark::ClobberMemory();
        level = level % 254 + 1;
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}
BENCHMARK(BM_PixmanOverConstantMask32);
#endif

}  // namespace

BENCHMARK_MAIN();
