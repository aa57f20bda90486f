/*
 * Implements a timed transition that takes the work image from the old image to the new one. Above
 * palette depth it blends the two per byte or per 16-bit pixel; otherwise it copies new pixels
 * cell by cell in the order of an 8 x 8 rank table. Initialize picks the mode and step count (32
 * for 15- and 16-bit formats, 255 for the others, 64 for dithering), seeds the work image from the
 * old one and records equalPercent_. RenderStep then updates the work image for each step and
 * marks it dirty. The class registers itself when the program starts.
 */
#include "transitions/teBlend.h"

#include <algorithm>

#include "framework/ClassBuilder.h"
#include "transitions/teBlndWk.h"
#include "transitions/teRender.h"

QUIZ_CLASS_INFO(TBlendTransition) {
    c.property("Milliseconds", &TBlendTransition::Milliseconds, &TBlendTransition::SetMilliseconds).defaultValue(0);
}

namespace {
// The comma expression registers the class during static initialisation; the bool itself is not
// read in this file.
const bool registered = (RegisterTransition(&TBlendTransition::StaticClass()), true);

// The image's pixels as one block, lowest address first (the last scan line of a bottom-up image).
uint8_t* pixelBlock(TBitmap* b) {
    // Null for a missing or zero-height image.
    if (!b || b->Height() == 0) return nullptr;
    auto* first = static_cast<uint8_t*>(b->ScanLine(0));
    auto* last = static_cast<uint8_t*>(b->ScanLine(b->Height() - 1));
    // A bottom-up image keeps row 0 at the highest address, so taking the lower of the first and
    // last rows gives the block's start either way.
    return std::min(first, last);
}

size_t blockBytes(TBitmap* b) {
    // Includes the padding at the end of each row, matching what pixelBlock spans.
    return b ? static_cast<size_t>(b->BytesPerScanLine()) * b->Height() : 0;
}
}  // namespace

const uint8_t TBlendTransition::kDitherRank[8][8] = {
    {2, 34, 10, 42, 3, 35, 11, 43},   {54, 30, 62, 22, 55, 31, 63, 23}, {14, 46, 6, 38, 15, 47, 7, 39},
    {58, 18, 50, 26, 59, 19, 51, 27}, {4, 36, 12, 44, 1, 33, 9, 41},    {56, 32, 64, 24, 53, 29, 61, 21},
    {16, 48, 8, 40, 13, 45, 5, 37},   {60, 20, 52, 28, 57, 17, 49, 25},
};

TBlendTransition::TBlendTransition(TComponent* owner) : TTimedTransitionEffect(owner) {}

std::array<uint8_t, 256> TBlendTransition::IndexMap(TBitmap* from, TBitmap* to) {
    std::array<uint8_t, 256> map;
    for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);
    const gfx::Surface* f = from ? from->Surface() : nullptr;
    const gfx::Surface* t = to ? to->Surface() : nullptr;
    // Without two palettes the identity map stays. Otherwise each index of `from` becomes the
    // index that `to` encodes that index's decoded colour as.
    if (!f || !t || f->palette().empty() || t->palette().empty()) return map;
    for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(t->encode(f->decode(static_cast<uint32_t>(i))));
    return map;
}

TPixelFormat TBlendTransition::GetPixelFormat() const {
    // A fourth byte per pixel would only cost time: 32-bit screens blend 24-bit images.
    const TPixelFormat screen = TEScreenPixelFormat();
    return screen == pf32bit ? pf24bit : screen;
}

bool TBlendTransition::OldImageIsWorkBitmap() const {
    return TEPaletteScreen();
}

