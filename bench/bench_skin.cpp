// Skin bitmaps and the skin stream: loading a skin of the stored skin's shape (inflate and parse
// 57 bitmaps and 24 object trees), and the two pixel paths every skinned frame goes through:
// the stretched copy (a frame piece spread over an 800 x 600 area) and the alpha blend of an
// 800 x 600 layer, each side by side with pixman doing the same operation.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "framework/MemoryStream.h"
#include "skin/SeAlphaBlend.h"
#include "skin/SeBlockStream.h"
#include "skin/SePixelDraw.h"
#include "skin/SeSkinSource.h"
#include "tests/unit/skin/SkinTestObjects.h"

#ifdef QUIZ_HAVE_PIXMAN
#include <pixman.h>
#endif

using se::Pixel;

namespace {

// Brushed metal: horizontal streaks of grey with a little noise, deterministic.
void brushed(std::vector<Pixel>& px, int w, int h, uint32_t seed, bool keyCorners) {
    px.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        seed = seed * 1664525u + 1013904223u;
        const int row = 150 + static_cast<int>((seed >> 24) % 40);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int v = row + static_cast<int>((seed >> 28) % 8);
            px[static_cast<size_t>(y) * w + x] =
                se::makePixel(static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v + 6), 255);
        }
    }
    if (keyCorners && w > 2 && h > 2)
        for (int i = 0; i < 2; ++i) px[static_cast<size_t>(i)] = px[static_cast<size_t>(w) * h - 1 - i] = se::kKeyPixel;
}

// A skin with the stored skin's bitmap sizes and 24 objects with a few children each, in the
// default filter's stream form.
std::vector<uint8_t> skinStream() {
    static const int sizes[][2] = {
        {49, 10},  {66, 58},  {5, 62},   {5, 62},   {21, 168}, {21, 168}, {13, 104}, {13, 104}, {13, 104}, {13, 104},
        {14, 7},   {13, 52},  {13, 156}, {17, 68},  {17, 272}, {9, 144},  {8, 32},   {22, 60},  {15, 88},  {17, 68},
        {8, 32},   {20, 115}, {20, 138}, {13, 104}, {22, 20},  {19, 9},   {10, 12},  {12, 10},  {5, 5},    {11, 105},
        {15, 64},  {10, 28},  {111, 10}, {111, 21}, {19, 57},  {19, 57},  {48, 48},  {18, 90},  {13, 104}, {13, 104},
        {13, 104}, {10, 40},  {10, 40},  {10, 40},  {11, 105}, {11, 105}, {320, 13}, {10, 6},   {18, 90},  {21, 55},
        {21, 55},  {21, 55},  {13, 104}, {18, 90},  {68, 15},  {3, 15},   {32, 17}};
    skintest::RegisteredTestClasses registered;
    TSeSkinSource s;
    s.SetSkinName("Steel");
    std::vector<Pixel> px;
    int i = 0;
    for (const auto& sz : sizes) {
        auto* b = new TseBitmap();
        b->SetName("BITMAP" + std::to_string(i) + ".BMP");
        b->SetSize(sz[0], sz[1]);
        brushed(px, sz[0], sz[1], static_cast<uint32_t>(i), i < 33);
        std::memcpy(b->Bits(), px.data(), px.size() * 4);
        s.Bitmaps().Add(b);
        ++i;
    }
    for (int o = 0; o < 24; ++o) {
        auto* obj = new skintest::TTestSkinObject();
        obj->SetName("Object" + std::to_string(o));
        obj->Width = 200;
        obj->Height = 100;
        for (int c = 0; c < 6; ++c) {
            auto* child = obj->AddChild(("Part" + std::to_string(c)).c_str());
            child->Bitmap()->SetName("BITMAP" + std::to_string(c) + ".BMP");
            child->Bitmap()->SetRect({0, 0, 5, 5});
            child->AddChild("Glyph")->Width = 13;
        }
        s.AddObject(obj);
    }
    TMemoryStream m;
    s.SaveToStream(m);
    const auto* p = static_cast<const uint8_t*>(m.Memory());
    return {p, p + m.Size()};
}

