// Text on an 800x600 32-bit context: a 300-character Cyrillic line (code page 1251) drawn with
// TextOutA and measured with GetTextExtentPoint32A, the same text wrapped by DrawText, and, as
// the peer, pixman compositing the very same glyph masks (blending only, no layout).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Cp1251.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/Text.h"

#ifdef QUIZ_HAVE_PIXMAN
#include <pixman.h>
#endif

using namespace gfx;

namespace {

std::string line300() {
    const std::string words =
        "Какой из этих художников написал картину, которую называют самой известной работой "
        "русского пейзажа? Выберите ответ из списка справа и нажмите на него дважды. "_cp;
    std::string s;
    while (s.size() < 300) s += words;
    s.resize(300);
    return s;
}

struct Scene {
    std::shared_ptr<Surface> surface = std::make_shared<Surface>(800, 600, PixelFormat::Rgb32);
    HDC hdc;
    HFONT font;
    std::string text = line300();
    Scene() {
        hdc = Gdi::instance().addDc(DeviceContext::window(surface, {}, Region(surface->bounds())));
        LogFont lf;
        lf.faceName = "Tahoma";
        lf.height = -13;
        font = CreateFontIndirect(lf);
        DeviceContext* dc = Gdi::instance().dc(hdc);
        dc->state().font = font;
        dc->state().bkMode = TRANSPARENT;
        dc->state().textColor = RGB(20, 20, 120);
    }
    ~Scene() {
        Gdi::instance().removeDc(hdc);
        Gdi::instance().remove(font);
    }
};

void BM_TextOutA_300(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        TextOutA(s.hdc, 0, 100, s.text.data(), static_cast<int>(s.text.size()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_TextOutA_300);

void BM_GetTextExtentPoint32A_300(benchmark::State& state) {
    Scene s;
    Size size;
    for (auto _ : state) {
        GetTextExtentPoint32A(s.hdc, s.text.data(), static_cast<int>(s.text.size()), &size);
        benchmark::DoNotOptimize(size);
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_GetTextExtentPoint32A_300);

// The whole 300 characters visible: wrapped into a 780-pixel box.
void BM_DrawTextA_300_WordBreak(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        Rect r{10, 10, 790, 590};
        DrawTextA(s.hdc, s.text.data(), static_cast<int>(s.text.size()), &r, DT_WORDBREAK | DT_CENTER);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_DrawTextA_300_WordBreak);

#ifdef QUIZ_HAVE_PIXMAN
// Peer: the same glyph coverage masks composited with OVER from a solid colour by pixman's
// glyph cache, at the pen positions TextOutA uses.
void BM_Pixman_Glyphs_300(benchmark::State& state) {
    Scene s;
    LogFont lf;
    lf.faceName = "Tahoma";
    lf.height = -13;
    std::shared_ptr<FontFace> face = FontCache::instance().face(lf);
    const int baseline = 100 + face->metrics().ascent;

    pixman_glyph_cache_t* cache = pixman_glyph_cache_create();
    std::vector<pixman_glyph_t> glyphs;
    std::vector<std::vector<uint32_t>> masks;
    pixman_glyph_cache_freeze(cache);
    int pen = 0;
    for (char c : s.text) {
        const Glyph& g = face->ansiGlyph(static_cast<uint8_t>(c));
        if (g.width > 0) {
            void* key = const_cast<Glyph*>(&g);
            const void* cached = pixman_glyph_cache_lookup(cache, face.get(), key);
            if (!cached) {
                const int stride = (g.width + 3) & ~3;
                masks.emplace_back(static_cast<size_t>(stride * g.height + 3) / 4, 0u);
                auto* bytes = reinterpret_cast<uint8_t*>(masks.back().data());
                for (int y = 0; y < g.height; ++y)
                    for (int x = 0; x < g.width; ++x)
                        bytes[y * stride + x] = g.coverage[static_cast<size_t>(y * g.width + x)];
                pixman_image_t* img =
                    pixman_image_create_bits(PIXMAN_a8, g.width, g.height, masks.back().data(), stride);
                cached = pixman_glyph_cache_insert(cache, face.get(), key, -g.left, g.top, img);
                pixman_image_unref(img);
            }
            glyphs.push_back({pen, baseline, cached});
        }
        pen += g.advance;
    }
    pixman_glyph_cache_thaw(cache);

    pixman_image_t* dest = pixman_image_create_bits(
        PIXMAN_x8r8g8b8, 800, 600, reinterpret_cast<uint32_t*>(s.surface->bits()), s.surface->stride());
    const pixman_color_t colour{0x1414, 0x1414, 0x7878, 0xFFFF};
    pixman_image_t* src = pixman_image_create_solid_fill(&colour);
    for (auto _ : state) {
        pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, src, dest, 0, 0, 0, 0, cache, static_cast<int>(glyphs.size()),
                                        glyphs.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 300);
    pixman_image_unref(src);
    pixman_image_unref(dest);
    pixman_glyph_cache_destroy(cache);
}
BENCHMARK(BM_Pixman_Glyphs_300);
#endif

}  // namespace

BENCHMARK_MAIN();
