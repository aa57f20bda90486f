// The raster engine's hot paths against their peers: a whole-screen SRCCOPY against memcpy of the
// same bytes (the bandwidth limit), the pattern-select ROP that the dissolving transitions run per
// frame, and a 2x nearest stretch; with pixman, the same copy and stretch done by pixman.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gfx/Gdi.h"

#ifdef QUIZ_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kW = 800, kH = 600;

struct Dib {
    HBITMAP bmp;
    HDC dc;
    void* bits = nullptr;
    Dib(int w, int h) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biWidth = w;
        bmi.bmiHeader.biHeight = -h;
        bmi.bmiHeader.biBitCount = 32;
        bmp = CreateDIBSection(HDC(), &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(HDC());
        SelectObject(dc, bmp);
        auto* p = static_cast<uint32_t*>(bits);
        for (int i = 0; i < w * h; ++i) p[i] = static_cast<uint32_t>(i * 2654435761u);
    }
    ~Dib() {
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteDC(dc);
        DeleteObject(bmp);
    }
};

void setBytes(benchmark::State& state, int w, int h) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * w * h * 4);
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint32_t> a(kW * kH, 1), b(kW * kH, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::ClobberMemory();
    }
    setBytes(state, kW, kH);
}
BENCHMARK(BM_Memcpy);

void BM_BitBltSrcCopy(benchmark::State& state) {
    Dib src(kW, kH), dst(kW, kH);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    setBytes(state, kW, kH);
}
BENCHMARK(BM_BitBltSrcCopy);

void BM_BitBltSrcInvert(benchmark::State& state) {
    Dib src(kW, kH), dst(kW, kH);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, SRCINVERT);
        benchmark::ClobberMemory();
    }
    setBytes(state, kW, kH);
}
BENCHMARK(BM_BitBltSrcInvert);

void BM_PatternSelectHatch(benchmark::State& state) {
    Dib src(kW, kH), dst(kW, kH);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
    SelectObject(dst.dc, hatch);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, 0x00AC0744);
        benchmark::ClobberMemory();
    }
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(hatch);
    setBytes(state, kW, kH);
}
BENCHMARK(BM_PatternSelectHatch);

void BM_PatternSelectMonoMask(benchmark::State& state) {
    Dib src(kW, kH), dst(kW, kH);
    const uint16_t rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP mask = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(mask);
    SelectObject(dst.dc, brush);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, 0x00AC0744);
        benchmark::ClobberMemory();
    }
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteObject(mask);
    setBytes(state, kW, kH);
}
BENCHMARK(BM_PatternSelectMonoMask);

void BM_StretchBltNearest2x(benchmark::State& state) {
    Dib src(kW / 2, kH / 2), dst(kW, kH);
    for (auto _ : state) {
        StretchBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, kW / 2, kH / 2, SRCCOPY);
        benchmark::ClobberMemory();
    }
    setBytes(state, kW, kH);
}
BENCHMARK(BM_StretchBltNearest2x);

#ifdef QUIZ_HAVE_PIXMAN
void BM_PixmanCopy(benchmark::State& state) {
    std::vector<uint32_t> a(kW * kH, 1), b(kW * kH, 2);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, a.data(), kW * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, b.data(), kW * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    setBytes(state, kW, kH);
}
BENCHMARK(BM_PixmanCopy);

void BM_PixmanStretchNearest2x(benchmark::State& state) {
    std::vector<uint32_t> a(kW * kH / 4, 1), b(kW * kH, 2);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW / 2, kH / 2, a.data(), kW / 2 * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, b.data(), kW * 4);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    setBytes(state, kW, kH);
}
BENCHMARK(BM_PixmanStretchNearest2x);
#endif

}  // namespace

BENCHMARK_MAIN();