void TBlendTransition::Initialize(TTETransitionData& data, int& totalSteps) {
    inherited::Initialize(data, totalSteps);
    dither_ = !data.HighColor;
    equalPercent_ = 0;
    if (!dither_) {
        // 15- and 16-bit blends get 32 steps and the rest 255; the 16-bit blend is later weighted
        // 8 x step.
        totalSteps = (data.PixelFormat == pf15bit || data.PixelFormat == pf16bit) ? 32 : 255;
        const size_t n = std::min(blockBytes(data.OldBitmap), blockBytes(data.NewBitmap));
        const bool sameLayout = data.OldBitmap && data.NewBitmap &&
                                data.OldBitmap->BytesPerScanLine() == data.NewBitmap->BytesPerScanLine();
        // The comparison needs the same row stride and at least one 32-bit word. It covers the
        // shorter block as n / 4 words, dropping up to three trailing bytes.
        if (n >= 4 && sameLayout)
            equalPercent_ =
                teBlndWk::EqualPercent(reinterpret_cast<const uint32_t*>(pixelBlock(data.OldBitmap)),
                                       reinterpret_cast<const uint32_t*>(pixelBlock(data.NewBitmap)), n / 4);
    } else {
        totalSteps = 64;
    }
    // A work image separate from the old one starts as a copy of it, so the first step begins from
    // the old picture.
    if (data.WorkBitmap && data.OldBitmap && data.WorkBitmap != data.OldBitmap)
        BitBlt(data.WorkBitmap->Canvas()->Handle(), 0, 0, data.WorkBitmap->Width(), data.WorkBitmap->Height(),
               data.OldBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TBlendTransition::Finalize(TTETransitionData& data) {
    inherited::Finalize(data);
}

void TBlendTransition::RenderStep(TTETransitionData& data, int step, int stepSize, int totalSteps, int prevStep) {
    inherited::RenderStep(data, step, stepSize, totalSteps, prevStep);
    TBitmap* work = data.WorkBitmap;
    if (!work || !data.NewBitmap || !data.OldBitmap) return;
    if (!dither_) {
        const bool sixteen = data.PixelFormat == pf15bit || data.PixelFormat == pf16bit;
        auto blend = [&](const uint8_t* o, const uint8_t* nw, uint8_t* out, size_t bytes) {
            if (sixteen) {
                // The 16-bit blends take a weight of 8 x step, so step 32 of 32 gives 256 and step
                // 16 gives 128.
                auto fn = data.PixelFormat == pf15bit ? teBlndWk::Blend555 : teBlndWk::Blend565;
                fn(reinterpret_cast<const uint16_t*>(o), reinterpret_cast<const uint16_t*>(nw),
                   reinterpret_cast<uint16_t*>(out), bytes / 2, 8 * step);
            } else {
                // Byte blends take the step directly, out of 255 total steps.
                teBlndWk::BlendBytes(o, nw, out, bytes, step);
            }
        };
        const int stride = work->BytesPerScanLine();
        // The block path needs equal stride and height in all three images; pixelBlock then gives
        // each image's whole block from its lowest address.
        if (data.OldBitmap->BytesPerScanLine() == stride && data.NewBitmap->BytesPerScanLine() == stride &&
            data.OldBitmap->Height() == work->Height() && data.NewBitmap->Height() == work->Height()) {
            // Same layout: the whole block in one go.
            blend(pixelBlock(data.OldBitmap), pixelBlock(data.NewBitmap), pixelBlock(work), blockBytes(work));
        } else {
            // The intermediate image of a two-pass run is a pixel wider and higher: rows do not line
            // up as one block, so each row is blended with its own.
            const int height = std::min({work->Height(), data.OldBitmap->Height(), data.NewBitmap->Height()});
            const int width = std::min({work->Width(), data.OldBitmap->Width(), data.NewBitmap->Width()});
            const size_t bytes = static_cast<size_t>(width) *
                                 (PixelFormatBits(data.PixelFormat) == 15 ? 16 : PixelFormatBits(data.PixelFormat)) / 8;
            for (int y = 0; y < height; ++y)
                blend(static_cast<const uint8_t*>(data.OldBitmap->ScanLine(y)),
                      static_cast<const uint8_t*>(data.NewBitmap->ScanLine(y)),
                      static_cast<uint8_t*>(work->ScanLine(y)), bytes);
        }
        work->Surface()->markDirty(Rect(0, 0, work->Width(), work->Height()));
    } else {
        // Cells of rank <= step take the new image's pixels; earlier cells stay as they are.
        const int width = std::min(work->Width(), data.NewBitmap->Width());
        const int height = std::min(work->Height(), data.NewBitmap->Height());
        // Bytes are copied directly only between matching 8-bit formats, through IndexMap so
        // differing palettes still give the right colour; other formats go pixel by pixel through
        // the canvases.
        const bool bytes =
            PixelFormatBits(work->PixelFormat()) == 8 && work->PixelFormat() == data.NewBitmap->PixelFormat();
        const std::array<uint8_t, 256> map = bytes ? IndexMap(data.NewBitmap, work) : std::array<uint8_t, 256>{};
        for (int y = 0; y < height; ++y) {
            auto* dst = static_cast<uint8_t*>(work->ScanLine(y));
            const auto* src = static_cast<const uint8_t*>(data.NewBitmap->ScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (kDitherRank[y & 7][x & 7] > step) continue;
                if (bytes)
                    dst[x] = map[src[x]];
                else
                    work->Canvas()->SetPixels(x, y, data.NewBitmap->Canvas()->Pixels(x, y));
            }
        }
        work->Surface()->markDirty(Rect(0, 0, work->Width(), work->Height()));
    }
    // The whole transition area is reported as updated on every step.
    updateRect_ = Rect(0, 0, data.Width, data.Height);
}