void BM_LoadSkin(benchmark::State& state) {
    const std::vector<uint8_t> data = skinStream();
    skintest::RegisteredTestClasses registered;
    for (auto _ : state) {
        TSeBlockStream in(data);
        TSeSkinSource s;
        s.LoadFromStream(in);
        benchmark::DoNotOptimize(s.Count());
    }
    state.counters["stream_bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMillisecond);

// ---- stretch onto 800 x 600, nearest-neighbour: a 111 x 21 piece (the panel head: most rows
// repeat a source row) and a 640 x 480 picture (few do)

constexpr int kW = 800, kH = 600;

struct StretchScene {
    int srcW, srcH;
    std::vector<Pixel> src, dst = std::vector<Pixel>(static_cast<size_t>(kW) * kH);
    explicit StretchScene(const benchmark::State& state)
        : srcW(static_cast<int>(state.range(0))), srcH(static_cast<int>(state.range(1))) {
        brushed(src, srcW, srcH, 7, false);
    }
};

void BM_StretchSkin(benchmark::State& state) {
    StretchScene s(state);
    for (auto _ : state) {
        se::drawPixels(se::PixelView::topDown(s.dst.data(), kW, kH), {0, 0, kW, kH},
                       se::PixelView::topDown(s.src.data(), s.srcW, s.srcH), {0, 0, s.srcW, s.srcH},
                       se::DrawMode::Plain);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_StretchSkin)->Args({111, 21})->Args({640, 480});

// ---- alpha: an 800 x 600 layer of partly transparent pixels over an opaque picture

struct AlphaScene {
    std::vector<Pixel> src, dst, background;
    AlphaScene() {
        brushed(background, kW, kH, 3, false);
        src.resize(background.size());
        for (size_t i = 0; i < src.size(); ++i) {
            const uint8_t a = static_cast<uint8_t>((i * 7) % 256);
            src[i] = se::makePixel(200, 120, 40, a);
        }
        dst = background;
    }
};

void alphaSkin(benchmark::State& state, se::AlphaBlendKind kind) {
    AlphaScene s;
    const se::AlphaBlender& blender = se::alphaBlender(kind);
    for (auto _ : state) {
        state.PauseTiming();
        s.dst = s.background;
        state.ResumeTiming();
        se::drawPixels(se::PixelView::topDown(s.dst.data(), kW, kH), {0, 0, kW, kH},
                       se::PixelView::topDown(s.src.data(), kW, kH), {0, 0, kW, kH}, se::DrawMode::Alpha, blender);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
void BM_AlphaSkinPlain(benchmark::State& state) {
    alphaSkin(state, se::AlphaBlendKind::Plain);
}
void BM_AlphaSkinMmx(benchmark::State& state) {
    alphaSkin(state, se::AlphaBlendKind::Mmx);
}
BENCHMARK(BM_AlphaSkinPlain);
BENCHMARK(BM_AlphaSkinMmx);

#ifdef QUIZ_HAVE_PIXMAN

void BM_StretchPixman(benchmark::State& state) {
    StretchScene s(state);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, s.srcW, s.srcH, s.src.data(), s.srcW * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, s.dst.data(), kW * 4);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(double(s.srcW) / kW),
                                pixman_double_to_fixed(double(s.srcH) / kH));
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_StretchPixman)->Args({111, 21})->Args({640, 480});

void BM_AlphaPixman(benchmark::State& state) {
    // pixman blends premultiplied colours; the work per pixel is the same.
    AlphaScene s;
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, s.src.data(), kW * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, s.dst.data(), kW * 4);
    for (auto _ : state) {
        state.PauseTiming();
        s.dst = s.background;
        state.ResumeTiming();
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_AlphaPixman);

#endif

}  // namespace

BENCHMARK_MAIN();
